/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag that running code polls through interrupted(). The
 * replaced handlers are kept in one global array, so only one guard may exist at a time: a nested
 * one would overwrite the handlers that the outer guard must restore.
 */
#include "tools/content_db/interrupt.h"

#include <array>
#include <csignal>

namespace tools::content {

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
constexpr std::array<int, 3> handledSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> g_previous{};

extern "C" void raiseFlag(int) { g_interrupted = 1; }
}  // namespace

InterruptGuard::InterruptGuard() {
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = raiseFlag;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) sigaction(handledSignals[i], &action, &g_previous[i]);
}

InterruptGuard::~InterruptGuard() {
    for (std::size_t i = 0; i < handledSignals.size(); ++i) sigaction(handledSignals[i], &g_previous[i], nullptr);
    g_interrupted = 0;
}

bool interrupted() { return g_interrupted != 0; }

}  // namespace tools::content

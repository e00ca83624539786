/*
 * Checks and converts a command's arguments for its handler, and finds the handler for a line's
 * words. Bad input leaves through fail() as a ScriptError.
 */
#include "simulator/script/command_registry.h"

#include "platform/value.h"

#include <cmath>

namespace simulator {

void ScriptContext::expectArgs(std::size_t min, std::size_t max, const std::string& usage) const {
    if (args.size() < min || args.size() > max) fail("usage: " + usage);
}

double ScriptContext::number(std::size_t index, const char* what) const {
    // The index is not checked here, so a handler calls expectArgs() first.
    const std::string& s = args[index];
    const auto v = platform::parseNumber(s);
    // A NaN would slip through a handler's range checks, since comparisons such as `ms < 0` are
    // false for it.
    if (!v || !std::isfinite(*v)) fail(std::string("bad ") + what + " \"" + s + "\": not a number");
    return *v;
}

void CommandRegistry::add(const std::string& name, std::string usage, CommandHandler handler) {
    m_commands[name] = Command{std::move(usage), std::move(handler)};
}

CommandRegistry::Match CommandRegistry::find(std::span<const std::string> words) const {
    // For `dump scene` the joined key is tried before plain "dump"; the count 2 tells the caller
    // where the arguments begin.
    if (words.size() >= 2)
        if (auto it = m_commands.find(words[0] + " " + words[1]); it != m_commands.end())
            return {&it->second.handler, 2};
    if (!words.empty())
        if (auto it = m_commands.find(words[0]); it != m_commands.end()) return {&it->second.handler, 1};
    return {};
}

std::string CommandRegistry::help() const {
    std::string out;
    for (const auto& [name, c] : m_commands) out += "  " + c.usage + "\n";
    return out;
}

}  // namespace simulator

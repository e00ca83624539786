#pragma once
// The simulator's script commands by name. Every layer adds its own by registering a name and a
// handler, and the interpreter needs no change for that: the engine's input, shots and display
// dumps in simulator/script/engine_commands.cpp; the desktop platform's (`grant`, `alert`,
// `dump alerts`...) in platform/desktop/script_commands.cpp; the app's dumps (`dump prefs`,
// `dump db`...) in app/app_dumps.cpp. simulator/velmora_launch.cpp registers the last two. A name may be two words ("dump scene"): the longest
// registered name that starts a line wins, the rest of the line are the arguments.

#include "engine/input_driver.h"
#include "engine/runtime.h"

#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace simulator {

// Thrown by handlers to stop the script; the interpreter adds the line number.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptContext {
    engine::Runtime& runtime;
    engine::InputDriver& input;
    std::ostream& out;
    std::span<const std::string> args;  // the words after the command's name, quotes removed
    std::string rest;                   // the raw text after the command's name, trimmed
    bool stop = false;                  // set by a handler to end the script (e.g. exit)

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(message); }
    // Checks the number of arguments; `usage` goes into the message.
    void expectArgs(std::size_t min, std::size_t max, const std::string& usage) const;
    double number(std::size_t index, const char* what) const;
};

using CommandHandler = std::function<void(ScriptContext&)>;

class CommandRegistry {
public:
    // Replaces an earlier command of the same name.
    void add(const std::string& name, std::string usage, CommandHandler handler);
    bool has(const std::string& name) const { return m_commands.count(name) != 0; }

    struct Match {
        const CommandHandler* handler = nullptr;
        std::size_t words = 0;  // how many words the name took
    };
    Match find(std::span<const std::string> words) const;
    // One line per command: its usage.
    std::string help() const;

private:
    struct Command {
        std::string usage;
        CommandHandler handler;
    };
    std::map<std::string, Command> m_commands;
};

}  // namespace simulator

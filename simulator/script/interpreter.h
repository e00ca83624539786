#pragma once
// Runs a line script against a runtime: one command a line, blank lines and # comments skipped.
// The first failing line stops the run with "<source>:<line>: <message>" on `err` and exit code 2.

#include "simulator/script/command_registry.h"

#include <istream>
#include <ostream>
#include <string>

namespace simulator {

inline constexpr int kScriptErrorExit = 2;

// 0 when every line ran (or a command ended the script), kScriptErrorExit on the first error.
int runScript(std::istream& in, const std::string& sourceName, const CommandRegistry& commands,
              engine::Runtime& runtime, engine::InputDriver& input, std::ostream& out, std::ostream& err);

}  // namespace simulator

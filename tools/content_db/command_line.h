#pragma once
// What the three tools' command lines share: the usual exit codes (0 done, 1 a failed run, 2 a
// usage error, 130 interrupted) and the check that an option applies to the run it is given to.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace tools::content {

inline constexpr int usageExitCode = 2;

// Parses the command line. Absent when the run may go on; otherwise the code to exit with:
// 0 after --help, 2 after a usage error (whose message CLI11 has printed).
inline std::optional<int> parseCommandLine(CLI::App& cli, int argc, char** argv) {
    try {
        cli.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return usageExitCode;
    }
}

// A whole number from `low` to `high`, with a message that names the bounds as a person would
// (CLI11's own range checks print the largest double in full).
inline CLI::Validator wholeNumberFrom(long long low, long long high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            long long value = 0;
            std::size_t used = 0;
            try {
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != text.size() || value < low || value > high)
                return "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                       ", not " + text;
            return {};
        },
        std::to_string(low) + " to " + std::to_string(high));
}

}  // namespace tools::content

/*
 * Reads a script line by line, splits each into words, finds the command and calls its handler
 * with a fresh context. Errors from the tokenizer, the lookup and the handler all end in failAt(),
 * which prints the place and yields the exit code.
 */
#include "simulator/script/interpreter.h"

#include "simulator/script/tokenizer.h"

#include <exception>

namespace simulator {
namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

int runScript(std::istream& in, const std::string& sourceName, const CommandRegistry& commands,
              engine::Runtime& runtime, engine::InputDriver& input, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    const auto failAt = [&](const std::string& message) {
        // Flushed first so that output from earlier lines comes before the error when both streams
        // go to one place.
        out.flush();
        err << sourceName << ":" << number << ": " << message << "\n";
        return kScriptErrorExit;
    };
    while (std::getline(in, line)) {
        ++number;
        std::string tokError;
        const auto tokens = tokenize(line, &tokError);
        if (!tokens) return failAt(tokError);
        // The test sees the word without its quotes, so a line starting with "#x" in quotes is
        // skipped too.
        if (tokens->empty() || (*tokens)[0].text.rfind('#', 0) == 0) continue;

        std::vector<std::string> words;
        for (const auto& t : *tokens) words.push_back(t.text);
        const auto match = commands.find(words);
        if (!match.handler) {
            const std::string name = words.size() >= 2 && words[0] == "dump" ? words[0] + " " + words[1] : words[0];
            return failAt("unknown command \"" + name + "\"");
        }
        // A view into `words`, valid for this line only; a handler that keeps arguments must copy
        // them.
        const std::span<const std::string> args(words.data() + match.words, words.size() - match.words);
        // Cut from the raw line, so quotes and inner blanks survive: `type "a  b"` gives the rest
        // `"a  b"` but the argument `a  b`. Words and tokens share their indexes.
        const std::string rest = match.words < tokens->size() ? trimmed(line.substr((*tokens)[match.words].begin)) : "";
        ScriptContext ctx{runtime, input, out, args, rest};
        try {
            (*match.handler)(ctx);
        } catch (const ScriptError& e) {
            return failAt(e.what());
        } catch (const std::exception& e) {
            return failAt(std::string("internal error: ") + e.what());
        }
        out.flush();
        if (ctx.stop || runtime.quitRequested()) break;
    }
    return 0;
}

}  // namespace simulator

#pragma once
// The typed values the OS services carry: preference values and a notification's custom data.
// A value is a number or a text, never both; a reader asking for the other kind gets nothing.

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Value {
public:
    // Implicit on purpose: records are written as literals, {{"notifTime", 0}, {"rate", "0"}}.
    Value(double number) : m_value(number) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T number) : m_value(static_cast<double>(number)) {}
    Value(std::string text) : m_value(std::move(text)) {}
    Value(std::string_view text) : m_value(std::string(text)) {}
    Value(const char* text) : m_value(std::string(text)) {}

    bool isNumber() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }
    std::optional<double> number() const;
    std::optional<std::string> text() const;

    bool operator==(const Value&) const = default;

private:
    std::variant<double, std::string> m_value;
};

// Ordered by key, so that dumps and comparisons do not depend on the order of insertion.
using Record = std::map<std::string, Value, std::less<>>;

std::optional<double> numberField(const Record& record, std::string_view key);
std::optional<std::string> textField(const Record& record, std::string_view key);

// Whole numbers without a fraction ("3"), others in their shortest exact form; texts quoted.
std::string formatNumber(double number);
// A whole text read as a decimal number ("-2.5", "1e3", "inf"), independent of the locale; nothing
// for anything else (empty, spaces, a leading '+', hexadecimal, trailing characters).
std::optional<double> parseNumber(std::string_view text);
std::string formatValue(const Value& value);
std::string formatRecord(const Record& record);  // {category="Velmora", id="17", myType=3}
// Double quotes around `text`, with quotes, backslashes and control characters escaped,
// so that one item of a dump stays on one line whatever the app put in it.
std::string quoteText(std::string_view text);

}  // namespace platform

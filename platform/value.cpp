/*
 * Reads typed values out of records and turns numbers, texts and whole records into one-line
 * dumps. `formatRecord` calls `formatValue` for each entry, which hands over to `formatNumber` or
 * `quoteText` by the kind held. `parseNumber` goes the other way, for plain numbers.
 */
#include "platform/value.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

namespace platform {

// No conversion takes place: a value holding the text "3" gives nothing here.
std::optional<double> Value::number() const {
    if (const auto* n = std::get_if<double>(&m_value)) return *n;
    return std::nullopt;
}

std::optional<std::string> Value::text() const {
    if (const auto* t = std::get_if<std::string>(&m_value)) return *t;
    return std::nullopt;
}

std::optional<double> numberField(const Record& record, std::string_view key) {
    const auto it = record.find(key);
    // A missing key and a value of the other kind both come back as nothing, so callers cannot
    // tell them apart.
    return it == record.end() ? std::nullopt : it->second.number();
}

std::optional<std::string> textField(const Record& record, std::string_view key) {
    const auto it = record.find(key);
    return it == record.end() ? std::nullopt : it->second.text();
}

std::string formatNumber(double number) {
    // The finite and size checks come before the cast, because converting a double outside the
    // range of long long is undefined. 3.0 prints as 3, while 2.5 goes to the general form.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 1e15)
        return fmt::format("{}", static_cast<long long>(number));
    return fmt::format("{}", number);  // shortest form that reads back to the same number
}

std::optional<double> parseNumber(std::string_view text) {
    // strtod, not floating from_chars: the WebAssembly build's C++ library has no such overload.
    // What strtod takes beyond from_chars' grammar is turned away here first.
    const std::string_view digits = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    if (digits.empty()) return std::nullopt;
    const char first = digits.front();
    // strtod would skip leading spaces and accept a plus sign, so the first character is checked
    // here; i and n let "inf" and "nan" through.
    if (first != '.' && (first < '0' || first > '9') && first != 'i' && first != 'I' && first != 'n' && first != 'N')
        return std::nullopt;
    // strtod would read "0x10" as 16.
    if (digits.size() > 1 && first == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // The whole text must be used up: "12px" stops at the p and is refused.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
                // negative there, and so be escaped as control characters.
                if (static_cast<unsigned char>(ch) < 0x20)
                    out += fmt::format("\\x{:02x}", static_cast<unsigned char>(ch));
                else
                    out += ch;
        }
    }
    out += '"';
    return out;
}

std::string formatValue(const Value& value) {
    if (const auto n = value.number()) return formatNumber(*n);
    // Dereferencing is sound because a value that is not a number holds a text.
    return quoteText(*value.text());
}

std::string formatRecord(const Record& record) {
    std::string out = "{";
    for (const auto& [key, value] : record) {
        // The opening brace is one character, so a longer `out` means an entry was already
        // written.
        if (out.size() > 1) out += ", ";
        out += key;
        out += '=';
        out += formatValue(value);
    }
    out += '}';
    return out;
}

}  // namespace platform

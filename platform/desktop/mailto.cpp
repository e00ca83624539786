/*
 * Builds a mailto: address by percent-encoding each part and joining those that are not empty.
 */
#include "platform/desktop/mailto.h"

#include <fmt/format.h>

namespace platform::desktop {
namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Line breaks become CRLF, as mail bodies have them.
std::string encode(std::string_view text, bool keepAt) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes above 0x7F format as two hex digits: UTF-8 "é" becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(text[i]);
        // "a\nb" and "a\r\nb" both give "a%0D%0Ab"; a lone "\r" falls through and becomes "%0D".
        if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            out += "%0D%0A";
        } else if (unreserved(c) || (keepAt && c == '@')) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

std::string mailtoAddress(std::string_view recipient, std::string_view subject, std::string_view body) {
    std::string out = "mailto:" + encode(recipient, true);
    // The first field present takes '?', the next '&', so a body without a subject still starts
    // with '?'.
    char separator = '?';
    if (!subject.empty()) {
        out += separator + std::string("subject=") + encode(subject, false);
        separator = '&';
    }
    if (!body.empty()) out += separator + std::string("body=") + encode(body, false);
    return out;
}

}  // namespace platform::desktop

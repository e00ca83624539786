#pragma once
// A mailto: address (RFC 6068) that carries a recipient, a subject and a body. Everything the
// app puts in them is percent-encoded, so a quote holding "&", "?", "#" or line breaks arrives
// as written instead of cutting the address short or adding header fields.

#include <string>
#include <string_view>

namespace platform::desktop {

std::string mailtoAddress(std::string_view recipient, std::string_view subject, std::string_view body);

}  // namespace platform::desktop

#pragma once
// The share sheet and the SMS and mail editors.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ShareMode {
    Social,  // "social": the system share sheet
    Sms,     // "sms": the SMS editor
    Mail,    // "mail": the mail editor
};
std::string_view shareModeName(ShareMode mode);
std::optional<ShareMode> shareModeFromName(std::string_view name);

struct ShareRequest {
    std::string message;               // social
    std::vector<std::string> links;    // social
    std::string recipient;             // sms, mail
    std::string subject;               // mail
    std::string body;                  // sms, mail
    std::filesystem::path attachment;  // social: the picture; mail: the attached file
    std::string mediaType;             // of the attachment, e.g. "image/jpeg"
    std::string textInstead;           // social with an attachment: what goes where the picture cannot
    bool operator==(const ShareRequest&) const = default;
};

class Share {
public:
    virtual ~Share() = default;
    virtual bool canShow(ShareMode mode) = 0;
    // False when the facility could not be shown. What the user then does is not reported.
    virtual bool show(ShareMode mode, const ShareRequest& request) = 0;
};

}  // namespace platform

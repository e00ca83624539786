/*
 * Answers permission requests from the browser's notification state and asks the user only while
 * that state is "default". Answers go through the Deferred queue, so a caller's callback does not
 * run inside request(). A browser question in progress is carried by a heap record that can
 * outlive the service.
 */
#include "platform/web/web_permissions.h"

#include "platform/web/browser_calls.h"

namespace platform::web {

// Owned by the browser call from request() until answered() takes it back.
struct WebPermissions::Pending {
    std::weak_ptr<bool> alive;
    Deferred* deferred;
    PermissionAnswer onAnswer;
};

WebPermissions::WebPermissions(std::optional<int> androidApiLevel, Deferred& deferred)
    : m_apiLevel(androidApiLevel), m_deferred(deferred), m_alive(std::make_shared<bool>(true)) {}

WebPermissions::~WebPermissions() = default;

std::vector<std::string> WebPermissions::granted() const {
    if (notificationPermission() == "granted") return {std::string(postNotificationsPermission)};
    return {};
}

void WebPermissions::request(std::string_view permission, PermissionUrgency, PermissionAnswer onAnswer) {
    const std::string state = notificationPermission();
    // Other permissions, a settled "denied" and a missing API are answered false without a
    // question.
    if (permission != postNotificationsPermission || state != "default") {
        const bool granted = permission == postNotificationsPermission && state == "granted";
        if (onAnswer) m_deferred.post([onAnswer = std::move(onAnswer), granted] { onAnswer(granted); });
        return;
    }
    requestNotificationPermission(&WebPermissions::answered,
                                  new Pending{m_alive, &m_deferred, std::move(onAnswer)});
}

void WebPermissions::answered(void* pending, bool granted) {
    // Taking ownership first frees the record on the early return too.
    std::unique_ptr<Pending> p(static_cast<Pending*>(pending));
    if (p->alive.expired() || !p->onAnswer) return;
    p->deferred->post([onAnswer = std::move(p->onAnswer), granted] { onAnswer(granted); });
}

}  // namespace platform::web

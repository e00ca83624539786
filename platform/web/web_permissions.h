#pragma once
// Runtime permissions in a browser: the notification permission is the page's Notifications
// permission, asked with the browser's own question (the request follows a tap, as browsers
// require). There are no others.

#include "platform/deferred.h"
#include "platform/permissions.h"

#include <memory>

namespace platform::web {

class WebPermissions final : public Permissions {
public:
    WebPermissions(std::optional<int> androidApiLevel, Deferred& deferred);
    ~WebPermissions() override;

    std::optional<int> androidApiLevel() const override { return m_apiLevel; }
    std::vector<std::string> granted() const override;
    void request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer) override;

private:
    struct Pending;
    static void answered(void* pending, bool granted);

    std::optional<int> m_apiLevel;
    Deferred& m_deferred;
    std::shared_ptr<bool> m_alive;  // a browser answer arriving after this service went is dropped
};

}  // namespace platform::web

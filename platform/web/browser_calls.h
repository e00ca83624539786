#pragma once
// The browser calls the web services make, each a thin wrapper of one JavaScript API. Every one
// answers false where the browser has no such API, so the caller can fall back.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::web {

// window.open in a new tab; only http(s), mailto, sms and tel addresses are opened.
bool openWindow(const std::string& address);
// navigator.clipboard.writeText: SDL's web clipboard keeps the text inside the page only.
bool writeClipboard(const std::string& text);
// The Web Share API, with the file (read from the page's file system) when the browser takes
// files, else with `textInstead` (when given) in place of `text`; `file` may be empty.
bool canShare();
enum class ShareResult { Shared, SharedWithoutFile, NoShareSheet };
ShareResult share(const std::string& text, const std::string& file, const std::string& mediaType,
                  const std::string& textInstead);
// A notice of the page's own, over the app (a pill at the bottom, gone after a while).
void showPageNotice(const std::string& text);
// Offers a file of the page's file system as a download named `name`.
bool download(const std::string& file, const std::string& name, const std::string& mediaType);

// The Notifications API. The permission is "granted", "denied" or "default" ("" without the API).
std::string notificationPermission();
// Asks for the permission (the browser wants a tap just before); `answer(context, granted)`
// runs later with the result.
void requestNotificationPermission(void (*answer)(void* context, bool granted), void* context);
// Shows a notification; a click on it focuses the page and runs `clicked(context, id)`.
bool showNotification(const std::string& title, const std::string& body, double id,
                      void (*clicked)(void* context, double id), void* context);

// Hands the coming reminders, a JSON array of {id, at, alert} (at: seconds since the epoch), to
// the page's service worker, and asks for a periodic background sync while there are any.
void handRemindersToWorker(const std::string& json);
// The reminder the page was opened on ("#reminder=ID", from the service worker), once.
std::optional<std::int64_t> launchReminder();

// Writes the page's data folder back to IndexedDB (at most one write at a time, the last one
// following the one in flight).
void saveStorage();

}  // namespace platform::web

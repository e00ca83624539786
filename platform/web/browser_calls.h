#pragma once
// The browser calls the web services make, each a thin wrapper of one JavaScript API. Every one
// answers false where the browser has no such API, so the caller can fall back.

#include <string>

namespace platform::web {

// window.open in a new tab; only http(s), mailto, sms and tel addresses are opened.
bool openWindow(const std::string& address);
// navigator.clipboard.writeText: SDL's web clipboard keeps the text inside the page only.
bool writeClipboard(const std::string& text);
// The Web Share API, with the file (read from the page's file system) when the browser takes
// files; `file` may be empty.
bool canShare();
bool share(const std::string& text, const std::string& file, const std::string& mediaType);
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

// Writes the page's data folder back to IndexedDB (at most one write at a time, the last one
// following the one in flight).
void saveStorage();

}  // namespace platform::web

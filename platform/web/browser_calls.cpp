/*
 * Each call has two halves: an EM_JS function whose body runs as JavaScript in the page, and a
 * wrapper in platform::web that passes it C strings and turns its number into a bool, an enum or
 * an optional. Strings cross as pointers that the JavaScript decodes before it returns, so a
 * c_str() need only last for the call. Promises are not awaited: success from copying, sharing or
 * the service worker means the request was made, and a later rejection reaches only the console.
 * Permission answers and notification clicks come back through function pointers, whose context
 * must still be alive then.
 */
#include "platform/web/browser_calls.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

EM_JS(int, velmora_open_window, (const char* address), {
    const url = UTF8ToString(address);
    let scheme = "";
    try { scheme = new URL(url).protocol; } catch (e) { return 0; }
    if (!["http:", "https:", "mailto:", "sms:", "tel:"].includes(scheme)) return 0;
    const w = window.open(url, "_blank");
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});

// Browsers leave navigator.clipboard undefined outside a secure context (https or localhost),
// hence the test before use.
EM_JS(int, velmora_write_clipboard, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(e => console.warn("clipboard:", e));
    return 1;
});

EM_JS(int, velmora_can_share, (), { return typeof navigator.share === "function" ? 1 : 0; });

// 1: shared; 2: shared without the file, which the browser cannot take (`instead` going in place
// of `text`, when given); 0: no Web Share here.
EM_JS(int, velmora_share, (const char* text, const char* file, const char* type, const char* instead), {
    if (typeof navigator.share !== "function") return 0;
    const data = {text: UTF8ToString(text)};
    const path = UTF8ToString(file);
    let dropped = false;
    if (path) {
        // Everything up to navigator.share runs without waiting, because browsers accept that call
        // only shortly after a tap.
        try {
            const bytes = FS.readFile(path);
            // "/data/card.png" gives "card.png"; without a slash lastIndexOf is -1, so the
            // substring starts at 0 and keeps the whole name.
            const name = path.substring(path.lastIndexOf("/") + 1);
            const f = new File([bytes], name, {type: UTF8ToString(type) || "application/octet-stream"});
            // Asked with the real file, since a browser may take some media types and refuse
            // others.
            if (navigator.canShare && navigator.canShare({files: [f]})) data.files = [f];
            else dropped = true;
        } catch (e) {
            // An unreadable file counts as a refused one: the text still goes out and the result
            // is 2.
            console.warn("share: cannot read", path, e);
            dropped = true;
        }
    }
    if (dropped && UTF8ToString(instead)) data.text = UTF8ToString(instead);
    navigator.share(data).catch(e => console.warn("share:", e.name));
    return dropped ? 2 : 1;
});

EM_JS(void, velmora_page_notice, (const char* text), {
    if (Module.velmoraNotice) Module.velmoraNotice(UTF8ToString(text));
});

// The Blob holds its own copy of the bytes, so the file may change afterwards. The download reads
// the object URL after click() has returned, so the URL is revoked only a minute later; revoking
// it at once could cut the download off.
EM_JS(int, velmora_download, (const char* file, const char* name, const char* type), {
    let bytes;
    try { bytes = FS.readFile(UTF8ToString(file)); } catch (e) { return 0; }
    const url = URL.createObjectURL(new Blob([bytes], {type: UTF8ToString(type)}));
    const a = document.createElement("a");
    a.href = url;
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
});

// Returns a malloc'ed string that the caller must free. lengthBytesUTF8 leaves out the terminator,
// so "granted" takes 7 + 1 = 8 bytes.
EM_JS(char*, velmora_notification_permission, (), {
    const p = typeof Notification === "undefined" ? "" : Notification.permission;
    const size = lengthBytesUTF8(p) + 1;
    const out = _malloc(size);
    stringToUTF8(p, out, size);
    return out;
});

// The answer comes after this function has returned, even without the API, where setTimeout defers
// it; callers need not expect to be re-entered. Dismissing the question ("default") or a rejected
// request counts as not granted.
EM_JS(void, velmora_request_notification_permission, (void* answer, void* context), {
    const reply = granted => wasmTable.get(answer)(context, granted ? 1 : 0);
    if (typeof Notification === "undefined") { setTimeout(() => reply(false)); return; }
    Promise.resolve(Notification.requestPermission()).then(p => reply(p === "granted"), () => reply(false));
});

// The tag is built from the id, so showing id 12 again replaces "velmora-12" instead of adding a
// second notification.
EM_JS(int, velmora_show_notification,
      (const char* title, const char* body, double id, void* clicked, void* context), {
    if (typeof Notification === "undefined" || Notification.permission !== "granted") return 0;
    const text = UTF8ToString(title), options = {body: UTF8ToString(body), tag: "velmora-" + id, data: {velmora: id}};
    const open = () => wasmTable.get(clicked)(context, id);
    // Chrome on Android shows notifications only through the service worker (sw.js passes the
    // click back as a message); elsewhere the page shows them itself.
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
        Module.velmoraNotificationOpened = Module.velmoraNotificationOpened || {};
        // Stored before the worker is asked to show anything, so the callback is in place however
        // soon the click comes.
        Module.velmoraNotificationOpened[id] = open;
        navigator.serviceWorker.ready.then(r => r.showNotification(text, options)).catch(e => console.warn("notification:", e));
        return 1;
    }
    try {
        // The constructor throws where only a service worker may show notifications; the catch
        // turns that into 0.
        const n = new Notification(text, options);
        n.onclick = () => { window.focus(); n.close(); open(); };
        return 1;
    } catch (e) {
        console.warn("notification:", e);
        return 0;
    }
});

EM_JS(void, velmora_hand_reminders, (const char* json), {
    if (Module.velmoraHandReminders) Module.velmoraHandReminders(JSON.parse(UTF8ToString(json)));
});

// The whole fragment must match: "#reminder=42" gives 42, "#reminder=42x" gives -1. replaceState
// then drops the fragment without a reload or a new history entry, so a second call or a reload
// does not open the same reminder again.
EM_JS(double, velmora_launch_reminder, (), {
    const m = /^#reminder=(\d+)$/.exec(location.hash);
    if (!m) return -1;
    history.replaceState(history.state, "", location.pathname + location.search);
    return Number(m[1]);
});

EM_JS(void, velmora_save_storage, (), { if (Module.velmoraSaveStorage) Module.velmoraSaveStorage(); });

}  // namespace

namespace platform::web {

bool openWindow(const std::string& address) { return velmora_open_window(address.c_str()) != 0; }
bool writeClipboard(const std::string& text) { return velmora_write_clipboard(text.c_str()) != 0; }
bool canShare() { return velmora_can_share() != 0; }

ShareResult share(const std::string& text, const std::string& file, const std::string& mediaType,
                  const std::string& textInstead) {
    switch (velmora_share(text.c_str(), file.c_str(), mediaType.c_str(), textInstead.c_str())) {
        case 1: return ShareResult::Shared;
        case 2: return ShareResult::SharedWithoutFile;
        default: return ShareResult::NoShareSheet;
    }
}

void showPageNotice(const std::string& text) { velmora_page_notice(text.c_str()); }

bool download(const std::string& file, const std::string& name, const std::string& mediaType) {
    return velmora_download(file.c_str(), name.c_str(), mediaType.c_str()) != 0;
}

std::string notificationPermission() {
    char* p = velmora_notification_permission();
    std::string out = p ? p : "";
    // Pairs with the _malloc on the JavaScript side; `out` already has its own copy.
    std::free(p);
    return out;
}

void requestNotificationPermission(void (*answer)(void* context, bool granted), void* context) {
    // In WebAssembly a function pointer is an index into the function table, so the cast hands
    // over the number that wasmTable.get looks up.
    velmora_request_notification_permission(reinterpret_cast<void*>(answer), context);
}

bool showNotification(const std::string& title, const std::string& body, double id,
                      void (*clicked)(void* context, double id), void* context) {
    return velmora_show_notification(title.c_str(), body.c_str(), id, reinterpret_cast<void*>(clicked), context) != 0;
}

void saveStorage() { velmora_save_storage(); }

void handRemindersToWorker(const std::string& json) { velmora_hand_reminders(json.c_str()); }

std::optional<std::int64_t> launchReminder() {
    const double id = velmora_launch_reminder();
    // The low bound drops the -1 that means no reminder. The high one lies just under 2^53 (about
    // 9.007e15), up to which a double holds each whole number exactly, so the cast neither rounds
    // nor overflows.
    if (id < 1 || id > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(id);
}

}  // namespace platform::web

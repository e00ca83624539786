/*
 * Renders the state of the simulator's services as text and turns script words into calls on those
 * services. The dump functions take their service as const and build lines from the describe
 * helpers; the command functions check their words, then act, and answer with a CommandResult. Two
 * tables at the end tie script names to these functions and pick the right service out of the
 * DesktopPlatform. Nothing is kept here between calls but those tables, so a dump shows whatever
 * the services hold at that moment.
 */
#include "platform/desktop/script_commands.h"

#include <charconv>

#include <fmt/format.h>

namespace platform::desktop {
namespace {

// Fields are zero-padded to a fixed width, so month 3 prints as 03 and the columns of a dump line
// up.
std::string formatLocal(const LocalTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Buttons are numbered from 1, the same numbers pressAlertButton takes. With two buttons the loop
// adds " 1 ..." and then ", 2 ...", so the leading space comes from the format and not from the
// text before it.
std::string describeAlert(const AlertView& alert) {
    std::string out = fmt::format("title {} message {} buttons", quoteText(alert.title), quoteText(alert.message));
    for (std::size_t i = 0; i < alert.buttons.size(); ++i)
        out += fmt::format("{} {} {}", i == 0 ? "" : ",", i + 1, quoteText(alert.buttons[i]));
    return out;
}

// One line for a share: mode and outcome first, then only the fields the request filled in, so an
// absent name in the dump means an empty field.
std::string describeShare(const ShareRecord& r) {
    const ShareRequest& q = r.request;
    std::string out = fmt::format("{} {}", shareModeName(r.mode), r.shown ? "shown" : "not shown");
    auto field = [&out](std::string_view name, const std::string& value) {
        if (!value.empty()) out += fmt::format(" {} {}", name, quoteText(value));
    };
    field("message", q.message);
    if (!q.links.empty()) {
        out += " links [";
        for (std::size_t i = 0; i < q.links.size(); ++i) out += (i ? ", " : "") + quoteText(q.links[i]);
        out += "]";
    }
    field("recipient", q.recipient);
    field("subject", q.subject);
    field("body", q.body);
    field("attachment", q.attachment.string());
    field("type", q.mediaType);
    field("via", r.address);
    // Only a shown social share waits for a button on the sheet. For the other modes, or a refused
    // share, an empty pick would wrongly read as "sheet open".
    if (r.shown && r.mode == ShareMode::Social)
        out += r.picked.empty() ? std::string(" sheet open") : fmt::format(" picked {}", quoteText(r.picked));
    return out;
}

// Each part brings its own leading space, so callers append the result directly and a product with
// neither id adds nothing.
std::string describeProduct(const StoreProduct& p) {
    std::string out;
    if (!p.iOSAppId.empty()) out += fmt::format(" iOSAppId {}", quoteText(p.iOSAppId));
    if (!p.androidPackageName.empty()) out += fmt::format(" package {}", quoteText(p.androidPackageName));
    return out;
}

// The switch adds what belongs to one kind of sheet; product, address and buttons follow for all
// kinds. It has no default, which lets a compiler warn when a new SheetKind is not handled here.
std::string describeSheet(const SheetView& v) {
    std::string out(sheetKindName(v.kind));
    switch (v.kind) {
        case SheetKind::Share:
            if (!v.share.message.empty()) out += " message " + quoteText(v.share.message);
            for (const auto& link : v.share.links) out += " link " + quoteText(link);
            if (!v.share.attachment.empty()) out += " picture " + quoteText(v.share.attachment.string());
            break;
        case SheetKind::RatingPage:
        case SheetKind::ReviewPrompt:
            out += fmt::format(" stars {}", v.stars);
            break;
        case SheetKind::StorePage:
        case SheetKind::Browser:
            break;
    }
    out += describeProduct(v.product);
    if (!v.address.empty()) out += " address " + quoteText(v.address);
    out += " buttons";
    // Labels are listed without numbers because pressSheetButton takes the label itself, unlike
    // alerts, which are pressed by number.
    for (std::size_t i = 0; i < v.choices.size(); ++i) out += (i ? ", " : " ") + quoteText(v.choices[i]);
    return out;
}

// Exact lower-case words only; anything else, including the empty word of a missing argument,
// gives nullopt so that the caller can report it rather than assume a setting.
std::optional<bool> parseSwitch(std::string_view word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

// Accepts a whole decimal number from 1 up.
std::optional<int> parsePositive(std::string_view text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Each test catches a different input: ec catches an empty word, letters, a leading "+" or a
    // value too large for int; end catches trailing text, as in "3x", where parsing stops after
    // the 3; n < 1 catches "0" and "-2".
    if (ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
    return n;
}

// Failure messages carry no line break, while the success outputs in these commands end with one;
// whoever prints them has to allow for that.
CommandResult failure(std::string message) { return {false, std::move(message)}; }

}  // namespace

std::string dumpNotifications(const DesktopNotifications& notifications, const WallClock& clock) {
    const auto& list = notifications.all();
    const auto limit = notifications.pendingLimit();
    std::string out =
        fmt::format("notifications: {}, limit {}\n", list.size(), limit ? std::to_string(*limit) : std::string("none"));
    // Read once before the loop, so all rows are measured against the same instant.
    const auto now = clock.now();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& n = list[i];
        // A fire time equal to now already counts as due. With now at 940, a fire time of 1000
        // prints "in 60 s" and one of 940 prints "due".
        const std::string when = n.fireTime <= now ? std::string("due") : fmt::format("in {} s", n.fireTime - now);
        out += fmt::format("{}. fire {} ({}, {}) alert {} data {}\n", i + 1, n.fireTime,
                           formatLocal(clock.localTime(n.fireTime)), when, quoteText(n.alert), formatRecord(n.data));
    }
    return out;
}

std::string dumpAlerts(const AlertQueue& alerts) {
    const AlertView* shown = alerts.shown();
    // With no alert shown the queue is not looked at, and the "alerts queued" line is left out
    // altogether.
    if (!shown) return "alert: none\n";
    std::string out = "alert: " + describeAlert(*shown) + "\n";
    const auto queued = alerts.queued();
    out += fmt::format("alerts queued: {}\n", queued.size());
    for (std::size_t i = 0; i < queued.size(); ++i) out += fmt::format("{}. {}\n", i + 1, describeAlert(queued[i]));
    return out;
}

// Tests whether a text is present, not whether it has characters: an empty text that was put there
// is printed through quoteText, and "clipboard: empty" means there is none.
std::string dumpClipboard(const DesktopClipboard& clipboard) {
    return clipboard.text() ? "clipboard: " + quoteText(*clipboard.text()) + "\n" : std::string("clipboard: empty\n");
}

std::string dumpShares(const DesktopShare& share) {
    const auto& records = share.records();
    std::string out = fmt::format("shares: {}\n", records.size());
    for (std::size_t i = 0; i < records.size(); ++i) out += fmt::format("{}. {}\n", i + 1, describeShare(records[i]));
    return out;
}

std::string dumpUrls(const DesktopUrl& url) {
    const auto& records = url.records();
    std::string out = fmt::format("urls: {}\n", records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        out += fmt::format("{}. {} {}", i + 1, r.opened ? "opened" : "failed", r.address);
        // The sheet's state is given only for an address that opened; a failed one has no sheet to
        // wait for.
        if (r.opened) out += r.picked.empty() ? std::string(" sheet open") : fmt::format(" picked {}", quoteText(r.picked));
        if (r.handedToDesktop) out += " handed to the desktop";
        out += "\n";
    }
    return out;
}

std::string dumpStore(const DesktopStore& store) {
    const auto& records = store.records();
    std::string out = fmt::format("store: {}, {}\n", records.size(), store.available() ? "available" : "unavailable");
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        out += fmt::format("{}. {} {}{}", i + 1, storeAskName(r.ask), r.shown ? "shown" : "not shown",
                           describeProduct(r.product));
        if (!r.address.empty()) out += " address " + quoteText(r.address);
        if (r.shown) out += r.picked.empty() ? std::string(" sheet open") : fmt::format(" picked {}", quoteText(r.picked));
        // Zero means no stars were sent, so the field is left out.
        if (r.stars) out += fmt::format(" stars {}", r.stars);
        out += "\n";
    }
    return out;
}

std::string dumpSheet(const SystemSheets& sheets) {
    const SheetView* shown = sheets.shown();
    if (!shown) return "sheet: none\n";
    return fmt::format("sheet: {}\nsheets waiting: {}\n", describeSheet(*shown), sheets.waiting());
}

// The label comes as one string, with the script's words already joined. Either branch changes the
// sheet only while one is shown.
CommandResult pressSheetButton(SystemSheets& sheets, std::string_view label) {
    const SheetView* shown = sheets.shown();
    if (!shown) return failure("sheet: no sheet is shown");
    // The prefix includes the space: "stars 4" gives four stars, while "stars" alone is treated as
    // a button label. A button whose label began with "stars " could not be pressed from here.
    if (label.rfind("stars ", 0) == 0) {
        const auto n = parsePositive(label.substr(6));
        if (!n || !sheets.setStars(*n)) return failure(fmt::format("sheet: cannot give {} here", label));
        return {true, fmt::format("gave {} stars\n", *n)};
    }
    // Copied before choose, since an accepted press may take down the sheet that shown points to,
    // and the success message still needs the kind.
    const std::string kind(sheetKindName(shown->kind));
    if (!sheets.choose(label)) {
        std::string offered;
        // Reads through shown again, which relies on a refused press leaving the sheet where it
        // was.
        for (const auto& c : shown->choices) offered += (offered.empty() ? "" : ", ") + quoteText(c);
        return failure(fmt::format("sheet: {} cannot press {} now (buttons {}; \"Invia\" needs a star)", kind,
                                   quoteText(label), offered));
    }
    return {true, fmt::format("pressed {} on the {} sheet\n", quoteText(label), kind)};
}

CommandResult setShareFails(DesktopShare& share, std::string_view word) {
    const auto on = parseSwitch(word);
    if (!on) return failure(fmt::format("share-fails: on or off, not {}", word));
    share.setFails(*on);
    return {true, fmt::format("sharing {}\n", *on ? "fails" : "works")};
}

CommandResult setStoreUnavailable(DesktopStore& store, std::string_view word) {
    const auto on = parseSwitch(word);
    if (!on) return failure(fmt::format("store-unavailable: on or off, not {}", word));
    // The script word says "unavailable" and the service stores "available", hence the inversion:
    // "on" calls setAvailable(false).
    store.setAvailable(!*on);
    return {true, fmt::format("store {}\n", *on ? "unavailable" : "available")};
}

std::string dumpGallery(const DesktopGallery& gallery) {
    const auto& records = gallery.records();
    std::string out = fmt::format("gallery: {}\nfolder: {}\n", records.size(), gallery.picturesDir().string());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        // An empty saved path is the mark of a failed save, so only the source can be named.
        out += r.saved.empty() ? fmt::format("{}. failed {}\n", i + 1, r.source.string())
                               : fmt::format("{}. saved {} from {}\n", i + 1, r.saved.string(), r.source.string());
    }
    return out;
}

CommandResult grantPermission(DesktopPermissions& permissions, std::string_view permission) {
    // Also catches a command given without an argument, as the table passes an empty word for it.
    // Any other name goes to the service unchecked, and failure then means the answer could not be
    // stored.
    if (permission.empty()) return failure("grant: which permission?");
    if (!permissions.grant(permission)) return failure(fmt::format("grant: {} could not be stored", permission));
    return {true, fmt::format("granted {}\n", permission)};
}

CommandResult denyPermission(DesktopPermissions& permissions, std::string_view permission) {
    if (permission.empty()) return failure("deny: which permission?");
    if (!permissions.deny(permission)) return failure(fmt::format("deny: {} could not be stored", permission));
    return {true, fmt::format("denied {}\n", permission)};
}

CommandResult pressAlertButton(AlertQueue& alerts, std::string_view button) {
    const auto n = parsePositive(button);
    if (!n) return failure(fmt::format("alert: not a button number: {}", button));
    const AlertView* shown = alerts.shown();
    if (!shown) return failure("alert: no alert is shown");
    // Label and title are copied before the press, which may replace the alert shown.
    // parsePositive guarantees at least 1, so the index cannot go below 0; for a number past the
    // end, say 3 of 2, the label stays empty and press is left to refuse it.
    const std::string label = static_cast<std::size_t>(*n) <= shown->buttons.size() ? shown->buttons[*n - 1] : "";
    const std::string title = shown->title;
    if (!alerts.press(*n))
        return failure(fmt::format("alert: {} has {} buttons, not {}", quoteText(title), shown->buttons.size(), *n));
    return {true, fmt::format("pressed {} {} of {}\n", *n, quoteText(label), quoteText(title))};
}

// Number and state are both checked before the list is searched, so a mistyped state opens
// nothing.
CommandResult openNotification(DesktopNotifications& notifications, std::string_view number, std::string_view state) {
    const auto n = parseNotificationNumber(number);
    if (!n) return failure(fmt::format("open-notification: not a notification number: {}", number));
    // Used when the state word is empty, either left out by a direct caller or missing from the
    // script.
    auto appState = ApplicationState::Inactive;
    if (!state.empty()) {
        const auto parsed = applicationStateFromName(state);
        if (!parsed) return failure(fmt::format("open-notification: state is active or inactive, not {}", state));
        appState = *parsed;
    }
    const auto target = notifications.find(*n);
    if (!target)
        return failure(
            fmt::format("open-notification: no notification {} ({} listed)", number, notifications.all().size()));
    // The number only serves to find the entry; the opening itself goes by the notification's id.
    if (!notifications.open(target->id, appState))
        return failure(fmt::format("open-notification: notification {} could not be opened", number));
    return {true, fmt::format("opened notification {} ({}) alert {}\n", *n, applicationStateName(appState),
                              quoteText(target->alert))};
}

// Built on the first call and kept until the program ends, so callers may hold on to the reference
// and the names.
const std::vector<PlatformDump>& platformDumps() {
    static const std::vector<PlatformDump> dumps = {
        {"notifications", [](DesktopPlatform& p) { return dumpNotifications(p.notifications(), p.clock()); }},
        {"alerts", [](DesktopPlatform& p) { return dumpAlerts(p.alerts()); }},
        {"clipboard", [](DesktopPlatform& p) { return dumpClipboard(p.clipboard()); }},
        {"shares", [](DesktopPlatform& p) { return dumpShares(p.share()); }},
        {"urls", [](DesktopPlatform& p) { return dumpUrls(p.url()); }},
        {"gallery", [](DesktopPlatform& p) { return dumpGallery(p.gallery()); }},
        {"store", [](DesktopPlatform& p) { return dumpStore(p.store()); }},
        {"sheet", [](DesktopPlatform& p) { return dumpSheet(p.sheets()); }},
    };
    return dumps;
}

const std::vector<PlatformCommand>& platformCommands() {
    // Gives an empty word for a missing argument, leaving each command to word its own complaint.
    // The view points into the caller's arguments and must not outlive them. The lambdas capture
    // arg by copy because the static table outlives this local.
    auto arg = [](ScriptArguments args, std::size_t i) { return i < args.size() ? std::string_view(args[i]) : ""; };
    static const std::vector<PlatformCommand> commands = {
        {"grant", "grant PERMISSION",
         [arg](DesktopPlatform& p, ScriptArguments a) { return grantPermission(p.permissions(), arg(a, 0)); }},
        {"deny", "deny PERMISSION",
         [arg](DesktopPlatform& p, ScriptArguments a) { return denyPermission(p.permissions(), arg(a, 0)); }},
        {"alert", "alert N",
         [arg](DesktopPlatform& p, ScriptArguments a) { return pressAlertButton(p.alerts(), arg(a, 0)); }},
        {"sheet", "sheet LABEL | sheet stars N",
         [](DesktopPlatform& p, ScriptArguments a) {
             // Labels may hold spaces, and the script has split them into words: "Apri", "nel",
             // "browser" become "Apri nel browser" again, with single spaces. The same joining
             // turns "stars" and "4" into the "stars 4" that pressSheetButton looks for.
             std::string label;
             for (const auto& word : a) label += (label.empty() ? "" : " ") + word;
             return pressSheetButton(p.sheets(), label);
         }},
        {"share-fails", "share-fails on|off",
         [arg](DesktopPlatform& p, ScriptArguments a) { return setShareFails(p.share(), arg(a, 0)); }},
        {"store-unavailable", "store-unavailable on|off",
         [arg](DesktopPlatform& p, ScriptArguments a) { return setStoreUnavailable(p.store(), arg(a, 0)); }},
        {"open-notification", "open-notification N|next [active|inactive]",
         [arg](DesktopPlatform& p, ScriptArguments a) {
             return openNotification(p.notifications(), arg(a, 0), arg(a, 1));
         }},
    };
    return commands;
}

}  // namespace platform::desktop

#pragma once
// What the viewer's actions hand to the platform: the copied text, the quote shared as text or
// as a picture of the card, the card saved to the gallery, the viewer's own rate action and the
// notification permission request.

#include "services/context.h"

#include "engine/display_object.h"
#include "engine/geometry.h"

#include <string>

namespace screens::showquote {

// 90 keeps the edges of the quote's letters free of ringing over the photos while a 1080-pixel
// card stays a few hundred kilobytes, small enough for any messenger.
inline constexpr int shareJpegQuality = 90;
// The card as saved to the gallery, written in the temporary directory first: a JPEG like the
// shared picture (a PNG of the card takes a quarter of a second to compress on a phone).
inline constexpr const char* galleryFileName = "card_velmora.jpeg";
inline constexpr int permissionRunThreshold = 4;  // asked from the fifth run on

// The quote alone without an author, else quote "-" author, with nothing added between.
std::string copiedText(const std::string& quote, const std::string& author);

// Deletes the old picture, renders `cardLayer` as "share_velmora.jpeg" in the temporary
// directory; false when no file came of it (the share goes ahead regardless).
bool renderSharePicture(services::Context& ctx, const engine::DisplayObject& cardLayer);

// Captures `area` (content units) of the screen as it is and adds it to the gallery.
bool saveAreaToGallery(services::Context& ctx, const engine::Box& area);

// "Valuta App" of the viewer's menu: "rate" is set at once (the time in seconds on the Apple
// build, the app's version elsewhere), then the store page (Amazon) or the rating page opens.
void viewerRateApp(services::Context& ctx);

// On Android from API 33, once the app has run more than four times.
void requestNotificationPermission(services::Context& ctx);

}  // namespace screens::showquote

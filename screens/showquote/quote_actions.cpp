/*
 * Carries out the viewer's actions that end in a platform service: files, gallery, store and
 * permissions. Both picture functions get their target from `freshPicturePath`, which clears the
 * old file first, and report failure as false. The store and permission functions return nothing
 * and decide from the platform, the store and the saved variables what to ask for.
 */
#include "screens/showquote/quote_actions.h"

#include "services/rate_prompt.h"
#include "services/sharing.h"

#include "engine/image_io.h"
#include "platform/file_kind.h"

namespace screens::showquote {

namespace {
// A picture is written afresh under its fixed name; whatever has the name goes first, so that a
// link planted there is removed rather than written through to wherever it points.
std::optional<std::filesystem::path> freshPicturePath(services::Context& ctx, const std::string& name,
                                                      platform::Directory dir) {
    // The look comes before the removal, as afterwards there would be no link left to report.
    const auto file = ctx.os.files.path(name, dir);
    if (file && platform::lookAt(*file).kind == platform::FileKind::Link)
        ctx.log("showquote: " + file->string() + " was a symbolic link; removed, not followed");
    ctx.os.files.remove(name, dir);
    return file;
}
}  // namespace

// "Ciao" by "Dante" gives "Ciao-Dante"; an empty author leaves out the hyphen too.
std::string copiedText(const std::string& quote, const std::string& author) {
    return author.empty() ? quote : quote + "-" + author;
}

bool renderSharePicture(services::Context& ctx, const engine::DisplayObject& cardLayer) {
    const std::string name = std::string(services::fileName) + std::string(services::extension);
    const auto file = freshPicturePath(ctx, name, services::directoryToSave);
    if (!file) return false;
    const engine::Status status = ctx.runtime.renderToFile(cardLayer, *file, shareJpegQuality);
    if (!status.ok()) ctx.log("showquote: picture not rendered: " + status.error);
    return status.ok();
}

bool saveAreaToGallery(services::Context& ctx, const engine::Box& area) {
    // The capture comes before any file work, so a failed one leaves the previous picture in
    // place.
    engine::SurfacePtr shot = ctx.runtime.captureArea(area);
    if (!shot) return false;
    const auto file = freshPicturePath(ctx, galleryFileName, platform::Directory::Temporary);
    if (!file) return false;
    if (!engine::saveSurface(*shot, *file, engine::ImageFormat::Jpeg, shareJpegQuality).ok()) return false;
    const bool saved = ctx.os.gallery.saveImage(*file);
    return saved;
}

void viewerRateApp(services::Context& ctx) {
    const bool apple = ctx.app.isApple();
    std::string value = apple ? std::to_string(ctx.os.clock.now()) : ctx.os.system.appVersion();
    // Set before the stores part ways, so the Amazon branch records it as well.
    ctx.vars().set(services::varRate, std::move(value));
    if (ctx.app.store() == services::Store::Amazon) {
        ctx.os.store.openAppPage(services::amazonProductLink());
        return;
    }
    ctx.os.store.showRatingPage(services::appStoreProduct(ctx));
}

void requestNotificationPermission(services::Context& ctx) {
    if (!ctx.app.isAndroid()) return;
    // An unknown API level counts as too old and nothing is asked.
    const auto api = ctx.os.permissions.androidApiLevel();
    if (!api || *api < services::notificationPermissionApiLevel) return;
    // A missing run count is taken as 1, below the threshold. With a threshold of 4, a count of 4
    // still returns here and 5 goes on to the request.
    const double runs = ctx.vars().getNumber(services::varCantidadVecesAbierta).value_or(1);
    if (runs <= permissionRunThreshold) return;
    ctx.os.permissions.request(platform::postNotificationsPermission, platform::PermissionUrgency::Low);
}

}  // namespace screens::showquote

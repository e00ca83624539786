#pragma once
// The browser's share sheet (Web Share API), clipboard, downloads as the gallery, and tabs for
// addresses and store pages.

#include "platform/clipboard.h"
#include "platform/gallery.h"
#include "platform/share.h"
#include "platform/store.h"
#include "platform/url.h"
#include "platform/wall_clock.h"

#include <functional>
#include <string>

namespace platform::web {

class WebUrl final : public Url {
public:
    bool open(std::string_view address) override;
};

// "social" goes to the Web Share API (with the card picture as a file where the browser takes
// files; where it takes none, the text goes alone and the person is told); mail through a
// mailto: address. Where the browser has no share sheet, the text is copied and the person told.
inline constexpr const char* copiedNotice = "Frase copiata";
inline constexpr const char* pictureAsTextNotice = "Questo browser non condivide immagini: la frase è stata inviata come testo";

class WebShare final : public Share {
public:
    // What the browser did in place of the share sheet is told by `say` (the page shows it in the
    // app's own notice); until one is given, by the page's notice.
    using Say = std::function<void(const std::string& text)>;
    explicit WebShare(Url& url) : m_url(url) {}
    bool canShow(ShareMode mode) override;
    bool show(ShareMode mode, const ShareRequest& request) override;
    void setSay(Say say) { m_say = std::move(say); }

private:
    void say(const std::string& text) const;

    Url& m_url;
    Say m_say;
};

class WebClipboard final : public Clipboard {
public:
    bool setText(std::string_view text) override;
};

// A browser has no photo gallery: the picture is offered as a download.
class WebGallery final : public Gallery {
public:
    explicit WebGallery(const WallClock& clock) : m_clock(clock) {}
    bool saveImage(const std::filesystem::path& imageFile) override;
    bool savesAsDownload() const override { return true; }

private:
    const WallClock& m_clock;
};

// No store reaches a page: store pages open by their web address, the rest cannot be shown.
class WebStore final : public Store {
public:
    explicit WebStore(Url& url) : m_url(url) {}
    bool canShowRatingPage() override { return false; }
    bool showRatingPage(const StoreProduct&) override { return false; }
    bool openAppPage(std::string_view address) override { return m_url.open(address); }
    bool canShowStorePopup() override { return false; }
    bool showStorePopup(const StoreProduct&) override { return false; }
    void prepareReview(std::function<void()>) override {}
    void showReview() override {}

private:
    Url& m_url;
};

}  // namespace platform::web

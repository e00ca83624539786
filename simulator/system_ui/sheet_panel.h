#pragma once
// Draws the phone's own sheet that is up (SystemSheets) above the app, as a phone shows it: the
// share sheet and the store's rating page rise from the bottom, the review prompt is a card in
// the middle, the browser covers the screen below the status bar. Buttons are pressed by a click
// or by `tap @NAME` (the sheet's kind and the label: "share Copia", "rating star 4",
// "browser Chiudi"); the back key closes the sheet as its cancelling button does. While a sheet
// is up nothing beneath it takes a touch or a key.

#include "engine/runtime.h"
#include "platform/desktop/system_sheets.h"

#include <cstdint>
#include <memory>
#include <string>

namespace simulator {

class SheetPanel {
public:
    SheetPanel(engine::Runtime& runtime, platform::desktop::SystemSheets& sheets, std::string platformName);
    ~SheetPanel();
    SheetPanel(const SheetPanel&) = delete;
    SheetPanel& operator=(const SheetPanel&) = delete;

    // Redraws when the shown sheet changed; called once a frame.
    void update();
    bool isShowing() const { return m_sheets.shown() != nullptr; }
    // Whether the sheet up is a light one along the bottom edge (all but the review card).
    bool coversBottom() const {
        const auto* view = m_sheets.shown();
        return view && view->kind != platform::desktop::SheetKind::ReviewPrompt;
    }

private:
    void rebuild();
    bool onKey(const engine::KeyEvent& key);
    void buildShare(const platform::desktop::SheetView& view);
    void buildRating(const platform::desktop::SheetView& view);
    void buildReview(const platform::desktop::SheetView& view);
    void buildStorePage(const platform::desktop::SheetView& view);
    void buildBrowser(const platform::desktop::SheetView& view);

    engine::Runtime& m_runtime;
    platform::desktop::SystemSheets& m_sheets;
    std::string m_platform;
    std::shared_ptr<engine::Group> m_layer;
    std::uint64_t m_revision = ~std::uint64_t{0};
    engine::ListenerId m_keys = 0;
};

}  // namespace simulator

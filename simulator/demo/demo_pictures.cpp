/*
 * Composes two pictures from display objects that never join a scene, renders each to an image and
 * registers it by name. The badge stands alone; the sheet is a row of numbered cells, and its
 * frame rectangles are computed from the size actually rendered.
 */
#include "simulator/demo/demo_pictures.h"

#include "engine/image.h"
#include "engine/shapes.h"
#include "engine/text.h"

namespace simulator {

using namespace engine;

std::vector<PixelRect> makeDemoPictures(Runtime& rt) {
    auto badge = std::make_shared<Group>();
    auto disc = badge->add<Circle>(60);
    disc->setFill(Fill::radial({{1, 0.7568, 0.0274, 1}, {0.3529, 0.2666, 0, 1}, 0.5, 0.3, 0.1, 0.7}));
    disc->setStroke(4, {1, 1, 1, 0.9});
    badge->add<Text>(rt.fontLibrary(), TextOptions("V", "DejaVuSerif-BoldItalic.ttf", 72));
    if (auto s = rt.renderObject(*badge, std::nullopt)) rt.images().put(kDemoBadge, s);

    const Color colours[kDemoSheetFrames] = {
        {0.9372, 0.5921, 0.0392, 1}, {0.149, 0.7764, 0.5529, 1}, {0.1058, 0.4313, 0.7882, 1}, {0.7411, 0.0196, 0.8666, 1}};
    auto sheet = std::make_shared<Group>();
    sheet->add<Rect>(100.0 * kDemoSheetFrames, 100)->setFill(Fill::none());  // pins the bounds to whole cells
    // Centred at (200, 50), the unfilled 400 by 100 rectangle covers x from 0 to 400. The 96-unit
    // cells alone would leave the outer margins out.
    sheet->child(0)->setPosition(50.0 * kDemoSheetFrames, 50);
    for (int i = 0; i < kDemoSheetFrames; ++i) {
        auto cell = sheet->add<RoundedRect>(96, 96, 20);
        cell->setPosition(50 + 100 * i, 50);
        cell->setFill(Fill::linear(colours[i], {0.1, 0.1, 0.1, 1}));
        auto label = sheet->add<Text>(rt.fontLibrary(), TextOptions(std::to_string(i + 1), "DejaVuSans-Bold.ttf", 48));
        label->setPosition(50 + 100 * i, 50);
    }
    // A frame is one 100-unit cell of the picture, whatever the device's resolution.
    auto picture = rt.renderObject(*sheet, std::nullopt);
    std::vector<PixelRect> frames;
    // A failed render registers no sheet and yields an empty list.
    if (!picture) return frames;
    rt.images().put(kDemoSheet, picture);
    // Measured in rendered pixels: a picture 800 wide gives cells of 200, starting at 0, 200, 400
    // and 600.
    const int cell = picture->w / kDemoSheetFrames;
    for (int i = 0; i < kDemoSheetFrames; ++i) frames.push_back({i * cell, 0, cell, picture->h});
    return frames;
}

}  // namespace simulator

#include "engine/content_area.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

TEST(ContentArea, CoversTheScreenOfEachProfile) {
    struct Case {
        const char* device;
        double width, height, scale, statusBar, bottomInset;
    };
    const Case cases[] = {
        {"android-phone", 576, 1024, 1.875, 24 * 3 / 1.875, 0},       // 9:16: narrower than 3:4
        {"iphone", 1170 / (2532 / 1024.0), 1024, 2532 / 1024.0, 47 * 3 / (2532 / 1024.0), 34 * 3 / (2532 / 1024.0)},
        {"tablet", 768, 1024, 2, 24 * 2 / 2.0, 0},                    // 3:4: the whole area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const ContentArea a = ContentArea::forDevice(*platform::findDeviceProfile(c.device), Orientation::Portrait);
        EXPECT_NEAR(a.actualWidth, c.width, 1e-9);
        EXPECT_NEAR(a.actualHeight, c.height, 1e-9);
        EXPECT_NEAR(a.scale, c.scale, 1e-9);
        EXPECT_NEAR(a.statusBarHeight, c.statusBar, 1e-9);
        EXPECT_NEAR(a.safeArea.bottom, c.bottomInset, 1e-9);
        // A notched iPhone keeps the app clear of its notch at the top, as the status bar is tall.
        EXPECT_NEAR(a.safeArea.top, std::string_view(c.device) == "iphone" ? c.statusBar : 0, 1e-9);
        EXPECT_EQ(a.safeArea.left + a.safeArea.right, 0);
        // Centred: the cut-off part is split evenly, and the screen's corners map to its edges.
        EXPECT_NEAR(a.originX, (768 - c.width) / 2, 1e-9);
        const Point br = a.toContent({static_cast<double>(a.screenWidthPx), static_cast<double>(a.screenHeightPx)});
        EXPECT_NEAR(br.x, a.originX + a.actualWidth, 1e-9);
        EXPECT_NEAR(br.y, a.originY + a.actualHeight, 1e-9);
    }
}

TEST(ContentArea, LandscapeIsWiderThanHigh) {
    const ContentArea a = ContentArea::forDevice(*platform::findDeviceProfile("android-phone"), Orientation::Landscape);
    EXPECT_EQ(a.screenWidthPx, 1920);
    EXPECT_NEAR(a.actualWidth, 768, 1e-9);
    EXPECT_NEAR(a.actualHeight, 1080 / 2.5, 1e-9);
    EXPECT_GT(a.actualWidth, a.actualHeight);
}

}  // namespace
}  // namespace engine

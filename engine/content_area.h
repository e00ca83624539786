#pragma once
// The content area: a logical 768 x 1024 area scaled uniformly until it covers the screen, the
// overflow cut off equally on both sides. Screens lay out in content units against the visible
// part: actualWidth x actualHeight starting at (originX, originY). A 9:16 phone shows 576 x 1024.
// Status bar and safe-area insets come from the device profile, converted to content units.

#include "engine/geometry.h"
#include "platform/device_profile.h"

namespace engine {

enum class Orientation { Portrait, Landscape };

struct ContentArea {
    static constexpr double kWidth = 768;
    static constexpr double kHeight = 1024;

    int screenWidthPx = 1080;
    int screenHeightPx = 1920;
    double scale = 1.875;  // device pixels per content unit
    double originX = 0;    // content coordinates of the screen's top-left corner
    double originY = 0;
    double actualWidth = kWidth;
    double actualHeight = kHeight;
    double statusBarHeight = 0;  // content units
    platform::Insets safeArea;   // content units
    Orientation orientation = Orientation::Portrait;

    static ContentArea forDevice(const platform::DeviceProfile& device, Orientation orientation);

    Box visibleBox() const { return Box::fromSize(originX, originY, actualWidth, actualHeight); }
    Point centre() const { return visibleBox().center(); }
    Point toPixels(Point content) const { return {(content.x - originX) * scale, (content.y - originY) * scale}; }
    Point toContent(Point px) const { return {originX + px.x / scale, originY + px.y / scale}; }
};

}  // namespace engine

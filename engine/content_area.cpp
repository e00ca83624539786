/*
 * Turns a device's pixel size, density and insets, for one orientation, into the scale and visible
 * part of the content area.
 */
#include "engine/content_area.h"

#include <algorithm>

namespace engine {

ContentArea ContentArea::forDevice(const platform::DeviceProfile& device, Orientation orientation) {
    ContentArea a;
    a.orientation = orientation;
    const bool landscape = orientation == Orientation::Landscape;
    a.screenWidthPx = landscape ? device.screenHeightPx : device.screenWidthPx;
    a.screenHeightPx = landscape ? device.screenWidthPx : device.screenHeightPx;
    // The larger ratio covers both axes: 1080 x 1920 gives max(1.40625, 1.875) = 1.875, leaving
    // 576 x 1024 units visible.
    a.scale = std::max(a.screenWidthPx / kWidth, a.screenHeightPx / kHeight);
    a.actualWidth = a.screenWidthPx / a.scale;
    a.actualHeight = a.screenHeightPx / a.scale;
    // Half the cut-off width: (768 - 576) / 2 = 96.
    a.originX = (kWidth - a.actualWidth) / 2;
    a.originY = (kHeight - a.actualHeight) / 2;

    // Density 3 at scale 1.875 makes one dp 1.6 units.
    const double unitsPerDp = device.density / a.scale;
    a.statusBarHeight = device.statusBarHeight * unitsPerDp;
    const platform::Insets& in = device.safeArea;
    // Turned a quarter to the left, the notch ends up on the left and the home bar on the right.
    const platform::Insets turned =
        landscape ? platform::Insets{0, 0, in.top, in.bottom} : in;
    a.safeArea = {turned.top * unitsPerDp, turned.bottom * unitsPerDp, turned.left * unitsPerDp,
                  turned.right * unitsPerDp};
    return a;
}

}  // namespace engine

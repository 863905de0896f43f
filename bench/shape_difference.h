#pragma once
// Where two window shapes differ, as plain Xlib regions: the area a drag step
// shows anew or hides, and so the pixels the step puts. Header-only, so that
// the ideal client needs nothing of the benchmarks' own libraries.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <memory>
#include <vector>

namespace veilix::bench {

using ShapeRects = std::vector<XRectangle>;

// The bounding box of the area in one shape and not the other; a single
// pixel when the shapes are the same.
inline XRectangle DifferenceBox(const std::array<ShapeRects, 2>& shapes) {
    struct RegionDeleter {
        void operator()(_XRegion* region) const { XDestroyRegion(region); }
    };
    using RegionPtr = std::unique_ptr<_XRegion, RegionDeleter>;
    const auto regionOf = [](const ShapeRects& rects) {
        RegionPtr region(XCreateRegion());
        for (XRectangle r : rects) XUnionRectWithRegion(&r, region.get(), region.get());
        return region;
    };
    const RegionPtr a = regionOf(shapes[0]), b = regionOf(shapes[1]);
    RegionPtr both(XCreateRegion());
    XXorRegion(a.get(), b.get(), both.get());
    XRectangle box{};
    XClipBox(both.get(), &box);
    if (box.width == 0 || box.height == 0) box = {0, 0, 1, 1};
    return box;
}

}  // namespace veilix::bench

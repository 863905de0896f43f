#include "app/program_icon.h"

#include "icon/icon_design.h"
#include "platform/system/freed_memory.h"

namespace veilix {

std::vector<TIconImage> ProgramIcon() {
    std::vector<TIconImage> images;
    for (const int size : kProgramIconSizes) {
        IconRaster raster = RasterizeProgramIcon(size);
        images.push_back({raster.size, raster.size, std::move(raster.rgba)});
    }
    return images;
}

void ShowProgramIcon() {
    static bool shown = false;
    if (shown) return;
    shown = true;
    SetApplicationIcon(ProgramIcon());
    // Its rasters and the window system's copies of them were the start-up's
    // last large temporaries: without this, 1.2 MB of freed heap stays
    // resident for good.
    ReturnFreedMemory();
}

}  // namespace veilix

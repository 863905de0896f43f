#include "menu_painter/item_painting/image_effects.h"

#include "menu_painter/colour_ops.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace veilix {

void LightenImage(TBitmap& image, int percent) {
    image.MapColours([percent](TColor c) { return LightenColor(c, percent); });
}

void GrayImage(TBitmap& image, int offset) {
    image.MapColours([offset](TColor c) { return GrayColor(c, offset); });
}

void PaintSilhouette(TCanvas& canvas, const TBitmap& image, int x, int y, TColor color) {
    const TColor transparent = TransparentColorOf(image);
    for (int row = 0; row < image.Height(); ++row)
        for (int column = 0; column < image.Width(); ++column)
            if (image.Pixel(column, row) != transparent) canvas.SetPixel(x + column, y + row, color);
}

TColor TransparentColorOf(const TBitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0) return clBlack;
    return image.Pixel(0, image.Height() - 1);
}

}  // namespace veilix

/*
 * Fills runs and rectangles of one colour into a QImage, taking logical coordinates and turning
 * them into device rows and columns by the image's ratio, clipped to a device rectangle kept
 * within the image. SetColor sets the value that later writes use. Whole-word formats are written
 * through the raw pixel bits, fetched once on the first write; all other formats go through
 * setPixel, with palette formats receiving the index of the nearest table colour.
 */
#include "platform/graphics/canvas_pixels.h"

#include <algorithm>
#include <climits>

#include "platform/core/colors.h"
#include "platform/core/device_pixels.h"

namespace veilix {

namespace {
bool IsPaletted(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

// Alpha is ignored; the largest value, 3 * 255 * 255 = 195075, fits an int.
int DistanceSquared(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// A palette surface stores an index; without a table, the index is a grey level.
uint NearestIndex(const QImage& image, QRgb rgb) {
    const QList<QRgb> table = image.colorTable();
    if (table.isEmpty()) {
        const uint levels = image.depth() == 1 ? 2u : 256u;
        // With no table the grey level is scaled to the depth: grey 200 on a 1-bit image gives 200
        // * 1 / 255 = 0, and only grey 255 gives 1.
        return uint(qGray(rgb)) * (levels - 1) / 255u;
    }
    uint best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < table.size(); ++i) {
        const int distance = DistanceSquared(table[i], rgb);
        // The strict comparison keeps the first of equally near entries.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = uint(i);
        }
    }
    return best;
}
}  // namespace

bool IsWideFormat(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

PixelWriter::PixelWriter(QImage& image, const QRect& clip)
    : image_(image),
      ratio_(image.devicePixelRatio()),
      clip_(DeviceRect(clip, ratio_) & image.rect()),
      wide_(IsWideFormat(image.format())) {}

PixelWriter::PixelWriter(QImage& image)
    : image_(image), ratio_(image.devicePixelRatio()), clip_(image.rect()), wide_(IsWideFormat(image.format())) {}

void PixelWriter::SetColor(QRgb rgb) {
    // Alpha is forced to 255, so 0x00112233 is written as 0xFF112233 and pixels on ARGB formats
    // are opaque.
    rgb_ = rgb | 0xFF000000u;
    value_ = IsPaletted(image_.format()) ? NearestIndex(image_, rgb_) : rgb_;
}

void PixelWriter::Span(int y, int x0, int x1) {
    if (ratio_ == 1.0) {
        DeviceSpan(y, x0, x1);
        return;
    }
    // The check comes before rounding, so an empty or reversed span never writes anything.
    if (x0 >= x1) return;
    x0 = DeviceEdge(x0, ratio_);
    x1 = DeviceEdge(x1, ratio_);
    const int bottom = DeviceEdge(y + 1, ratio_);
    // A logical row covers the device rows from its own top edge up to the next row's top edge.
    for (int row = DeviceEdge(y, ratio_); row < bottom; ++row) DeviceSpan(row, x0, x1);
}

void PixelWriter::DeviceSpan(int y, int x0, int x1) {
    if (y < clip_.top() || y > clip_.bottom()) return;
    x0 = std::max(x0, clip_.left());
    // The span's end is exclusive, hence right() + 1.
    x1 = std::min(x1, clip_.right() + 1);
    if (x0 >= x1) return;
    if (wide_) {
        // The non-const bits() call is what detaches shared pixels, so it happens once and the
        // pointer is reused.
        if (!bits_) bits_ = image_.bits();
        auto* line = reinterpret_cast<QRgb*>(bits_ + y * image_.bytesPerLine());
        std::fill(line + x0, line + x1, rgb_);
        return;
    }
    for (int x = x0; x < x1; ++x) image_.setPixel(x, y, value_);
}

void PixelWriter::Fill(const QRect& area) {
    const QRect inside = DeviceRect(area, ratio_) & clip_;
    if (inside.isEmpty()) return;
    if (!wide_) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) DeviceSpan(y, inside.left(), inside.right() + 1);
        return;
    }
    // Row after row of one clipped run: a column of a gradient is many rows
    // of a pixel or two.
    if (!bits_) bits_ = image_.bits();
    // Rows are stepped by bytesPerLine, which may exceed width * 4.
    const qsizetype stride = image_.bytesPerLine();
    uchar* row = bits_ + inside.top() * stride;
    for (int y = inside.top(); y <= inside.bottom(); ++y, row += stride) {
        auto* line = reinterpret_cast<QRgb*>(row);
        std::fill(line + inside.left(), line + inside.right() + 1, rgb_);
    }
}

}  // namespace veilix

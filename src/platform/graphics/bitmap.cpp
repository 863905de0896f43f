/*
 * Keeps an off-screen image as a QImage of 32-bit RGB pixels, filled white when made or resized,
 * whose sizes and coordinates are logical while its pixels may be at a higher device density given
 * by the image's device pixel ratio. Copies always duplicate the pixels, and the canvas over the
 * image is built on the first Canvas() call and dropped when assignment or SetSize replace the
 * image, so the next call builds a new one. TPicture holds its own copy of a bitmap, or none, and
 * calls OnChange after each assignment that it carries out.
 */
#include "platform/graphics/bitmap.h"

#include <QImage>

#include "platform/core/device_pixels.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/qt_conversions.h"

namespace veilix {

namespace {
// Plain RGB as it is: a system colour reference is not resolved here.
QRgb ToRgb(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
}  // namespace

TBitmap::TBitmap() : image_(std::make_unique<QImage>()) {}

TBitmap::TBitmap(int width, int height)
    : image_(std::make_unique<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)) {
    image_->fill(Qt::white);
}

// The image is allocated at the device size of the logical rectangle and tagged with the canvas's
// ratio, so Width and Height, going through LogicalRect, give back the logical width and height
// asked for.
TBitmap::TBitmap(int width, int height, const TCanvas& compatibleWith) : TBitmap() {
    deviceBitsPerPixel_ = compatibleWith.BitsPerPixel();
    const qreal ratio = compatibleWith.Surface().devicePixelRatio();
    const QRect device = DeviceRect(QRect(0, 0, std::max(width, 0), std::max(height, 0)), ratio);
    *image_ = QImage(device.size(), QImage::Format_RGB32);
    image_->setDevicePixelRatio(ratio);
    image_->fill(Qt::white);
}

TBitmap::~TBitmap() = default;

TBitmap::TBitmap(const TBitmap& other)
    : image_(std::make_unique<QImage>(other.image_->copy())), deviceBitsPerPixel_(other.deviceBitsPerPixel_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        // detach: the copy owns its pixels whatever Qt would share implicitly
        *image_ = other.image_->copy();
        canvas_.reset();
        deviceBitsPerPixel_ = other.deviceBitsPerPixel_;
    }
    return *this;
}

// rgb must hold width * height * 3 bytes with no padding between rows; for example, pixel (2, 1)
// of a 4-wide bitmap starts at byte 1 * 4 * 3 + 2 * 3 = 18. The ratio here is 1, so x indexes the
// scan line directly.
TBitmap TBitmap::FromRgb(int width, int height, const std::uint8_t* rgb) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bitmap.image_->scanLine(y));
        const std::uint8_t* in = rgb + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
    }
    return bitmap;
}

int TBitmap::Width() const { return LogicalRect(*image_).width(); }
int TBitmap::Height() const { return LogicalRect(*image_).height(); }
bool TBitmap::Empty() const { return image_->isNull(); }

void TBitmap::SetSize(int width, int height) {
    const qreal ratio = image_->devicePixelRatio();
    QImage resized(DeviceRect(QRect(0, 0, std::max(width, 0), std::max(height, 0)), ratio).size(),
                   QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(Qt::white);
    *image_ = std::move(resized);
    canvas_.reset();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFF;  // the framework's "no pixel" value
    const qreal ratio = image_->devicePixelRatio();
    // Reads the single device pixel at the logical pixel's leading edges.
    return FromQRgb(image_->pixel(DeviceEdge(x, ratio), DeviceEdge(y, ratio)));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const qreal ratio = image_->devicePixelRatio();
    // At ratio 1 the logical pixel is one device pixel.
    if (ratio == 1.0) {
        image_->setPixel(x, y, ToRgb(color));
        return;
    }
    // The whole logical pixel: all its device pixels.
    const QRect device = DeviceRect(QRect(x, y, 1, 1), ratio) & image_->rect();
    for (int row = device.top(); row <= device.bottom(); ++row)
        for (int column = device.left(); column <= device.right(); ++column)
            image_->setPixel(column, row, ToRgb(color));
}

void TBitmap::MapColours(const std::function<TColor(TColor)>& map) {
    bool havePrevious = false;
    TColor previousIn = 0, previousOut = 0;
    // Only the last input is remembered: a row of 100 white, 1 black and 100 white pixels asks map
    // three times. The memory carries across rows.
    auto mapped = [&](TColor in) {
        if (!havePrevious || in != previousIn) {
            previousIn = in;
            previousOut = map(in);
            havePrevious = true;
        }
        return previousOut;
    };
    // The fast path walks device pixels directly, which are the logical ones only at ratio 1.
    if (image_->format() == QImage::Format_RGB32 && image_->devicePixelRatio() == 1.0) {
        // Whole rows of whole words: what Pixel and SetPixel do, without
        // their checks at every pixel.
        for (int y = 0; y < image_->height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
            for (int x = 0; x < image_->width(); ++x) line[x] = ToRgb(mapped(FromQRgb(line[x])));
        }
        return;
    }
    // At other ratios each logical pixel is read from one device pixel and written to all of its
    // device pixels.
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x) SetPixel(x, y, mapped(Pixel(x, y)));
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(*image_, deviceBitsPerPixel_);
    return *canvas_;
}

void TPicture::Assign(const TPicture& source) {
    // Assigning a picture to itself changes nothing and does not call OnChange.
    if (&source == this) return;
    // A source with a bitmap goes through the TBitmap overload, which copies it; a source without
    // one leaves this one empty. Either way OnChange is called once.
    if (source.bitmap_)
        Assign(*source.bitmap_);
    else {
        bitmap_.reset();
        OnChange();
    }
}

void TPicture::Assign(const TBitmap& source) {
    bitmap_ = std::make_unique<TBitmap>(source);
    OnChange();
}

int TPicture::Width() const { return bitmap_ ? bitmap_->Width() : 0; }
int TPicture::Height() const { return bitmap_ ? bitmap_->Height() : 0; }

}  // namespace veilix

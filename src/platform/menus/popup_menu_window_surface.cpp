// The popup window's shape, invalidation and whole surface, as a menu painter
// draws on them from outside; the shape shown by transparency where the
// window system does not hide pixels outside it.
#include <utility>

#include <QWindow>

#include "platform/core/device_pixels.h"
#include "platform/menus/plain_menu_look.h"
#include "platform/menus/popup_menu_window.h"
#include "platform/system/platform_kind.h"

namespace veilix {

namespace {
void ApplyShape(QWidget& widget, const std::optional<QRegion>& region) {
    if (WindowShapesHidePixels()) {
        // The same mechanism as the sheet's colour key: on X11 the window's
        // shape, which also lets the pointer through to what lies beneath.
        if (region)
            widget.setMask(*region);
        else
            widget.clearMask();
    } else if (QWindow* window = widget.windowHandle()) {
        // Only the input follows the shape; the widget's own mask would also
        // keep its painting, the clearing outside the shape, inside it.
        window->setMask(region ? *region : QRegion());
    }
}
}  // namespace

void PopupMenuWindow::SetRegion(std::optional<QRegion> region, bool redraw) {
    // What the old shape left out shows again where pixels carry the shape.
    if (!WindowShapesHidePixels() && region_) flushOnly_ += rect();
    region_ = std::move(region);
    if (WindowShapesSupported()) ApplyShape(*this, region_);
    if (redraw) FlushSurface();
}

void PopupMenuWindow::KeepOutsideShapeClear() {
    if (!WindowShapesHidePixels()) setAttribute(Qt::WA_TranslucentBackground);
}

void PopupMenuWindow::ClearOutsideShape(QPainter& painter, const QRegion& shown) const {
    if (WindowShapesHidePixels() || !region_) return;
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : shown - *region_) painter.fillRect(r, Qt::transparent);
}

void PopupMenuWindow::Invalidate(bool erase) {
    repaint_ += rect();
    erase_ |= erase;
    update();
}

bool PopupMenuWindow::SurfaceFits() const {
    const qreal ratio = devicePixelRatioF();
    return surface_.devicePixelRatio() == ratio && surface_.size() == DeviceRect(rect(), ratio).size();
}

QImage& PopupMenuWindow::Surface() {
    if (!SurfaceFits()) {
        // The screen's own pixels: on a scaled desktop the painters draw
        // their text and lines at its resolution, not enlarged afterwards.
        const qreal ratio = devicePixelRatioF();
        surface_ = QImage(DeviceRect(rect(), ratio).size(), QImage::Format_RGB32);
        surface_.setDevicePixelRatio(ratio);
        PaintPlainBackground(surface_);
    }
    return surface_;
}

void PopupMenuWindow::FlushSurface() {
    flushOnly_ += rect();
    update();
}

}  // namespace veilix

// On a desktop at twice the scale the frame is composed at the device pixels,
// so a stretched hole's template can have its edge inside a logical pixel: one
// of its two device columns black, the other see-through. The window system
// gives the pointer to the sheet wherever its shape has the device pixel; the
// sheet must then act on it, and must not act where the shape lets the
// pointer through. These tests run with the screen of scaled_screen.json.
#include "platform/core/device_pixels.h"
#include "stencil_gui.h"

namespace veilix::gui {
namespace {

constexpr qreal kRatio = 2.0;

class RimAtRatio2 : public StencilGui {
protected:
    // A primary press and release on a device pixel of the sheet, as the
    // window system reports them. Qt hands widgets the pointer's place rounded
    // to a logical point, so the device pixel is given to the sheet's routing
    // here; the end-to-end tests see the window system's own. Returns whether
    // the press took the hole.
    static bool PressTakesHole(const TImage& hole, QPoint device) {
        const TPointerPlace at{{LogicalPixelOfDevice(device.x(), kRatio), LogicalPixelOfDevice(device.y(), kRatio)},
                               TPoint{device.x(), device.y()}};
        Form1->MouseDown(TMouseButton::mbLeft, ssLeft, at);
        const bool taken = Form1->CaptureControl() == &hole && Form1->Drag().Dragging;
        Form1->MouseUp(TMouseButton::mbLeft, 0, at);
        return taken;
    }
};

// Widths at which the rectangle's 2-pixel rim, stretched, ends inside a
// logical pixel on one side or the other.
TEST_F(RimAtRatio2, PressTakesTheHoleExactlyWhereTheShapeShowsIt) {
    ASSERT_EQ(Form1->NativeWidget()->devicePixelRatioF(), kRatio);
    TImage* hole = AddRectangle();
    ASSERT_NE(hole, nullptr);
    int splitPixels = 0;
    for (int width = 86; width <= 99; ++width) {
        hole->SetWidth(width);
        Form1->UpdateFrame();
        const QRect bounds = DeviceRect(QRect(hole->Left(), hole->Top(), hole->Width(), hole->Height()), kRatio);
        const int row = bounds.center().y();
        // Both rims, eight device columns deep: the rim and the opening beside it.
        std::vector<int> columns;
        for (int i = 0; i < 8; ++i) columns.insert(columns.end(), {bounds.left() + i, bounds.right() - i});
        for (const int x : columns) {
            const bool shown = Form1->Composer().Shape().contains(QPoint(x, row));
            const bool twinShown = Form1->Composer().Shape().contains(QPoint(x ^ 1, row));
            if (shown && !twinShown) ++splitPixels;
            EXPECT_EQ(PressTakesHole(*hole, QPoint(x, row)), shown)
                << "width " << width << ", device column " << x << " of " << bounds.left() << ".." << bounds.right();
        }
    }
    // The widths put an edge inside a logical pixel: this is what is tested.
    EXPECT_GT(splitPixels, 0);
}

}  // namespace
}  // namespace veilix::gui

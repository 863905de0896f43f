/*
 * Pixel-exact tests of TCanvas drawing on a QImage surface: filled and outlined shapes, lines,
 * bitmap and rectangle copies, text placement and clipping, fonts, and surface formats. The
 * CanvasTest fixture wraps a white QImage in a TCanvas with a red pen and font and a blue brush,
 * so Picture can turn the surface into rows of characters and whole layouts can be compared as
 * strings. Parameterised suites sweep lists of shapes and lines and check properties such as
 * containment, mirror symmetry, outline thickness and pixel counts instead of exact pictures. The
 * text tests compare DrawText renders with TextOut renders at computed offsets, so they depend on
 * TextWidth and TextHeight matching what is drawn.
 */
#include "platform/graphics/canvas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/colors.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/fonts.h"
#include "support/qt_application.h"

namespace veilix {
namespace {

// Pure colours survive 15- and 16-bit surfaces unchanged.
constexpr TColor kPaper = clWhite;
// Picture tells pixels apart only by exact equality with kPaper, kInk and kFill, so these must
// stay distinct after any format conversion.
constexpr TColor kInk = RGBColor(255, 0, 0);
constexpr TColor kFill = RGBColor(0, 0, 255);

// The surface as rows of characters: '#' ink, 'o' fill, '.' paper.
std::vector<std::string> Picture(const TCanvas& canvas) {
    std::vector<std::string> rows;
    // Rows follow y and characters follow x, so rows[y][x] is the pixel at (x, y).
    for (int y = 0; y < canvas.Surface().height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Surface().width(); ++x) {
            const TColor c = canvas.Pixel(x, y);
            // Any colour other than the three exact ones reads as '?', which is how a test shows a
            // pixel left in some other colour, such as an untouched transparent colour.
            row += c == kInk ? '#' : c == kFill ? 'o' : c == kPaper ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The default 12x7 surface is the size of the expected pictures in the shape, line and image
// tests; the parameterised and text fixtures pass larger sizes.
class CanvasTest : public ::testing::Test {
protected:
    // image_ is declared before canvas_, so it is built first and already exists when canvas_ is
    // constructed from it.
    explicit CanvasTest(int width = 12, int height = 7) : image_(width, height, QImage::Format_RGB32), canvas_(image_) {
        // The Qt application and the bundled fonts are set up before any test measures or draws
        // text.
        testing::EnsureQtApplication();
        RegisterBundledFonts();
        // Unpainted pixels must read as kPaper ('.') in Picture.
        image_.fill(Qt::white);
        canvas_.Pen.Color = kInk;
        canvas_.Brush.Color = kFill;
        canvas_.Font.Color = kInk;
    }

    QImage image_;
    TCanvas canvas_;
};

// ---- fills, outlines, shapes ----------------------------------------------

using CanvasShapes = CanvasTest;

// The rect's right and bottom are exclusive: {0,0,10,5} covers x 0..9 and y 0..4, the pen draws
// its outermost ring and the brush fills the 8x3 inside.
TEST_F(CanvasShapes, RectangleOutlinesItsOutermostPixelsWithoutRightAndBottomEdge) {
    canvas_.Rectangle(TRect{0, 0, 10, 5});
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "##########..",
                                    "#oooooooo#..",
                                    "#oooooooo#..",
                                    "#oooooooo#..",
                                    "##########..",
                                    "............",
                                    "............",
                                }));
}

// With bsClear only the pen ring is drawn: {2,1,6,5} outlines x 2..5, y 1..4, and the 2x2 inside
// stays paper.
TEST_F(CanvasShapes, HollowBrushLeavesTheInsideAlone) {
    canvas_.Brush.Style = TBrushStyle::bsClear;
    canvas_.Rectangle(TRect{2, 1, 6, 5});
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "............",
                                    "..####......",
                                    "..#..#......",
                                    "..#..#......",
                                    "..####......",
                                    "............",
                                    "............",
                                }));
}

// FillRect paints with the brush only; {9,-3,14,2} is cut at the surface to x 9..11, y 0..1, and
// {1,3,3,5} fills x 1..2, y 3..4.
TEST_F(CanvasShapes, FillRectExcludesRightAndBottomAndStopsAtTheSurface) {
    canvas_.FillRect(TRect{9, -3, 14, 2});
    canvas_.FillRect(TRect{1, 3, 3, 5});
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    ".........ooo",
                                    ".........ooo",
                                    "............",
                                    ".oo.........",
                                    ".oo.........",
                                    "............",
                                    "............",
                                }));
}

// The test indexes the table by a system colour's low byte; the canvas must look the colour up
// when drawing, not when Pen or Brush is assigned.
TEST_F(CanvasShapes, SystemColoursAreResolvedWhenDrawing) {
    SystemColorTable table{};
    table[clBtnFace & 0xFF] = kFill;
    table[clMenuText & 0xFF] = kInk;
    SetSystemColors(table);
    canvas_.Brush.Color = clBtnFace;
    canvas_.Pen.Color = clMenuText;
    canvas_.Rectangle(TRect{0, 0, 3, 3});
    canvas_.SetPixel(5, 5, clMenuText);
    // Resetting after drawing leaves the already drawn pixels as they are, and keeps the table
    // from affecting later tests.
    ResetSystemColors();
    // Row 1 of the 3x3 rectangle is outline, fill, outline, so both the pen and the brush colour
    // were resolved.
    EXPECT_EQ(Picture(canvas_)[1].substr(0, 3), "#o#");
    EXPECT_EQ(canvas_.Pixel(5, 5), kInk);
}

// The shapes the menu marks use: a radio circle, its dot, an odd circle.
TEST(CanvasEllipse, SmallCirclesHaveExactPixels) {
    // Each call draws on its own square surface of the given size, so the ellipse spans the whole
    // picture.
    const auto ellipse = [](int size) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(image);
        canvas.Pen.Color = kInk;
        canvas.Brush.Color = kFill;
        canvas.Ellipse(TRect{0, 0, size, size});
        return Picture(canvas);
    };
    // Even sizes 10 and 6 and odd size 7 are checked; each picture is mirror-symmetric, touches
    // all four edges and has a one-pixel outline.
    EXPECT_EQ(ellipse(10), (std::vector<std::string>{
                               "...####...",
                               "..#oooo#..",
                               ".#oooooo#.",
                               "#oooooooo#",
                               "#oooooooo#",
                               "#oooooooo#",
                               "#oooooooo#",
                               ".#oooooo#.",
                               "..#oooo#..",
                               "...####...",
                           }));
    EXPECT_EQ(ellipse(6), (std::vector<std::string>{
                              "..##..",
                              ".#oo#.",
                              "#oooo#",
                              "#oooo#",
                              ".#oo#.",
                              "..##..",
                          }));
    EXPECT_EQ(ellipse(7), (std::vector<std::string>{
                              "..###..",
                              ".#ooo#.",
                              "#ooooo#",
                              "#ooooo#",
                              "#ooooo#",
                              ".#ooo#.",
                              "..###..",
                          }));
}

// Corners of 6x6 on the full 12x7 surface follow quarters of a 6x6 ellipse, so the top and bottom
// rows start two pixels in, as in the 6-pixel circle.
TEST_F(CanvasShapes, RoundRectCornersFollowTheirEllipse) {
    canvas_.RoundRect(TRect{0, 0, 12, 7}, 6, 6);
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "..########..",
                                    ".#oooooooo#.",
                                    "#oooooooooo#",
                                    "#oooooooooo#",
                                    "#oooooooooo#",
                                    ".#oooooooo#.",
                                    "..########..",
                                }));
}

// Drawn (ink or fill) pixels of a shape alone on a clean surface.
struct ShapeCase {
    // Used as the test's printed and instantiated name.
    const char* name;
    TRect rect;
    // cornerH is not read by Draw when cornerW is negative.
    int cornerW, cornerH;  // -1: an ellipse
};

// Failure messages then show the case name instead of raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// A 40x30 surface holds every listed rect with paper around it, so drawing outside a rect would
// show.
class ShapeProperties : public CanvasTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    ShapeProperties() : CanvasTest(40, 30) {}
    // A negative cornerW selects Ellipse; otherwise RoundRect with both corner sizes.
    void Draw() {
        const ShapeCase& c = GetParam();
        if (c.cornerW < 0)
            canvas_.Ellipse(c.rect);
        else
            canvas_.RoundRect(c.rect, c.cornerW, c.cornerH);
    }
    // A pixel counts as drawn if it has either the pen or the brush colour.
    bool Drawn(int x, int y) const { return canvas_.Pixel(x, y) == kInk || canvas_.Pixel(x, y) == kFill; }
};

// Checks that nothing lands outside the rect, that the shape is symmetric about both centre lines,
// that it reaches all four sides, and that fill appears only where all four neighbours are drawn.
TEST_P(ShapeProperties, StaysInItsRectTouchesEachSideAndHasAClosedOnePixelOutline) {
    Draw();
    const TRect r = GetParam().rect;
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const TColor c = canvas_.Pixel(x, y);
            if (!r.Contains(TPoint{x, y})) {
                EXPECT_EQ(c, kPaper) << "outside at " << x << "," << y;
                continue;
            }
            // The mirror of column x is Left + Right - 1 - x; for rect {3,2,13,12}, x = 3 maps to
            // 12 and x = 7 to 8.
            EXPECT_EQ(Drawn(x, y), Drawn(r.Left + r.Right - 1 - x, y)) << "mirror across at " << x << "," << y;
            EXPECT_EQ(Drawn(x, y), Drawn(x, r.Top + r.Bottom - 1 - y)) << "mirror up at " << x << "," << y;
            // Paper pixels inside the rect only need the symmetry checks.
            if (c == kPaper) continue;
            top |= y == r.Top;
            bottom |= y == r.Bottom - 1;
            left |= x == r.Left;
            right |= x == r.Right - 1;
            // Only the four edge neighbours count; diagonal gaps do not make a pixel a border
            // pixel.
            const bool allNeighboursDrawn = Drawn(x - 1, y) && Drawn(x + 1, y) && Drawn(x, y - 1) && Drawn(x, y + 1);
            // Fill only where it is enclosed; ink only on the border.
            EXPECT_EQ(c == kFill, allNeighboursDrawn) << "at " << x << "," << y;
        }
    // Each side of the rect must be reached, so the shape is not drawn smaller than its rect.
    EXPECT_TRUE(top && bottom && left && right);
}

// Cases include a circle, wide and tall ellipses, a two-pixel-wide ellipse, odd sizes, a single
// pixel (which must be all ink), rounded and flat corners, and corners larger than the rect, which
// must still stay inside it; the lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeProperties,
    ::testing::Values(ShapeCase{"Circle10", {3, 2, 13, 12}, -1, 0}, ShapeCase{"Wide", {1, 1, 31, 9}, -1, 0},
                      ShapeCase{"TallAndNarrow", {5, 1, 7, 25}, -1, 0}, ShapeCase{"Odd", {2, 2, 13, 7}, -1, 0},
                      ShapeCase{"OnePixel", {4, 4, 5, 5}, -1, 0}, ShapeCase{"RoundCorner6", {0, 0, 20, 12}, 6, 6},
                      ShapeCase{"RoundFlatCorner", {2, 3, 35, 28}, 15, 4},
                      ShapeCase{"RoundCornerTooBig", {2, 3, 12, 9}, 50, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero corner width must draw exactly a Rectangle, and corners as large as the 10x6 rect exactly
// an Ellipse; both images are refilled white on each pass.
TEST_F(CanvasShapes, RoundRectWithoutCornersIsARectangleAndWithWholeCornersAnEllipse) {
    QImage other(image_.size(), image_.format());
    TCanvas reference(other);
    // The reference canvas gets the same pen and brush, so only the drawing call differs between
    // the two images.
    reference.Pen = canvas_.Pen;
    reference.Brush = canvas_.Brush;
    const TRect r{1, 1, 11, 7};
    for (const bool rounded : {false, true}) {
        image_.fill(Qt::white);
        other.fill(Qt::white);
        if (rounded) {
            canvas_.RoundRect(r, 10, 6);
            reference.Ellipse(r);
        } else {
            canvas_.RoundRect(r, 0, 4);
            reference.Rectangle(r);
        }
        EXPECT_EQ(image_, other) << "rounded " << rounded;
    }
}

// Ellipse given right < left and bottom < top must match the ordered rect {1,0,9,6}, so callers
// need not order the corners.
TEST_F(CanvasShapes, ReversedCornersDrawTheSameShape) {
    QImage other(image_.size(), image_.format());
    other.fill(Qt::white);
    TCanvas reference(other);
    reference.Pen = canvas_.Pen;
    reference.Brush = canvas_.Brush;
    canvas_.Ellipse(TRect{9, 6, 1, 0});
    reference.Ellipse(TRect{1, 0, 9, 6});
    EXPECT_EQ(image_, other);
}

// ---- lines -------------------------------------------------------------------

using CanvasLines = CanvasTest;

// LineTo draws from the pen up to but not including its end point, then moves the pen there; the
// diagonal from (6,4) to (3,1) sets (6,4), (5,3) and (4,2) only.
TEST_F(CanvasLines, EndPointIsLeftOutAndPenMovesThere) {
    canvas_.MoveTo(1, 1);
    canvas_.LineTo(6, 1);
    canvas_.LineTo(6, 4);
    canvas_.LineTo(3, 1);
    // The pen position must still end at (3,1) after this call.
    canvas_.LineTo(3, 1);  // no length: nothing
    EXPECT_EQ(canvas_.PenPos(), (TPoint{3, 1}));
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "............",
                                    ".######.....",
                                    "....#.#.....",
                                    ".....##.....",
                                    "......#.....",
                                    "............",
                                    "............",
                                }));
}

struct LineCase {
    // Only the segment's start and end points.
    TPoint from, to;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
}

class LineProperties : public CanvasTest, public ::testing::WithParamInterface<LineCase> {
protected:
    // 30x30 holds every listed end point.
    LineProperties() : CanvasTest(30, 30) {}
};

// Each ink pixel must lie within half a pixel of the ideal line across the longer axis, at a
// parameter t in [0,1), and exactly max(|dx|,|dy|) pixels are drawn, the start included and the
// end left out.
TEST_P(LineProperties, OnePixelPerStepAlongTheLongerAxisNearTheIdealLine) {
    const LineCase c = GetParam();
    canvas_.MoveTo(c.from.x, c.from.y);
    canvas_.LineTo(c.to.x, c.to.y);
    // For (2,2)-(27,9), dx = 25 and dy = 7, so x is the longer axis and 25 pixels are expected.
    const int dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    int count = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            if (canvas_.Pixel(x, y) != kInk) continue;
            ++count;
            // Distance from the ideal line, in units of the longer axis.
            const double t = std::abs(dx) >= std::abs(dy) ? double(x - c.from.x) / dx : double(y - c.from.y) / dy;
            // Continuing the example, the ideal y is 2 + 0.4 * 7 = 4.8, so a pixel at y 5 (off
            // 0.2) passes and one at y 4 (off -0.8) fails.
            const double off = std::abs(dx) >= std::abs(dy) ? y - (c.from.y + t * dy) : x - (c.from.x + t * dx);
            EXPECT_GE(t, 0.0) << x << "," << y;
            EXPECT_LT(t, 1.0) << x << "," << y;
            EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
        }
    EXPECT_EQ(count, steps);
    EXPECT_EQ(canvas_.Pixel(c.from.x, c.from.y), kInk);
    EXPECT_EQ(canvas_.Pixel(c.to.x, c.to.y), kPaper);
}

// Horizontal, vertical, both diagonals, and shallow and steep slopes, some in both directions,
// which catches a line that depends on its drawing direction.
INSTANTIATE_TEST_SUITE_P(Lines, LineProperties,
                         ::testing::Values(LineCase{{2, 3}, {20, 3}}, LineCase{{20, 3}, {2, 3}},
                                           LineCase{{4, 25}, {4, 2}}, LineCase{{1, 1}, {9, 9}},
                                           LineCase{{9, 1}, {1, 9}}, LineCase{{2, 2}, {27, 9}},
                                           LineCase{{27, 9}, {2, 2}}, LineCase{{5, 28}, {9, 1}},
                                           LineCase{{3, 3}, {4, 28}}));

// Both ends lie far off the 12-wide surface; the visible part of row 3 must still be fully inked.
TEST_F(CanvasLines, LinesRunOffTheSurfaceWithoutHarm) {
    canvas_.MoveTo(-5, 3);
    canvas_.LineTo(40, 3);
    EXPECT_EQ(Picture(canvas_)[3], "############");
}

// ---- images --------------------------------------------------------------------

using CanvasImages = CanvasTest;

// With transparency on, clLime pixels are skipped; without it, the second Draw copies lime as it
// is, and the 3x2 bitmap at (10,5) is cut to two columns.
TEST_F(CanvasImages, DrawLeavesOutTheTransparentColourAndClipsAtTheEdges) {
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(0, 0, kInk);
    bitmap.SetPixel(1, 0, clLime);
    bitmap.SetPixel(2, 0, kFill);
    bitmap.SetPixel(0, 1, clLime);
    bitmap.SetPixel(1, 1, kInk);
    bitmap.SetPixel(2, 1, kInk);
    canvas_.Draw(1, 1, bitmap, true, clLime);
    canvas_.Draw(10, 5, bitmap);
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "............",
                                    ".#.o........",
                                    "..##........",
                                    "............",
                                    "............",
                                    "..........#?",
                                    "..........?#",
                                }));
    // The '?' pixels are confirmed to be the copied lime, not some other colour.
    EXPECT_EQ(canvas_.Pixel(11, 5), clLime);
    EXPECT_EQ(canvas_.Pixel(10, 6), clLime);
}

// CopyRect does not scale: the copied size in each direction is the smaller of the two rects, and
// only parts of the source rect that lie on the source are copied.
TEST_F(CanvasImages, CopyRectIsUnscaledAndLimitedByBothRects) {
    QImage sourceImage(4, 3, QImage::Format_RGB32);
    // Red and blue match kInk and kFill exactly, so the copies read as '#' and 'o'.
    sourceImage.fill(Qt::red);
    sourceImage.setPixel(0, 0, qRgb(0, 0, 255));
    TCanvas source(sourceImage);
    // The 3x2 source lands at (1,1) even though the destination is 9x5.
    canvas_.CopyRect(TRect{1, 1, 10, 6}, source, TRect{0, 0, 3, 2});  // the source rect sets the size
    // The 2x1 destination takes only the source's top-left two pixels.
    canvas_.CopyRect(TRect{8, 4, 10, 5}, source, TRect{0, 0, 4, 3});  // the destination clips
    // Source column -1 is off the source, so destination column 0 stays paper and source columns
    // 0..1 land at x 1..2.
    canvas_.CopyRect(TRect{0, 5, 4, 7}, source, TRect{-1, 0, 2, 2});  // only what the source has
    EXPECT_EQ(Picture(canvas_), (std::vector<std::string>{
                                    "............",
                                    ".o##........",
                                    ".###........",
                                    "............",
                                    "........o#..",
                                    ".o#.........",
                                    ".##.........",
                                }));
}

// Copying a row onto itself one pixel to the right must use the old pixels: done in place from
// left to right, the 'o' at x 0 would spread along the whole row.
TEST_F(CanvasImages, CopyRectWithinOneSurfaceReadsBeforeItWrites) {
    canvas_.MoveTo(0, 0);
    canvas_.LineTo(4, 0);
    canvas_.SetPixel(0, 0, kFill);
    canvas_.CopyRect(TRect{1, 0, 12, 1}, canvas_, TRect{0, 0, 11, 1});
    EXPECT_EQ(Picture(canvas_)[0], "oo###.......");
}

// ---- text ----------------------------------------------------------------------

class CanvasText : public CanvasTest {
protected:
    // Transparent by default, so text changes only its glyph pixels and tests can set bkOpaque
    // where needed.
    CanvasText() : CanvasTest(220, 40) { canvas_.BackgroundMode = TBackgroundMode::bkTransparent; }

    // A fresh surface with what draw puts on it, in the fixture's font and colours.
    template <typename Draw>
    QImage Render(Draw draw) {
        // Each render starts from the same white surface, so renders can be compared image to
        // image.
        image_.fill(Qt::white);
        draw(canvas_);
        // image_ is reused by the next render, so the result is copied out.
        return image_.copy();
    }
    QImage RenderText(const std::string& text, TRect rect, unsigned flags) {
        return Render([&](TCanvas& c) { c.DrawText(text, rect, flags); });
    }
    QImage RenderOut(std::vector<std::pair<TPoint, std::string>> pieces) {
        return Render([&](TCanvas& c) {
            for (const auto& [at, text] : pieces) c.TextOut(at.x, at.y, text);
        });
    }
    // Unites the 1x1 rects of pure red pixels; an image without ink gives an empty QRect.
    static QRect InkBounds(const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0)) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
};

TEST_F(CanvasText, EveryTextPixelHasTheFontColour) {
    // Plain, bold and italic with underline are all checked.
    for (const TFontStyles style : {TFontStyles(0), fsBold, TFontStyles(fsItalic | fsUnderline)}) {
        canvas_.Font.Style = style;
        const QImage drawn = RenderOut({{{2, 2}, "Add Rectangle"}});
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y);
                // Every pixel must be pure red or white, so glyph edges are not blended with the
                // paper; ASSERT stops at the first mixed pixel instead of reporting thousands.
                ASSERT_TRUE(p == qRgb(255, 0, 0) || p == qRgb(255, 255, 255)) << "style " << int(style);
                ink += p == qRgb(255, 0, 0);
            }
        // More than 30 red pixels shows text was actually drawn.
        EXPECT_GT(ink, 30) << "style " << int(style);
    }
}

TEST_F(CanvasText, OpaqueBackgroundFillsExactlyTheTextCellTransparentNothing) {
    const std::string text = "Add Circle";
    // The cell is measured with the same font before drawing, at the point given to TextOut.
    const QRect cell(7, 4, canvas_.TextWidth(text), canvas_.TextHeight(text));
    canvas_.BackgroundMode = TBackgroundMode::bkOpaque;
    const QImage opaque = RenderOut({{{7, 4}, text}});
    canvas_.BackgroundMode = TBackgroundMode::bkTransparent;
    const QImage transparent = RenderOut({{{7, 4}, text}});
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            const bool ink = transparent.pixel(x, y) == qRgb(255, 0, 0);
            EXPECT_TRUE(ink || transparent.pixel(x, y) == qRgb(255, 255, 255)) << x << "," << y;
            // Expected opaque pixel: red where the transparent render has ink, blue elsewhere
            // inside the cell, white outside it.
            const QRgb expected = ink ? qRgb(255, 0, 0) : cell.contains(x, y) ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
            EXPECT_EQ(opaque.pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(CanvasText, TextWidthAndHeightAreTheDrawnExtent) {
    // The '&' strings go through TextOut too, where they have no special meaning.
    for (const std::string text : {"Add Circle", "Add &Rectangle", "W", "iiii", "&Close"}) {
        const QRect ink = InkBounds(RenderOut({{{5, 3}, text}}));
        const int width = canvas_.TextWidth(text);
        // Ink must start at or after x 5 and end before 5 + width.
        EXPECT_GE(ink.left(), 5) << text;
        EXPECT_LT(ink.right(), 5 + width) << text;
        EXPECT_GE(ink.right(), 5 + width - 3) << text;  // only the last glyph's side bearing is left
        // Ink must lie between the text's top and top plus TextHeight.
        EXPECT_GE(ink.top(), 3) << text;
        EXPECT_LT(ink.bottom(), 3 + canvas_.TextHeight(text)) << text;
    }
    // TextOut shows "&" as it is, and the width counts it.
    EXPECT_GT(canvas_.TextWidth("a&b"), canvas_.TextWidth("ab"));
}

// A line is rasterised once and then placed: drawn again elsewhere it shows
// the same pixels moved, and clipped it shows them cut, whichever came first.
TEST_F(CanvasText, ALineDrawnAgainIsTheSamePixelsMovedOrCut) {
    // Every pixel of from that still lands on to after the shift must match, and the ink bounds
    // must move by exactly the shift, so no ink appears or goes missing.
    const auto sameMoved = [](const QImage& from, const QImage& to, QPoint by) {
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                if (to.rect().contains(QPoint(x, y) + by) && to.pixel(QPoint(x, y) + by) != from.pixel(x, y))
                    return false;
        return InkBounds(to) == InkBounds(from).translated(by);
    };
    // Cut first (at its top and right), so that what is kept must be the whole
    // line rather than the part shown.
    const std::string text = "Item 7 of the long menu";
    // The 40-column rect is far narrower than the line, so the clipped render is taken before the
    // whole line is ever drawn.
    const QImage cut = RenderText(text, TRect{3, 10, 43, 30}, DT_SINGLELINE);
    const QImage whole = RenderOut({{{3, 8}, text}});
    const QImage moved = RenderOut({{{14, 15}, text}});
    // A whole line over 100 pixels wide shows that the clipped render could not have stood in for
    // it.
    ASSERT_GT(InkBounds(whole).width(), 100) << "the whole line was not drawn";
    // Moving from (3,8) to (14,15) is a shift of (11,7).
    EXPECT_TRUE(sameMoved(whole, moved, QPoint(11, 7)));
    // The cell of DrawText starts at the rect's top: 2 rows below TextOut's.
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            // Inside the DrawText rect the cut render must equal the whole line shifted down 2
            // rows; outside it, white. ASSERT stops at the first mismatch.
            const bool shown = x >= 3 && x < 43 && y >= 10 && y < 30;
            const QRgb expected = shown && y >= 2 ? whole.pixel(x, y - 2) : qRgb(255, 255, 255);
            ASSERT_EQ(cut.pixel(x, y), expected) << x << "," << y;
        }
}

struct MarkerCase {
    // The caption with its '&' markers.
    const char* marked;
    // The text drawn with DT_NOPREFIX as the reference image.
    const char* shown;
    const char* beforeUnderlined;  // nullptr: nothing underlined
};

// Failure messages show the quoted marked caption.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << '"' << c.marked << '"'; }

class AccessMarkers : public CanvasText, public ::testing::WithParamInterface<MarkerCase> {};

// Pixels where the marked and plain renders differ must all be red, lie under the underlined
// character's advance, sit below the letters' tops and inside the text cell, and form unbroken
// rows.
TEST_P(AccessMarkers, MarkerIsHiddenAndTheNextCharacterUnderlined) {
    const MarkerCase c = GetParam();
    const TRect rect{4, 4, 200, 30};
    const QImage marked = RenderText(c.marked, rect, DT_LEFT | DT_SINGLELINE);
    const QImage plain = RenderText(c.shown, rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // A case without an underline must render identical to its plain text.
    if (!c.beforeUnderlined) {
        EXPECT_EQ(marked, plain);
        return;
    }
    const std::string before = c.beforeUnderlined;
    // upToMarked is the shown text up to and including the underlined character: "Add " plus 'R'
    // gives "Add R".
    const std::string upToMarked = std::string(c.shown).substr(0, before.size() + 1);
    // The underline spans from the width of the text before the character to the width including
    // it; for "&Close" the text before is empty, so it starts at the rect's left.
    const int left = rect.Left + canvas_.TextWidth(before), right = rect.Left + canvas_.TextWidth(upToMarked);
    std::set<int> underlineRows;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            // Glyph pixels are the same in both renders; only underline pixels differ.
            if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
            EXPECT_EQ(marked.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
            EXPECT_GE(x, left) << "row " << y;
            EXPECT_LT(x, right) << "row " << y;
            underlineRows.insert(y);
        }
    ASSERT_FALSE(underlineRows.empty());
    for (const int y : underlineRows) {
        // More than 4 rows below the topmost ink keeps an underline from being mistaken for a
        // change at the top of the letters.
        EXPECT_GT(y, InkBounds(plain).top() + 4) << "below the letters' tops";
        EXPECT_LT(y, rect.Top + canvas_.TextHeight(c.shown));
        // Every column of the character's advance must be red in each underline row.
        for (int x = left; x < right; ++x) EXPECT_EQ(marked.pixel(x, y), qRgb(255, 0, 0)) << x << "," << y;
    }
}

// Cases: a marker before a letter, at the start, "&&" drawn as a literal '&' either before an
// underlined letter or alone, a trailing '&' dropped, and a caption without markers.
INSTANTIATE_TEST_SUITE_P(Captions, AccessMarkers,
                         ::testing::Values(MarkerCase{"Add &Rectangle", "Add Rectangle", "Add "},
                                           MarkerCase{"&Close", "Close", ""},
                                           MarkerCase{"Add &Ellipse", "Add Ellipse", "Add "},
                                           MarkerCase{"&&&W", "&W", "&"}, MarkerCase{"A&&B", "A&B", nullptr},
                                           MarkerCase{"Close&", "Close", nullptr},
                                           MarkerCase{"Add Circle", "Add Circle", nullptr}));

TEST_F(CanvasText, TabsStopEveryEightAverageCharactersFromTheTextStart) {
    // In a monospace face the width of "1" is the width of every character.
    canvas_.Font.Name = "DejaVu Sans Mono";  // every character is an average one
    const TRect rect{6, 2, 215, 30};
    const unsigned flags = DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX;
    // b is the left side bearing of 'B': where its ink starts when drawn at x 0.
    const int b = InkBounds(RenderOut({{{0, 2}, "B"}})).left();
    // The stop is where the 'B' after a single tab starts, less its bearing and the rect's left,
    // giving the tab width measured from the text's start.
    const int stop = InkBounds(RenderText("\tB", rect, flags)).left() - b - rect.Left;
    // A tab stop is 8 character widths.
    EXPECT_EQ(stop, 8 * canvas_.TextWidth("1"));
    EXPECT_EQ(RenderText("A\tB", rect, flags), RenderOut({{{6, 2}, "A"}, {{6 + stop, 2}, "B"}}));
    // "WWW" ends before the first stop, so B lands on the first stop.
    EXPECT_EQ(RenderText("WWW\tB", rect, flags), RenderOut({{{6, 2}, "WWW"}, {{6 + stop, 2}, "B"}}));
    // Two tabs place B two stops in.
    EXPECT_EQ(RenderText("A\t\tB", rect, flags), RenderOut({{{6, 2}, "A"}, {{6 + 2 * stop, 2}, "B"}}));
}

TEST_F(CanvasText, AlignmentPlacesTheTextCell) {
    const std::string text = "Add Circle";
    const TRect rect{10, 5, 200, 35};
    // w and h are the cell size; the rect is 190 wide and 30 tall.
    const int w = canvas_.TextWidth(text), h = canvas_.TextHeight(text);
    const struct {
        unsigned flags;
        TPoint at;
    } cases[] = {
        {DT_LEFT, {10, 5}},
        {DT_RIGHT, {200 - w, 5}},
        {DT_CENTER, {10 + (190 - w) / 2, 5}},
        {DT_VCENTER | DT_SINGLELINE, {10, 5 + (30 - h) / 2}},
        {DT_RIGHT | DT_VCENTER | DT_SINGLELINE, {200 - w, 5 + (30 - h) / 2}},
        {DT_VCENTER, {10, 5}},  // centring needs a single line
        {DT_RIGHT | DT_RTLREADING, {200 - w, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderText(text, rect, c.flags), RenderOut({{c.at, text}})) << "flags " << c.flags;
}

TEST_F(CanvasText, LinesBreakWithoutSingleLine) {
    const int h = canvas_.TextHeight("A");
    // The second line starts one TextHeight below the first, measured with "A", since the cell
    // height is the font's, not the text's.
    EXPECT_EQ(RenderText("Add\r\nCircle", TRect{3, 1, 200, 40}, DT_LEFT),
              RenderOut({{{3, 1}, "Add"}, {{3, 1 + h}, "Circle"}}));
}

TEST_F(CanvasText, DrawTextStaysInsideItsRect) {
    const std::string text = "Add &Rectangle";
    const QImage whole = RenderText(text, TRect{4, 4, 200, 30}, DT_LEFT);
    // The clip keeps 26x8 pixels, cutting letters across and leaving out the underline below row
    // 11.
    const TRect narrow{4, 4, 30, 12};  // cuts letters across and the underline below
    const QRect inside(4, 4, 26, 8);
    const QImage cut = RenderText(text, narrow, DT_LEFT);
    canvas_.BackgroundMode = TBackgroundMode::bkOpaque;
    const QImage cutOpaque = RenderText(text, narrow, DT_LEFT);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const bool in = inside.contains(x, y);
            // Inside the clip the pixels equal the uncut render; outside they stay white.
            EXPECT_EQ(cut.pixel(x, y), in ? whole.pixel(x, y) : qRgb(255, 255, 255)) << x << "," << y;
            // With bkOpaque, glyph pixels are red and the rest of the clip is blue; the background
            // also stops at the rect.
            const QRgb opaque = whole.pixel(x, y) == qRgb(255, 0, 0) ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
            EXPECT_EQ(cutOpaque.pixel(x, y), in ? opaque : qRgb(255, 255, 255)) << x << "," << y;
        }
}

// ---- fonts ---------------------------------------------------------------------

using CanvasFonts = CanvasTest;

TEST_F(CanvasFonts, NegativeHeightIsTheCharacterHeightPositiveTheCell) {
    // This face's cell is taller than its characters, so the two readings differ.
    canvas_.Font.Name = "DejaVu Sans";
    // For each size, a positive Height gives a cell between height - 2 and height, and a negative
    // one a cell taller than height.
    for (const int height : {11, 13, 16, 24}) {
        canvas_.Font.Height = height;
        const int cell = canvas_.TextHeight("W");
        EXPECT_LE(cell, height);
        EXPECT_GE(cell, height - 2);
        canvas_.Font.Height = -height;
        EXPECT_GT(canvas_.TextHeight("W"), height);
    }
}

TEST_F(CanvasFonts, BundledTahomaIsFoundByName) {
    // Skipped where that font file is absent; otherwise both the regular and the bold face must
    // resolve to the Tahoma family.
    if (!QFile::exists("/usr/share/wine/fonts/tahoma.ttf")) GTEST_SKIP() << "no bundled Tahoma here";
    EXPECT_EQ(QFontInfo(QFont("Tahoma")).family(), "Tahoma");
    QFont bold("Tahoma");
    bold.setBold(true);
    EXPECT_EQ(QFontInfo(bold).family(), "Tahoma");
}

// GetSystemMenuFont must set the name, a negative (character) height and a style without
// strike-out, and leave the colour and charset as they were.
TEST_F(CanvasFonts, SystemMenuFontSetsNameHeightAndStyleOnly) {
    TFont font;
    font.Color = kInk;
    font.Charset = 2;
    font.Style = fsStrikeOut;
    ASSERT_TRUE(GetSystemMenuFont(font));
    EXPECT_FALSE(font.Name.empty());
    EXPECT_LT(font.Height, 0);
    EXPECT_EQ(font.Style & fsStrikeOut, 0);
    EXPECT_EQ(font.Color, kInk);
    EXPECT_EQ(font.Charset, 2);
}

struct FormatCase {
    QImage::Format format;
    // The bit depth BitsPerPixel must report for this format.
    int bits;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.bits << " bits"; }

class CanvasFormats : public ::testing::TestWithParam<FormatCase> {};

// For each format, checks BitsPerPixel, then draws a rectangle and a full-width line and expects
// the exact picture.
TEST_P(CanvasFormats, BitsPerPixelFollowsTheSurfaceAndDrawingWorksOnIt) {
    QImage image(8, 6, GetParam().format);
    // Indexed formats get white, red and blue entries, so kPaper, kInk and kFill each have an
    // exact entry.
    if (image.depth() <= 8) image.setColorTable({qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)});
    // fill(0) is index 0 (white) in indexed formats and black otherwise; the FillRect below makes
    // every format start white.
    image.fill(0);
    TCanvas canvas(image);
    EXPECT_EQ(canvas.BitsPerPixel(), GetParam().bits);
    // With one bit, red and blue could not both be held, so only the depth is checked.
    if (GetParam().bits == 1) return;  // two colours cannot hold ink and fill apart
    canvas.Brush.Color = kPaper;
    canvas.FillRect(TRect{0, 0, 8, 6});
    canvas.Pen.Color = kInk;
    canvas.Brush.Color = kFill;
    canvas.Rectangle(TRect{1, 1, 6, 5});
    canvas.MoveTo(0, 5);
    // The end point lies past the surface, so row 5 is inked from x 0 to 7.
    canvas.LineTo(8, 5);
    EXPECT_EQ(Picture(canvas), (std::vector<std::string>{
                                   "........",
                                   ".#####..",
                                   ".#ooo#..",
                                   ".#ooo#..",
                                   ".#####..",
                                   "########",
                               }));
}

// RGB555 reports 15 bits and RGB16 16 bits, although both store two bytes per pixel.
INSTANTIATE_TEST_SUITE_P(Surfaces, CanvasFormats,
                         ::testing::Values(FormatCase{QImage::Format_RGB32, 32}, FormatCase{QImage::Format_ARGB32, 32},
                                           FormatCase{QImage::Format_RGB888, 24}, FormatCase{QImage::Format_RGB16, 16},
                                           FormatCase{QImage::Format_RGB555, 15},
                                           FormatCase{QImage::Format_Indexed8, 8}, FormatCase{QImage::Format_Mono, 1}));

}  // namespace
}  // namespace veilix

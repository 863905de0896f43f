// Text on the canvas. A line's glyphs are rasterised into a mask, kept with
// the font where the line's pixels move with it whole, and set in the font
// colour. The designed font is drawn without smoothing, so every
// text pixel has exactly that colour whatever the surface's format; a font
// standing in for it is smoothed where the surface allows.
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/device_pixels.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/canvas_pixels.h"
#include "platform/graphics/font_cache.h"

namespace veilix {

namespace {
// A line as shown: access-letter markers taken out, and the positions of the
// characters they underline.
struct ShownLine {
    QString text;
    std::vector<int> underlined;
};

ShownLine StripAccessMarkers(const QString& line) {
    ShownLine shown;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != u'&') {
            shown.text += line[i];
            continue;
        }
        if (++i == line.size()) break;  // a final lone "&" shows nothing
        if (line[i] != u'&') shown.underlined.push_back(int(shown.text.size()));
        shown.text += line[i];
    }
    return shown;
}

// A piece of a line between tabs, at its offset from the line's start.
struct Run {
    int start;  // in the shown text
    QString text;
    int x;
};

struct LaidLine {
    std::vector<Run> runs;
    int width = 0;
};

// The text's advance, shaped once per font and text.
int Advance(const CachedFont& font, const QString& text) {
    QHash<QString, int>& advances = font.text.advances;
    if (const auto found = advances.constFind(text); found != advances.cend()) return *found;
    if (advances.size() >= TextCache::kMostAdvances) advances.clear();
    const int advance = font.metrics.horizontalAdvance(text);
    advances.insert(text, advance);
    return advance;
}

LaidLine Lay(const QString& text, const CachedFont& font, bool expandTabs) {
    LaidLine laid;
    if (!expandTabs) {
        laid.runs.push_back(Run{0, text, 0});
        laid.width = Advance(font, text);
        return laid;
    }
    int start = 0, x = 0;
    for (;;) {
        const int tab = int(text.indexOf(u'\t', start));
        const QString piece = text.mid(start, tab < 0 ? -1 : tab - start);
        laid.runs.push_back(Run{start, piece, x});
        x += Advance(font, piece);
        if (tab < 0) break;
        x = (x / font.tabWidth + 1) * font.tabWidth;
        start = tab + 1;
    }
    laid.width = x;
    return laid;
}

int CharacterLength(const QString& text, int index) {
    return index + 1 < text.size() && text[index].isHighSurrogate() ? 2 : 1;
}

// Blends colour over the surface by the glyphs' coverage in the mask.
void BlendCovered(QImage& surface, QImage& mask, QPoint origin, QRgb colour) {
    {
        QPainter tint(&mask);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), QColor::fromRgb(colour));
    }
    // A view of the same pixels without the surface's device pixel ratio:
    // the mask is already at the device's resolution.
    QImage device(surface.bits(), surface.width(), surface.height(), surface.bytesPerLine(), surface.format());
    QPainter painter(&device);
    painter.drawImage(origin, mask);
}

// Glyphs may overhang their cell a little (italics, side bearings).
int CellMargin(const CachedFont& font) { return font.metrics.height() / 2 + 1; }

// The glyphs' coverage of the device area, white in the alpha, for a line
// whose cell has its top-left at origin (logical).
QImage GlyphMask(const LaidLine& line, const CachedFont& font, bool rightToLeft, bool smooth, qreal ratio,
                 const QRect& area, QPoint origin) {
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setFont(font.font);
    painter.setPen(Qt::white);
    painter.translate(-area.topLeft());
    if (ratio != 1.0) painter.scale(ratio, ratio);
    const int baseline = origin.y() + font.metrics.ascent();
    for (const Run& run : line.runs)
        if (!run.text.isEmpty()) painter.drawText(QPoint(origin.x() + run.x, baseline), run.text);
    return mask;
}

// A smooth font keeps its mask, to blend; a crisp one the runs of its pixels
// that are more than half covered, each set exactly in the text's colour.
void KeepCoverage(LineCoverage& coverage, QImage mask, bool smooth) {
    if (smooth) {
        coverage.mask = std::move(mask);
        return;
    }
    coverage.runs.resize(std::size_t(mask.height()));
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        const auto set = [in](int x) { return qAlpha(in[x]) >= 128; };
        for (int x = 0; x < mask.width();) {
            if (!set(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && set(x)) ++x;
            coverage.runs[std::size_t(y)].emplace_back(start, x);
        }
    }
}

// Rasterises the line's glyphs with its cell's top-left at the device origin
// 0, 0, the cell's margin around it. On a scaled surface the glyphs are
// rasterised at the device's resolution, laid out as at the logical size.
LineCoverage Rasterise(const LaidLine& line, const CachedFont& font, bool rightToLeft, bool smooth, qreal ratio) {
    const int margin = CellMargin(font);
    const QRect cell(QPoint(0, 0), QSize(line.width, font.metrics.height()));
    LineCoverage coverage;
    coverage.area = DeviceRect(cell.adjusted(-margin, -margin, margin, margin), ratio);
    QImage mask = GlyphMask(line, font, rightToLeft, smooth, ratio, coverage.area, QPoint(0, 0));
    KeepCoverage(coverage, std::move(mask), smooth);
    return coverage;
}

const LineCoverage& CoverageOf(const LaidLine& line, const CachedFont& font, bool rightToLeft, bool smooth,
                               qreal ratio) {
    QString key = QString::number(ratio) + (rightToLeft ? u'r' : u'l') + (smooth ? u's' : u'c');
    for (const Run& run : line.runs) key += QString::number(run.x) + u'\x1f' + run.text + u'\x1e';
    QHash<QString, LineCoverage>& lines = font.text.lines;
    if (const auto found = lines.constFind(key); found != lines.cend()) return *found;
    if (lines.size() >= TextCache::kMostLines) lines.clear();
    return *lines.insert(key, Rasterise(line, font, rightToLeft, smooth, ratio));
}

// Sets or blends the covered pixels that lie inside visible (device pixels),
// the coverage placed at the device origin.
void ApplyCoverage(QImage& surface, const LineCoverage& coverage, QPoint deviceOrigin, const QRect& visible,
                   QRgb colour) {
    const QRect placed = coverage.area.translated(deviceOrigin);
    if (!coverage.mask.isNull()) {
        QImage part = coverage.mask.copy(visible.translated(-placed.topLeft()));
        BlendCovered(surface, part, visible.topLeft(), colour);
        return;
    }
    PixelWriter writer(surface);
    writer.SetColor(colour);
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (const auto& [x0, x1] : coverage.runs[std::size_t(y - placed.top())]) {
            const int left = std::max(placed.left() + x0, visible.left());
            const int right = std::min(placed.left() + x1, visible.right() + 1);
            if (left < right) writer.DeviceSpan(y, left, right);
        }
}

// Sets the glyphs of a line whose cell has its top-left at origin, in colour,
// only inside clip. On a scaled surface the glyphs are rasterised at the
// device's resolution, laid out as at the logical size. A smooth font is
// blended where the surface's pixels are whole colours; elsewhere, and for a
// crisp font, a glyph's pixels are set or left.
void PaintGlyphs(QImage& surface, const LaidLine& line, QPoint origin, const CachedFont& font, bool rightToLeft,
                 QRgb colour, const QRect& clip) {
    if (line.width <= 0) return;
    const qreal ratio = surface.devicePixelRatio();
    const bool smooth = font.smooth && IsWideFormat(surface.format());
    if (ratio == std::floor(ratio)) {
        // At whole ratios a line's pixels move with it whole: its coverage is
        // rasterised once and placed wherever the line is drawn.
        const int scale = int(ratio);
        const LineCoverage& coverage = CoverageOf(line, font, rightToLeft, smooth, ratio);
        const QPoint deviceOrigin = origin * scale;
        const QRect visible =
            coverage.area.translated(deviceOrigin) & DeviceRect(clip & LogicalRect(surface), ratio) & surface.rect();
        if (!visible.isEmpty()) ApplyCoverage(surface, coverage, deviceOrigin, visible, colour);
        return;
    }
    const int margin = CellMargin(font);
    const QRect cell(origin, QSize(line.width, font.metrics.height()));
    const QRect area =
        DeviceRect(cell.adjusted(-margin, -margin, margin, margin) & clip & LogicalRect(surface), ratio) &
        surface.rect();
    if (area.isEmpty()) return;
    LineCoverage coverage;
    coverage.area = area;
    KeepCoverage(coverage, GlyphMask(line, font, rightToLeft, smooth, ratio, area, origin), smooth);
    ApplyCoverage(surface, coverage, QPoint(0, 0), area, colour);
}

void PaintUnderlines(QImage& surface, const LaidLine& line, const std::vector<int>& underlined, QPoint origin,
                     const CachedFont& font, QRgb colour, const QRect& clip) {
    if (underlined.empty()) return;
    PixelWriter writer(surface, clip);
    writer.SetColor(colour);
    const int top = origin.y() + font.metrics.ascent() + font.metrics.underlinePos();
    const int thickness = std::max(font.metrics.lineWidth(), 1);
    for (const int index : underlined)
        for (const Run& run : line.runs) {
            const int offset = index - run.start;
            if (offset < 0 || offset >= run.text.size()) continue;
            const int left = Advance(font, run.text.left(offset));
            const int right = Advance(font, run.text.left(offset + CharacterLength(run.text, offset)));
            writer.Fill(QRect(origin.x() + run.x + left, top, right - left, thickness));
        }
}

int LineLeft(const TRect& rect, int width, unsigned flags) {
    if (flags & DT_CENTER) return rect.Left + (rect.Width() - width) / 2;
    if (flags & DT_RIGHT) return rect.Right - width;
    return rect.Left;
}

QStringList Lines(const QString& text, unsigned flags) {
    if (flags & DT_SINGLELINE) return {text};
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    return lines;
}
}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const CachedFont& font = FontFor(Font);
    const QString shown = QString::fromStdString(text);
    const LaidLine line = Lay(shown, font, false);
    const QPoint origin(x, y);
    if (BackgroundMode == TBackgroundMode::bkOpaque) {
        PixelWriter writer(target_);
        writer.SetColor(ToQRgb(Brush.Color));
        writer.Fill(QRect(origin, QSize(line.width, font.metrics.height())));
    }
    PaintGlyphs(target_, line, origin, font, false, ToQRgb(Font.Color), target_.rect());
}

void TCanvas::DrawText(const std::string& text, const TRect& rect, unsigned flags) {
    const CachedFont& font = FontFor(Font);
    const QRect clip = ToQRect(rect);
    const int height = font.metrics.height();
    const QStringList lines = Lines(QString::fromStdString(text), flags);
    int top = rect.Top;
    if ((flags & DT_SINGLELINE) && (flags & DT_VCENTER)) top += (rect.Height() - height) / 2;
    for (const QString& raw : lines) {
        const ShownLine shown = (flags & DT_NOPREFIX) ? ShownLine{raw, {}} : StripAccessMarkers(raw);
        const LaidLine line = Lay(shown.text, font, (flags & DT_EXPANDTABS) != 0);
        const QPoint origin(LineLeft(rect, line.width, flags), top);
        if (BackgroundMode == TBackgroundMode::bkOpaque) {
            PixelWriter writer(target_, clip);
            writer.SetColor(ToQRgb(Brush.Color));
            writer.Fill(QRect(origin, QSize(line.width, height)));
        }
        const QRgb colour = ToQRgb(Font.Color);
        PaintGlyphs(target_, line, origin, font, (flags & DT_RTLREADING) != 0, colour, clip);
        PaintUnderlines(target_, line, shown.underlined, origin, font, colour, clip);
        top += height;
    }
}

int TCanvas::TextWidth(const std::string& text) const { return Advance(FontFor(Font), QString::fromStdString(text)); }

int TCanvas::TextHeight(const std::string&) const { return FontFor(Font).metrics.height(); }

}  // namespace veilix

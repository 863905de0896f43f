/*
 * Measures and paints the plain look of menu items, plus the menu's background and border band.
 * PlainItemSize and PaintPlainItem lay an item out with the same column constants, so a caption
 * painted into the size it was measured for fits. ItemFont bolds the default item in both places,
 * so its measured width matches its bold drawing. Every colour goes through ColorToRGB, so system
 * colour constants become concrete RGB before Qt sees them.
 */
#include "platform/menus/plain_menu_look.h"

#include <QFontMetrics>
#include <QPolygon>

#include <string>

#include "platform/core/colors.h"
#include "platform/core/device_pixels.h"
#include "platform/menus/menu.h"

namespace veilix {

namespace {
// Left column holding the check mark or radio dot; the caption starts right after it.
constexpr int kCheckColumn = 20;
// Right room for the sub-menu arrow, whose tip ends 6 pixels from the item's right edge (right -
// 16 + 6 + 4).
constexpr int kArrowRoom = 16;
constexpr int kShortcutGap = 16;
// Added to the font's line height: a 13-pixel font gives a 19-pixel item.
constexpr int kVerticalPadding = 6;
constexpr int kSeparatorHeight = 8;

constexpr TColor clMenu = 0xFF000004;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clGrayText = 0xFF000011;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor kBorderColor = clBtnFace;

QColor ToQColor(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

QFont ItemFont(const TMenuItem& item, const QFont& font) {
    QFont result = font;
    if (item.Default) result.setBold(true);
    return result;
}

void PaintSeparator(QPainter& painter, const QRect& rect) {
    // One above the middle, so the shadow line and the highlight line below it straddle the
    // centre: top 40, height 8 gives lines at 43 and 44.
    const int y = rect.top() + rect.height() / 2 - 1;
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawLine(rect.left() + 1, y, rect.right() - 1, y);
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawLine(rect.left() + 1, y + 1, rect.right() - 1, y + 1);
}

void PaintCheck(QPainter& painter, const TMenuItem& item, const QRect& rect, const QColor& colour) {
    // Check and dot are centred in the check column, not in the whole item.
    const QPoint centre(rect.left() + kCheckColumn / 2, rect.top() + rect.height() / 2);
    painter.setPen(colour);
    if (item.RadioItem) {
        painter.setBrush(colour);
        painter.drawEllipse(QRect(centre.x() - 3, centre.y() - 3, 6, 6));
        painter.setBrush(Qt::NoBrush);
        return;
    }
    // A tick two pixels thick: down to the right, then up to the right.
    for (int dy = 0; dy < 2; ++dy)
        painter.drawPolyline(
            QPolygon({centre + QPoint(-3, dy - 1), centre + QPoint(-1, dy + 1), centre + QPoint(3, dy - 3)}));
}

void PaintArrow(QPainter& painter, const QRect& rect, const QColor& colour) {
    const int x = rect.right() - kArrowRoom + 6;
    const int y = rect.top() + rect.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4)}));
    painter.setBrush(Qt::NoBrush);
}
}  // namespace

// Example: "&File" gives "File", "A&&B" gives "A&B", and a trailing lone "&" is dropped.
QString ShownCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i >= text.size()) break;
        shown += text[i];
    }
    return shown;
}

QSize PlainItemSize(const TMenuItem& item, const QFont& font) {
    if (item.IsLine()) return QSize(kCheckColumn + kArrowRoom, kSeparatorHeight);
    const QFontMetrics metrics(ItemFont(item, font));
    // Measured without the ampersands, as TextShowMnemonic draws the caption, so the width matches
    // the painted text.
    int width = kCheckColumn + metrics.horizontalAdvance(ShownCaption(item.Caption)) + kArrowRoom;
    const std::string shortcut = ShortCutToText(item.ShortCut);
    if (!shortcut.empty()) width += kShortcutGap + metrics.horizontalAdvance(QString::fromStdString(shortcut));
    return QSize(width, metrics.height() + kVerticalPadding);
}

void PaintPlainItem(QPainter& painter, const TMenuItem& item, const QRect& rect, bool selected, const QFont& font) {
    // Separators never show the highlight, even when selected.
    const bool highlighted = selected && !item.IsLine();
    painter.fillRect(rect, ToQColor(highlighted ? clHighlight : clMenu));
    if (item.IsLine()) {
        PaintSeparator(painter, rect);
        return;
    }
    // Disabled wins over highlighted: a selected disabled item stays grey.
    const QColor ink = ToQColor(!item.Enabled ? clGrayText : highlighted ? clHighlightText : clMenuText);
    if (item.Checked) PaintCheck(painter, item, rect, ink);
    painter.setFont(ItemFont(item, font));
    painter.setPen(ink);
    // Caption and shortcut share this rect; the right-aligned shortcut therefore ends before the
    // arrow room.
    const QRect text = rect.adjusted(kCheckColumn, 0, -kArrowRoom, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                     QString::fromStdString(item.Caption));
    const std::string shortcut = ShortCutToText(item.ShortCut);
    if (!shortcut.empty()) painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight, QString::fromStdString(shortcut));
    if (item.Count() > 0) PaintArrow(painter, rect, ink);
}

void PaintPlainBackground(QImage& surface) { surface.fill(ToQColor(clMenu)); }

void PaintPlainBorder(QImage& surface) {
    QPainter painter(&surface);
    const QColor colour = ToQColor(kBorderColor);
    // In the surface's logical pixels, as the painter draws.
    const int w = LogicalRect(surface).width(), h = LogicalRect(surface).height();
    // The four bands overlap at the corners; each is kMenuBorder logical pixels thick.
    painter.fillRect(0, 0, w, kMenuBorder, colour);
    painter.fillRect(0, h - kMenuBorder, w, kMenuBorder, colour);
    painter.fillRect(0, 0, kMenuBorder, h, colour);
    painter.fillRect(w - kMenuBorder, 0, kMenuBorder, h, colour);
}

}  // namespace veilix

#include "platform/graphics/font_stand_in.h"

#include <cmath>

#include <QFontDatabase>

namespace veilix {

namespace {
const char* const kDesignedFamily = "Tahoma";
// Best first. DejaVu Sans Condensed stands to DejaVu Sans as Tahoma to its
// wider sibling: at Tahoma's line height its text is about as wide and its
// lower case as tall.
const char* const kStandIns[] = {
    "DejaVu Sans Condensed", "Liberation Sans", "Arimo", "Nimbus Sans", "FreeSans", "Noto Sans", "DejaVu Sans"};
// The free Tahoma's line per pixel of its size, as Qt measures it: 11 pixels
// at 11, 21 at 20.
constexpr double kTahomaCellPerPixel = 1.03;

bool IsDesigned(const QString& family) {
    return family.compare(QLatin1String(kDesignedFamily), Qt::CaseInsensitive) == 0;
}
}  // namespace

std::optional<QString> StandInFamily(const QString& family, const QStringList& available) {
    if (!IsDesigned(family) || available.contains(family, Qt::CaseInsensitive)) return std::nullopt;
    for (const char* standIn : kStandIns)
        if (available.contains(QLatin1String(standIn), Qt::CaseInsensitive)) return QString::fromLatin1(standIn);
    return std::nullopt;
}

std::optional<QString> StandInFamily(const QString& family) {
    // Listing the families costs a font scan: only for the designed one.
    if (!IsDesigned(family)) return std::nullopt;
    return StandInFamily(family, QFontDatabase::families());
}

int TahomaCellHeight(int pixelSize) { return int(std::lround(pixelSize * kTahomaCellPerPixel)); }

}  // namespace veilix

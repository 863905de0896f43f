#pragma once
// A face to draw with where Tahoma, which the menus are designed in, is not
// on offer, and the size that keeps the menus at their designed size.
#include <optional>

#include <QString>
#include <QStringList>

namespace veilix {

// The closest face among the available families to stand in for Tahoma:
// first a condensed humanist sans like Tahoma itself, then faces of similar
// widths. None when Tahoma is there, when another family is asked for, or
// when no listed face is on offer (the font system's own substitute stays).
std::optional<QString> StandInFamily(const QString& family, const QStringList& available);
// The same against the families Qt offers now. Needs Qt's application object.
std::optional<QString> StandInFamily(const QString& family);

// The height of Tahoma's line (ascent plus descent) at this pixel size: a
// stand-in is sized to take the same.
int TahomaCellHeight(int pixelSize);

}  // namespace veilix

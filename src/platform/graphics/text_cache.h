#pragma once
// What a font has measured and drawn before. Menus show the same few lines at
// every opening: each is shaped and rasterised once, not at every paint.
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

namespace veilix {

// The pixels a line's glyphs cover, rasterised once with the line's device
// origin at 0, 0.
struct LineCoverage {
    QRect area;   // where the coverage lies, in device pixels from the line's device origin
    QImage mask;  // smooth fonts: the coverage in its alpha
    // Crisp fonts: per row of area, the runs [x0, x1) of pixels set.
    std::vector<std::vector<std::pair<int, int>>> runs;
};

struct TextCache {
    QHash<QString, int> advances;
    QHash<QString, LineCoverage> lines;

    // Beyond these, something draws ever-new text: start afresh.
    static constexpr qsizetype kMostAdvances = 2048;
    static constexpr qsizetype kMostLines = 256;
};

}  // namespace veilix

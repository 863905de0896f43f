/*
 * Table tests for StandInFamily, which names a substitute font family only when Tahoma is asked
 * for and missing, and for TahomaCellHeight, the line height a Tahoma size gets.
 */
#include "platform/graphics/font_stand_in.h"

#include <gtest/gtest.h>

#include <optional>

namespace veilix {
namespace {

struct StandInCase {
    const char* asked;
    QStringList available;
    std::optional<QString> expected;
};

TEST(FontStandIn, ClosestFaceOnlyWhereTahomaIsMissing) {
    const StandInCase cases[] = {
        {"Tahoma", {"DejaVu Sans", "Tahoma", "DejaVu Sans Condensed"}, std::nullopt},
        {"tahoma", {"TAHOMA"}, std::nullopt},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans", "DejaVu Sans Condensed"}, "DejaVu Sans Condensed"},
        {"Tahoma", {"DejaVu Sans", "Arimo", "Liberation Sans"}, "Liberation Sans"},
        {"TAHOMA", {"dejavu sans"}, "DejaVu Sans"},
        {"Tahoma", {"Comic Neue"}, std::nullopt},
        {"Tahoma", {}, std::nullopt},
        {"Verdana", {"DejaVu Sans Condensed"}, std::nullopt},
    };
    for (const StandInCase& c : cases)
        EXPECT_EQ(StandInFamily(QString::fromLatin1(c.asked), c.available), c.expected)
            << c.asked << " among " << c.available.join(", ").toStdString();
}

TEST(FontStandIn, TakesTahomasLineHeight) {
    // As the free Tahoma measures under Qt: 8 at 8, 11 at 11, 21 at 20.
    EXPECT_EQ(TahomaCellHeight(8), 8);
    EXPECT_EQ(TahomaCellHeight(11), 11);
    EXPECT_EQ(TahomaCellHeight(20), 21);
}

}  // namespace
}  // namespace veilix

// On a desktop of several monitors the failure's box opens on the monitor of
// the active window, wholly on it, whichever monitor the pointer is on. These
// run on an offscreen desktop of three monitors of different sizes, the middle
// one lower than the others (tests/gui/three_monitors.json, set for them by
// tests/CMakeLists.txt): left 0,0 1280x1024, middle 1280,200 1920x1080, right
// 3200,0 1024x768.
#include <QScreen>

#include <ostream>
#include <string>

#include "platform/core/exception.h"
#include "stencil_gui.h"

namespace veilix::gui {
namespace {

constexpr int kMonitors = 3;

struct MonitorCase {
    const char* name;
    QPoint sheetAt;
    QPoint pointerOnSheet;  // where the failing pointer move goes
    const char* monitor;    // where the sheet mostly lies
};
void PrintTo(const MonitorCase& c, std::ostream* out) { *out << c.name; }

// The real box, not the tests' recording hook: it is looked at from inside its
// own loop and then dismissed.
struct SeenBox {
    std::string screen;
    QRect frame;
    bool shown = false;
};

class MessageBoxMonitor : public StencilGui, public ::testing::WithParamInterface<MonitorCase> {
protected:
    // A failure escapes the sheet's pointer handler as the pointer moves over it.
    SeenBox ShowFailureAndLook(QPoint at) {
        SeenBox seen;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible()) return;
            seen = {box->screen()->name().toStdString(), box->frameGeometry(), true};
            box->close();
        });
        look.start(10);
        SetMessageBoxHook({});
        struct Failing {
            void Move(TComponent*, TShiftState, int, int) { throw Exception("Mémoire insuffisante"); }
        } failing;
        Form1->OnMouseMove = TMouseMoveEvent(&failing, &Failing::Move);
        pointer.MoveTo(at);
        Form1->OnMouseMove = {};
        return seen;
    }
};

TEST_P(MessageBoxMonitor, TheBoxOpensOnTheActiveWindowsMonitor) {
    const MonitorCase& c = GetParam();
    ASSERT_EQ(QGuiApplication::screens().size(), kMonitors) << "run with the three monitors' configuration";
    Form1->SetLeft(c.sheetAt.x());
    Form1->SetTop(c.sheetAt.y());
    Form1->NativeWidget()->activateWindow();
    ProcessEventsFor(50);
    ASSERT_EQ(QApplication::activeWindow(), Form1->NativeWidget());
    const QScreen* monitor = Form1->NativeWidget()->screen();
    ASSERT_EQ(monitor->name(), c.monitor);

    const QPoint at = OnSheet(c.pointerOnSheet.x(), c.pointerOnSheet.y());
    pointer.MoveTo(at - QPoint(1, 0));
    const SeenBox seen = ShowFailureAndLook(at);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.screen, monitor->name().toStdString());
    EXPECT_TRUE(monitor->geometry().contains(seen.frame)) << "the box at " << seen.frame.x() << "," << seen.frame.y()
                                                          << " " << seen.frame.width() << "x" << seen.frame.height();
    // The sheet is active again afterwards, where it was.
    ProcessEventsFor(20);
    EXPECT_EQ(QApplication::activeWindow(), Form1->NativeWidget());
    EXPECT_EQ(QPoint(Form1->Left(), Form1->Top()), c.sheetAt);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MessageBoxMonitor,
                         ::testing::Values(MonitorCase{"Left", {40, 30}, {400, 20}, "left"},
                                           MonitorCase{"Middle", {1320, 230}, {400, 20}, "middle"},
                                           MonitorCase{"Right", {3240, 30}, {400, 20}, "right"},
                                           // Mostly on the middle monitor, the pointer on the left one.
                                           MonitorCase{"Straddling", {1180, 260}, {40, 20}, "middle"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veilix::gui

/*
 * Tests FramePresenter, which composes a window's frame through a paint callback, picks an output
 * back end through a factory told whether the window is keyed, and hands that output shape and
 * changed-pixel regions. RecordingOutput appends each call to an OutputLog owned by the fixture,
 * and TakeCalls drains the log between steps. The paint callback colours the frame with colour_
 * and puts the key colour over opening_, so each test moves the opening or changes the colour and
 * then checks which calls follow. The tests cover sending a shape only on change or re-keying,
 * sending only changed pixels, bringing the frame up to date before an exposure, asking once for a
 * burst of invalidations, and waiting while the window is hidden.
 */
#include "platform/output/frame_presenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt_application.h"

namespace veilix {
namespace {

// The key colour that marks openings in the window; the presenter is told it in SetUp.
constexpr QRgb kKey = 0xFF00FF00;
constexpr QRgb kBlack = 0xFF000000;

// What the presenter handed its back end, in order.
struct OutputLog {
    // Empty until the factory has been called.
    std::optional<bool> chosenKeyed;  // what the choice was told
    std::vector<std::string> calls;
    // The rects from the most recent SetShape.
    std::vector<QRect> lastShape;
    // Reset by TakeCalls along with calls.
    QRegion shown;            // every ShowChanged region, together
    // Copied, since the frame it was handed keeps changing.
    QImage frameAtLastPaint;  // what Paint was handed
};

class RecordingOutput : public FrameOutput {
public:
    // log_ outlives this object because the fixture declares presenter_ after log_, so presenter_
    // and its output are destroyed first.
    explicit RecordingOutput(OutputLog& log) : log_(log) {}
    void SetShape(const FrameComposer& composer) override {
        log_.calls.push_back("shape");
        log_.lastShape = composer.ShapeRects();
    }
    void ClearShape() override { log_.calls.push_back("clear"); }
    void ShowChanged(const QImage&, const QRegion& changed) override {
        log_.calls.push_back("show");
        log_.shown += changed;
    }
    void Paint(const QImage& frame, const QRegion&) override {
        log_.calls.push_back("paint");
        log_.frameAtLastPaint = frame.copy();
    }

private:
    OutputLog& log_;
};

// A 20x10 black window with key-coloured openings the test moves.
class FramePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(20, 10);
        // The paint callback fills only the clip, and the factory records whether it was asked for
        // a keyed output.
        presenter_ = std::make_unique<FramePresenter>(
            window_,
            [this](QImage& frame, const QRect& clip) {
                // QRect's right and bottom are inclusive, hence <=.
                for (int y = clip.top(); y <= clip.bottom(); ++y)
                    for (int x = clip.left(); x <= clip.right(); ++x)
                        frame.setPixel(x, y, opening_.contains(x, y) ? kKey : colour_);
            },
            [this](QWidget&, bool keyed) {
                log_.chosenKeyed = keyed;
                return std::make_unique<RecordingOutput>(log_);
            });
        // The presenter is sized and given its key colour before any test presents a frame.
        presenter_->Resize(window_.size());
        presenter_->SetKeyColour(kKey);
    }

    // The calls since the last look, then forgets them.
    std::vector<std::string> TakeCalls() {
        // After the move, clear leaves calls as a defined empty vector for the next step.
        std::vector<std::string> calls = std::move(log_.calls);
        log_.calls.clear();
        log_.shown = QRegion();
        return calls;
    }

    // Qt's application object before the window.
    const bool qt_ = (testing::EnsureQtApplication(), true);
    QWidget window_;
    // A 4x4 opening at (2,2), inside the 20x10 window.
    QRect opening_{2, 2, 4, 4};
    QRgb colour_ = kBlack;
    OutputLog log_;
    std::unique_ptr<FramePresenter> presenter_;
};

using CallList = std::vector<std::string>;

TEST_F(FramePresenterTest, ShapeGoesOutOnlyWhenItChanges) {
    presenter_->SetKeyed(true);
    presenter_->Present();
    EXPECT_EQ(log_.chosenKeyed, true);
    EXPECT_EQ(TakeCalls(), (CallList{"shape", "show"})) << "the first frame: its shape before its pixels";
    // Four rects surround the one opening.
    EXPECT_EQ(log_.lastShape.size(), 4u) << "above, left of, right of and below the opening";

    presenter_->Present();
    // A second Present with nothing invalidated sends nothing.
    EXPECT_EQ(TakeCalls(), CallList{}) << "nothing pending, nothing sent";

    presenter_->Invalidate(QRect(0, 0, 20, 10));
    presenter_->Present();
    // Repainting the same colours produces no show call.
    EXPECT_EQ(TakeCalls(), CallList{}) << "repainted, but no pixel changed";

    colour_ = 0xFF102030;
    presenter_->Invalidate(QRect(10, 0, 5, 10));
    presenter_->Present();
    // Only the 5-column strip changed colour, and exactly it is shown.
    EXPECT_EQ(log_.shown, QRegion(10, 0, 5, 10));
    EXPECT_EQ(TakeCalls(), CallList{"show"}) << "new colours, the same shape";

    // The opening shrinks by one column, which changes the shape as well as pixels.
    opening_ = QRect(2, 2, 3, 4);
    presenter_->Invalidate(QRect(0, 0, 20, 10));
    presenter_->Present();
    // Everything but the strip was repainted in the new colour, and the
    // closed column too; nearby changes may be shown as one span.
    const QRegion changed = QRegion(0, 0, 20, 10) - QRegion(10, 0, 5, 10) - QRegion(2, 2, 3, 4);
    // The shown region must cover every changed pixel but may be larger.
    EXPECT_TRUE((changed - log_.shown).isEmpty());
    EXPECT_EQ(TakeCalls(), (CallList{"shape", "show"}));
}

TEST_F(FramePresenterTest, KeyedAgainTheShapeGoesOutThoughNoPixelChanged) {
    presenter_->SetKeyed(true);
    presenter_->Present();
    TakeCalls();

    presenter_->SetKeyed(false);
    // SetKeyed(false) clears the shape at once, before any Present.
    EXPECT_EQ(TakeCalls(), CallList{"clear"});
    presenter_->Present();
    EXPECT_EQ(TakeCalls(), CallList{}) << "unkeyed, no shape is handed on";

    presenter_->SetKeyed(true);
    presenter_->Present();
    // Re-keyed, the shape is sent again even with no changed pixel, so no show follows.
    EXPECT_EQ(TakeCalls(), CallList{"shape"});
}

TEST_F(FramePresenterTest, AnUnkeyedWindowNeverGetsAShape) {
    presenter_->Present();
    // Never keyed, the factory was told false.
    EXPECT_EQ(log_.chosenKeyed, false);
    opening_ = QRect(0, 0, 1, 1);
    presenter_->Invalidate(QRect(0, 0, 20, 10));
    presenter_->Present();
    const CallList calls = TakeCalls();
    // Even after the opening moves, no shape is sent.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "shape"), 0);
}

TEST_F(FramePresenterTest, AnExposureIsPaintedFromTheFrameBroughtUpToDate) {
    presenter_->SetKeyed(true);
    presenter_->Present();
    TakeCalls();

    colour_ = 0xFF405060;
    presenter_->Invalidate(QRect(0, 0, 20, 10));
    // Paint with a pending invalidation composes first, so the show comes before the paint.
    presenter_->Paint(QRegion(0, 0, 20, 10));
    EXPECT_EQ(TakeCalls(), (CallList{"show", "paint"}));
    // The painted frame already has the new colour.
    EXPECT_EQ(log_.frameAtLastPaint.pixel(15, 5), 0xFF405060u);
}

// Counts the update requests that reach the window.
class UpdateRequestCounter : public QObject {
public:
    int count = 0;
    // Counts update requests and returns false, so the window still receives them.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) ++count;
        return false;
    }
};

TEST_F(FramePresenterTest, ABurstOfInvalidationsAsksForOneFrame) {
    presenter_->SetKeyed(true);
    presenter_->Present();
    TakeCalls();
    UpdateRequestCounter counter;
    window_.installEventFilter(&counter);

    opening_ = QRect(3, 2, 4, 4);
    // Two identical invalidations in a row make one burst.
    presenter_->Invalidate(QRect(0, 0, 10, 10));
    presenter_->Invalidate(QRect(0, 0, 10, 10));
    // The invalidations asked for a frame, so this presents at once.
    presenter_->PresentIfRequested();
    EXPECT_EQ(TakeCalls(), (CallList{"shape", "show"})) << "asked for, so composed at once";
    presenter_->PresentIfRequested();
    EXPECT_EQ(TakeCalls(), CallList{}) << "not asked for again";

    // Posted update requests are delivered here; the burst must have posted just one.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.count, 1) << "one request for the burst";
    window_.removeEventFilter(&counter);
}

// A window that is never shown (the template holder) composes nothing on
// its update requests; what it was asked to show waits for its showing.
TEST_F(FramePresenterTest, AHiddenWindowComposesOnlyWhenShown) {
    presenter_->Present();
    TakeCalls();

    colour_ = 0xFF405060;
    presenter_->Invalidate(QRect(0, 0, 20, 10));
    // The window is not shown, so nothing is composed and the frame keeps its old colour.
    presenter_->UpdateRequested();
    EXPECT_EQ(TakeCalls(), CallList{}) << "hidden: nothing composed or sent";
    EXPECT_EQ(presenter_->Composer().Frame().pixel(15, 5), kBlack);

    window_.show();
    // Once shown, the pending invalidation is composed and its change is shown.
    presenter_->UpdateRequested();
    EXPECT_EQ(TakeCalls(), CallList{"show"}) << "shown: the change waited for it";
    EXPECT_EQ(presenter_->Composer().Frame().pixel(15, 5), 0xFF405060u);
    // Hidden again so no visible window remains after the test.
    window_.hide();
}

}  // namespace
}  // namespace veilix

// Drag latency as the user feels it: the real program on a private Xvfb, holes
// added through its menu, then one pointer motion at a time over a hole's edge
// (XTest), each timed from the motion until the X server has both reported
// the window's new shape (ShapeNotify) and seen the new pixels drawn on it
// (DamageNotify). The server sends a client's events once it has worked
// through what the program sent in one go, so the report comes after the whole
// batch of drawing; drawing that follows within 2 ms of quiet (a later batch)
// still counts to the step. A step whose only changed pixels are keyed ones
// (shaped out, so the server clips their drawing and reports no damage) is
// complete with its shape; the warm-up steps tell which of the two shapes the
// drag alternates between draws. Prints p50, p90, p99, the program's and the X
// server's CPU per step, and the X round trip (one after each step, the system
// as idle as before a motion) as the floor.
//
//   e2e_drag_latency [--program PATH] [--steps N] [--blocks N] [--no-ideal] [--case NAME]... [--scale R]
//                    [--attach CMD]
//
// The anchor is the ideal client (ideal_drag_client): a window of the sheet's
// place and size that, on each motion, sets the sheet's own shape for that
// place and puts the area where the two shapes differ, and nothing else. Its
// steps are timed the same way, in --blocks blocks alternating with the
// program's on the same server, and each case ends with the line
// "vs ideal: p50 R cpu C": the program's p50 - RT and CPU per step divided by
// the ideal client's. --no-ideal leaves it out.
//
// --scale runs the program with QT_SCALE_FACTOR=R, as on a scaled desktop:
// the bench's places and moves are then in the program's logical pixels, and
// large100's sheet still covers 3840x2160 device pixels (1920x1080 at 2, its
// holes closer together).
// --attach runs CMD through the shell while the timed steps run, with %PID%
// replaced by the program's process id and %XPID% by the X server's, and ends
// it with SIGINT after them: e.g. --attach 'perf record -g -p %PID% -o d.data'.
// With VEILIX_BENCH_TRACE set, each timed step's start (steady clock, µs) and
// the arrival of each report after it go to standard error.
//
// Cases: small1 (651x338, one rectangle), small10 (651x338, ten holes of all
// three shapes), large100 (the sheet resized to 3840x2160, a hundred holes).
// Holes are spread over the sheet by dragging their corners, as a user would;
// the dragged one is the last added, a rectangle, by its right edge.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "server_floor.h"
#include "x_watch.h"

#ifndef VEILIX_PROGRAM_PATH
#define VEILIX_PROGRAM_PATH "veilix"
#endif
#ifndef VEILIX_IDEAL_CLIENT_PATH
#define VEILIX_IDEAL_CLIENT_PATH "ideal_drag_client"
#endif

namespace veilix::bench {
namespace {

using namespace std::chrono_literals;

struct Case {
    std::string name;
    int width;
    int height;
    int holes;
};

enum class Shape { Rectangle, Circle, Ellipse };

struct Template {
    int width;
    int height;
    std::vector<const char*> keys;
};

Template TemplateOf(Shape shape) {
    switch (shape) {
        case Shape::Circle: return {100, 100, {"Down", "Down", "Return"}};
        case Shape::Ellipse: return {200, 100, {"e"}};
        default: return {100, 100, {"r"}};
    }
}

// New holes appear here, in the sheet's client coordinates.
constexpr int kNewHoleX = 0;
constexpr int kNewHoleY = 50;

struct Layout {
    std::vector<Shape> shapes;
    std::vector<std::pair<int, int>> places;  // top-left corners, client coordinates
    std::pair<int, int> menuSpot;             // plain black sheet, never under a hole
};

// The last hole is a rectangle, the one dragged by its right edge.
Layout LayoutFor(const Case& c, double scale) {
    Layout layout;
    const Shape cycle[] = {Shape::Circle, Shape::Ellipse, Shape::Rectangle};
    for (int i = 0; i < c.holes; ++i) layout.shapes.push_back(i == c.holes - 1 ? Shape::Rectangle : cycle[i % 3]);
    if (c.holes == 1) {
        layout.places = {{kNewHoleX, kNewHoleY}};
        layout.menuSpot = {c.width - 11, c.height / 2};
    } else if (c.width < 1000) {
        // Two rows of five; between the rows the sheet is black.
        for (int i = 0; i < c.holes; ++i) layout.places.push_back({130 * (i % 5), i < 5 ? 10 : 190});
        layout.menuSpot = {c.width - 11, 150};
    } else {
        const int across = int(360 / scale), down = int(200 / scale);
        for (int i = 0; i < c.holes; ++i) layout.places.push_back({20 + across * (i % 10), 20 + down * (i / 10)});
        layout.menuSpot = {int(c.width / scale) - 140, int(c.height / scale) / 2};
    }
    return layout;
}

// What the timed steps on one window came to, over all its blocks.
struct Totals {
    std::vector<double> micros;
    std::vector<double> roundTrips;  // one after each step, the system as idle as before a step
    double cpuSeconds = 0;           // the client's, all its threads (scheduler time)
    double serverSeconds = 0;        // the X server's over the same steps, the bench's requests included

    double PerStep(double seconds) const { return micros.empty() ? 0 : seconds * 1e6 / double(micros.size()); }
};

// The top-level window of a client the bench started, dragged on one motion at
// a time and watched on the X server (its shape and the drawing on it).
class DragWindow {
public:
    DragWindow(XWatch& x, const std::string& path, const std::vector<std::string>& arguments,
               const std::string& display, const std::string& log, double scale)
        : x_(x), program_(path, arguments, display, log), scale_(scale) {
        window_ = x_.WaitForTopLevel(program_.Pid(), Clock::now() + 20s);
        x_.WatchShapeAndDamage(window_);
        ReadGeometry();
    }

    pid_t Pid() const { return program_.Pid(); }

    // Where the window is on the screen, in device pixels.
    XRectangle Place() const {
        return {short(left_), short(top_), static_cast<unsigned short>(width_), static_cast<unsigned short>(height_)};
    }

    // Waits until the window has drawn nothing for 100 ms: after it was
    // mapped, uncovered or released, before a block is timed.
    void SettleDrawing() {
        const auto deadline = Clock::now() + 10s;
        XEvent event;
        for (bool drew = true; drew;) {
            if (Clock::now() > deadline) throw std::runtime_error("a window kept drawing for 10 s");
            x_.ClearDamage(window_);
            drew = false;
            const auto quietUntil = Clock::now() + 100ms;
            while (!drew && x_.NextEvent(event, quietUntil)) drew = IsDamageNotify(event);
        }
    }

    // Presses on the rim at a client point and moves the pointer between there
    // and five pixels to the right, one motion at a time: warmUp steps untimed,
    // then steps timed; releases there. Both counts are even, so a block ends
    // where it began. The warm-up learns which of the two shapes draws (when
    // only keyed pixels change, the X server clips the drawing away and reports
    // no damage); its last two steps leave the two shapes in learnShapes.
    void DragBlock(int x, int y, int warmUp, int steps, pid_t serverPid, Totals& totals,
                   std::array<ShapeRects, 2>* learnShapes = nullptr, const std::function<void()>& beforeTimed = {}) {
        Move(x, y);
        x_.Button(1, true);
        // The program takes the rim where the pointer is when it handles the
        // press. On the 4K sheet with a hundred holes a later block's press
        // missed the rim in 3 of 3 runs with 50 ms here, in 1 of 4 with 300:
        // a late press is part of it at most. --no-ideal drags in one press,
        // as earlier versions of this bench measured large100.
        std::this_thread::sleep_for(300ms);
        for (int k = 0; k < warmUp; ++k) {
            const StepEvents seen = Step(x, y, k, false, false, 100ms);
            if (seen.shaped) draws_[std::size_t(k % 2)] = seen.drawn;
            if (learnShapes && k >= warmUp - 2) (*learnShapes)[std::size_t(k % 2)] = BoundingShape(x_.Dpy(), window_);
        }
        if (beforeTimed) beforeTimed();
        const CpuTime before = ProcessCpu(Pid()), serverBefore = ProcessCpu(serverPid);
        for (int k = 0; k < steps; ++k) {
            totals.micros.push_back(Step(x, y, k, true, draws_[std::size_t(k % 2)]).micros);
            totals.roundTrips.push_back(x_.RoundTripMicros());
        }
        const CpuTime after = ProcessCpu(Pid()), serverAfter = ProcessCpu(serverPid);
        totals.cpuSeconds += after.schedSeconds - before.schedSeconds;
        totals.serverSeconds += serverAfter.schedSeconds - serverBefore.schedSeconds;
        x_.Button(1, false);
    }

protected:
    bool IsShapeNotify(const XEvent& event) const {
        return event.type == x_.ShapeNotifyType() + ShapeNotify &&
               reinterpret_cast<const XShapeEvent&>(event).window == window_;
    }
    bool IsDamageNotify(const XEvent& event) const {
        return event.type == x_.DamageNotifyType() + XDamageNotify &&
               reinterpret_cast<const XDamageNotifyEvent&>(event).drawable == window_;
    }

    bool WaitForShape(Clock::time_point deadline) {
        XEvent event;
        while (x_.NextEvent(event, deadline))
            if (IsShapeNotify(event)) return true;
        return false;
    }

    // A client point in the sheet's logical pixels.
    void Move(int clientX, int clientY) {
        x_.MoveTo(left_ + int(std::lround(clientX * scale_)), top_ + int(std::lround(clientY * scale_)));
    }

    void ReadGeometry() {
        if (!x_.Geometry(window_, left_, top_, width_, height_)) throw std::runtime_error("the window has gone");
    }

    XWatch& x_;
    ChildProgram program_;
    double scale_;
    Window window_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

private:
    struct StepEvents {
        double micros = 0;
        bool shaped = false;
        bool drawn = false;
    };

    // One motion, timed until the new shape and, when expected, the new
    // pixels are on the screen; drawing that comes within trailing of the
    // last event still counts.
    StepEvents Step(int x, int y, int k, bool strict, bool expectDrawing, std::chrono::microseconds trailing = 2ms) {
        x_.ClearDamage(window_);
        x_.Drain();
        const auto start = Clock::now();
        Move(x + (k % 2 == 0 ? 5 : 0), y);
        StepEvents seen;
        Clock::time_point end = start, arrival;
        XEvent event;
        static const bool trace = std::getenv("VEILIX_BENCH_TRACE") != nullptr;
        std::string events;
        auto note = [&](const XEvent& e, bool late) {
            end = arrival;
            if (IsShapeNotify(e)) {
                seen.shaped = true;
            } else {
                seen.drawn = true;
                x_.ClearDamage(window_);
            }
            if (trace) {
                const char* mark = IsShapeNotify(e) ? (late ? " s" : " S") : (late ? " d" : " D");
                events += mark + std::to_string(int(MicrosBetween(start, arrival)));
            }
        };
        while (!(seen.shaped && (seen.drawn || !expectDrawing))) {
            if (!x_.NextEvent(event, start + 5s, &arrival)) {
                if (strict)
                    throw std::runtime_error("a drag step brought no new shape and drawing within 5 s (pid " +
                                             std::to_string(Pid()) + ", shaped " + std::to_string(seen.shaped) +
                                             ", drawn " + std::to_string(seen.drawn) + ", step " + std::to_string(k) +
                                             ")");
                return seen;
            }
            if (IsShapeNotify(event) || IsDamageNotify(event)) note(event, false);
        }
        while (x_.NextEvent(event, end + trailing, &arrival))
            if (IsShapeNotify(event) || IsDamageNotify(event)) note(event, true);
        if (trace && strict)
            std::fprintf(stderr, "step %.1f%s\n",
                         std::chrono::duration<double, std::micro>(start.time_since_epoch()).count(), events.c_str());
        seen.micros = MicrosBetween(start, end);
        return seen;
    }

    std::array<bool, 2> draws_{true, true};  // whether a step to each of the two shapes draws
};

// The program's sheet: holes added through its menu and spread by dragging.
class SheetUnderTest : public DragWindow {
public:
    SheetUnderTest(XWatch& x, const std::string& program, const std::string& display, const std::string& log,
                   double scale)
        : DragWindow(x, program, {}, display, log, scale) {
        WaitForBlackAt(width_ / 2, height_ / 2, "the sheet to be painted");
        x_.Drain();
    }

    void Resize(int width, int height) {
        x_.Drain();
        XMoveResizeWindow(x_.Dpy(), window_, 0, 0, unsigned(width), unsigned(height));
        XFlush(x_.Dpy());
        if (!WaitForShape(Clock::now() + 10s)) throw std::runtime_error("no new shape after the resize");
        ReadGeometry();
        if (width_ != width || height_ != height) throw std::runtime_error("the sheet did not take the new size");
        WaitForBlackAt(width_ - 5, height_ - 5, "the resized sheet to be painted");
        x_.Drain();
    }

    void AddHole(Shape shape, std::pair<int, int> menuSpot) {
        x_.Drain();
        Move(menuSpot.first, menuSpot.second);
        x_.Button(3, true);
        x_.Button(3, false);
        Window menu = 0;
        XEvent event;
        const auto deadline = Clock::now() + 10s;
        while (!menu && x_.NextEvent(event, deadline))
            if (event.type == MapNotify && event.xmap.override_redirect) menu = event.xmap.window;
        if (!menu) throw std::runtime_error("the menu did not open");
        for (const char* key : TemplateOf(shape).keys) x_.Key(key);
        bool closed = false, shaped = false;
        while (!(closed && shaped) && x_.NextEvent(event, deadline)) {
            if (event.type == UnmapNotify && event.xunmap.window == menu) closed = true;
            if (IsShapeNotify(event)) shaped = true;
        }
        if (!(closed && shaped)) throw std::runtime_error("the menu command added no hole");
    }

    void SpreadHole(Shape shape, std::pair<int, int> place) {
        const Template t = TemplateOf(shape);
        const int dx = place.first - kNewHoleX, dy = place.second - kNewHoleY;
        // Out with the bottom-right corner, then the top-left corner after it:
        // the corners of every template are black, so they take the press.
        Drag(kNewHoleX + t.width - 2, kNewHoleY + t.height - 2, dx, dy);
        Drag(kNewHoleX + 1, kNewHoleY + 1, dx, dy);
    }

    void Unmap() {
        XUnmapWindow(x_.Dpy(), window_);
        XSync(x_.Dpy(), False);
    }

private:
    // Drags from a client point by (dx, dy) and releases. The program reads
    // the pointer when it handles the press, so a first one-pixel move tells
    // where it took it: if that move changed nothing, the press already saw it.
    void Drag(int fromX, int fromY, int dx, int dy) {
        if (dx == 0 && dy == 0) return;
        x_.Drain();
        Move(fromX, fromY);
        x_.Button(1, true);
        Move(fromX + 1, fromY + 1);
        const int offset = WaitForShape(Clock::now() + 1s) ? 0 : 1;
        Move(fromX + offset + dx, fromY + offset + dy);
        if (!(dx == 1 - offset && dy == 1 - offset) && !WaitForShape(Clock::now() + 10s))
            throw std::runtime_error("a drag changed no shape");
        x_.Button(1, false);
    }

    void WaitForBlackAt(int clientX, int clientY, const char* what) {
        const auto deadline = Clock::now() + 20s;
        while (!x_.ScreenIs(left_ + clientX, top_ + clientY, 1, 1, 0x000000)) {
            if (Clock::now() > deadline) throw std::runtime_error(std::string("timed out waiting for ") + what);
            std::this_thread::sleep_for(5ms);
        }
    }
};

// The ideal client's plan: the sheet's place, then the two shapes.
std::string WritePlan(const std::string& path, const XRectangle& place, const std::array<ShapeRects, 2>& shapes) {
    std::ofstream out(path);
    out << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << '\n';
    for (const ShapeRects& shape : shapes) {
        out << shape.size() << '\n';
        for (const XRectangle& r : shape) out << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
    }
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

// The screen holds the largest sheet and the ideal client's window beside it.
constexpr int kIdealGap = 64;
constexpr int kScreenWidth = 2 * 3840 + kIdealGap;
constexpr int kScreenHeight = 2160;

struct Options {
    std::string program = VEILIX_PROGRAM_PATH;
    std::string ideal = VEILIX_IDEAL_CLIENT_PATH;  // empty: no anchor
    int steps = 2000;
    int blocks = 6;
    std::vector<std::string> cases;
    std::string attach;
    double scale = 1.0;
};

std::unique_ptr<ChildProgram> Attach(const std::string& attach, pid_t pid, pid_t serverPid) {
    if (attach.empty()) return nullptr;
    std::string command = attach;
    for (auto at = command.find("%PID%"); at != std::string::npos; at = command.find("%PID%"))
        command.replace(at, 5, std::to_string(pid));
    for (auto at = command.find("%XPID%"); at != std::string::npos; at = command.find("%XPID%"))
        command.replace(at, 6, std::to_string(serverPid));
    std::fprintf(stderr, "attached: program %d, X server %d\n", int(pid), int(serverPid));
    auto attached = std::make_unique<ChildProgram>("/bin/sh", std::vector<std::string>{"-c", "exec " + command},
                                                   std::string(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""),
                                                   "/dev/stderr");
    std::this_thread::sleep_for(2s);
    return attached;
}

void PrintRow(const std::string& name, const Totals& t, double aloneMinusRt) {
    const Summary s = Summarise(t.micros), rt = Summarise(t.roundTrips);
    std::printf("%-24s %6zu %8.0f %8.0f %8.0f %8.0f %8.0f %10.0f %10.0f %8.0f %8.0f", name.c_str(), s.count, s.p50,
                s.p90, s.p99, s.max, rt.p50, s.p50 - rt.p50, s.p99 - rt.p50, t.PerStep(t.cpuSeconds),
                t.PerStep(t.serverSeconds));
    if (aloneMinusRt >= 0) std::printf(" %12.0f", aloneMinusRt);
    std::printf("\n");
}

double P50OverRoundTrip(const Totals& t) { return Summarise(t.micros).p50 - Summarise(t.roundTrips).p50; }

void RunCase(const Case& c, XWatch& x, const Options& o, const PrivateXServer& server, const TempDir& temp) {
    const std::string& display = server.Display();
    x.ForgetWatchedWindows();
    SheetUnderTest sheet(x, o.program, display, temp.Path() + "/program.log", o.scale);
    // The case's size is the sheet's on the screen.
    if (c.width != 651 || c.height != 338) sheet.Resize(c.width, c.height);
    const Layout layout = LayoutFor(c, o.scale);
    for (int i = 0; i < c.holes; ++i) {
        sheet.AddHole(layout.shapes[std::size_t(i)], layout.menuSpot);
        sheet.SpreadHole(layout.shapes[std::size_t(i)], layout.places[std::size_t(i)]);
    }
    const auto [holeX, holeY] = layout.places.back();
    const int rimX = holeX + 99, rimY = holeY + 50;
    constexpr int kFirstWarmUp = 10, kWarmUp = 2;
    std::array<ShapeRects, 2> shapes;
    Totals ours, ideal;
    std::unique_ptr<ChildProgram> attached;
    const auto attach = [&] { attached = Attach(o.attach, sheet.Pid(), server.Pid()); };
    if (o.ideal.empty()) {
        // The program alone: one press, its warm-up and timed steps in one
        // drag, as a user drags.
        sheet.DragBlock(rimX, rimY, kFirstWarmUp, o.steps, server.Pid(), ours, &shapes, attach);
    } else {
        sheet.DragBlock(rimX, rimY, kFirstWarmUp, 0, server.Pid(), ours, &shapes);
    }
    std::unique_ptr<DragWindow> anchor;
    if (!o.ideal.empty()) {
        // Beside the sheet, never over it: a window over another makes the
        // server expose the one beneath at every change of shape, and that
        // one's repainting would count to the other's steps.
        XRectangle beside = sheet.Place();
        beside.x = short(beside.x + beside.width + kIdealGap);
        if (beside.x + beside.width > kScreenWidth) throw std::runtime_error("no room for the ideal client's window");
        const std::string plan = WritePlan(temp.Path() + "/plan", beside, shapes);
        anchor = std::make_unique<DragWindow>(x, o.ideal, std::vector<std::string>{plan}, display,
                                              temp.Path() + "/ideal.log", o.scale);
        anchor->SettleDrawing();
        anchor->DragBlock(rimX, rimY, kFirstWarmUp, 0, server.Pid(), ideal);
    }
    // Alternating blocks, so that both meet the same state of a shared machine.
    if (anchor) attach();
    const int blocks = anchor ? o.blocks : 0;
    const int perBlock = std::max(2, (o.steps / std::max(blocks, 1) + 1) / 2 * 2);
    for (int b = 0; b < blocks; ++b) {
        sheet.SettleDrawing();
        sheet.DragBlock(rimX, rimY, kWarmUp, perBlock, server.Pid(), ours);
        anchor->SettleDrawing();
        anchor->DragBlock(rimX, rimY, kWarmUp, perBlock, server.Pid(), ideal);
    }
    if (attached) attached->Interrupt();
    const XRectangle place = sheet.Place();
    anchor.reset();
    // With the sheet out of the way, the bench's window lies over the root
    // window alone, as the sheet did.
    sheet.Unmap();
    const Summary alone = Summarise(TimeServerAlone(x, place, shapes, o.steps));
    PrintRow(c.name, ours, alone.p50 - Summarise(ours.roundTrips).p50);
    if (!ideal.micros.empty()) {
        PrintRow("  ideal client", ideal, -1);
        std::printf("  vs ideal: p50 %.2f cpu %.2f\n", P50OverRoundTrip(ours) / P50OverRoundTrip(ideal),
                    ours.PerStep(ours.cpuSeconds) / ideal.PerStep(ideal.cpuSeconds));
    }
    std::fflush(stdout);
}

int Main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--program" && i + 1 < argc)
            o.program = argv[++i];
        else if (a == "--steps" && i + 1 < argc)
            o.steps = std::max(2, std::atoi(argv[++i]));
        else if (a == "--blocks" && i + 1 < argc)
            o.blocks = std::max(1, std::atoi(argv[++i]));
        else if (a == "--no-ideal")
            o.ideal.clear();
        else if (a == "--case" && i + 1 < argc)
            o.cases.push_back(argv[++i]);
        else if (a == "--attach" && i + 1 < argc)
            o.attach = argv[++i];
        else if (a == "--scale" && i + 1 < argc && std::atof(argv[i + 1]) >= 1.0)
            o.scale = std::atof(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: %s [--program PATH] [--steps N] [--blocks N] [--no-ideal] "
                         "[--case small1|small10|large100]... [--scale R] [--attach CMD]\n",
                         argv[0]);
            return 2;
        }
    }
    const std::vector<std::pair<std::string, Case>> all = {
        {"small1", {"651x338, 1 hole", 651, 338, 1}},
        {"small10", {"651x338, 10 holes", 651, 338, 10}},
        {"large100", {"3840x2160, 100 holes", 3840, 2160, 100}},
    };
    TempDir temp;
    // Qt wants a runtime directory of its own; the program inherits ours.
    setenv("XDG_RUNTIME_DIR", temp.Path().c_str(), 1);
    if (o.scale != 1.0) setenv("QT_SCALE_FACTOR", std::to_string(o.scale).c_str(), 1);
    PrivateXServer server(kScreenWidth, kScreenHeight, {"-wr"});
    XWatch x(server.Display());
    std::printf(
        "program %s, scale %g, %d steps a case%s; times in microseconds; RT = X round trip (GetInputFocus, one after "
        "each step) p50\n",
        o.program.c_str(), o.scale, o.steps,
        o.ideal.empty() ? ""
                        : (", in " + std::to_string(o.blocks) + " blocks alternating with the ideal client").c_str());
    std::printf("%-24s %6s %8s %8s %8s %8s %8s %10s %10s %8s %8s %12s\n", "case", "steps", "p50", "p90", "p99", "max",
                "RT", "p50-RT", "p99-RT", "cpu/step", "X cpu", "X alone-RT");
    for (const auto& [key, c] : all) {
        if (!o.cases.empty() && std::find(o.cases.begin(), o.cases.end(), key) == o.cases.end()) continue;
        try {
            RunCase(c, x, o, server, temp);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", c.name.c_str(), e.what());
            for (const char* name : {"/program.log", "/ideal.log"}) {
                std::ifstream log(temp.Path() + name);
                std::string line;
                while (std::getline(log, line)) std::fprintf(stderr, "%s\n", line.c_str());
            }
            return 1;
        }
    }
    std::printf(
        "cpu/step: the client's CPU over the timed steps (its threads' scheduler times), per step; X cpu: the X "
        "server's, the bench's own requests included; X alone-RT: p50 of the same two shapes and a put of the area "
        "where they differ, sent by the bench on a window of its own and answered, less RT: the server's share of a "
        "step. Ideal client: one thread of plain Xlib that, on each motion, sets the same shape and puts the same "
        "area, then flushes. vs ideal: the program's p50-RT and cpu/step divided by the ideal client's\n");
    return 0;
}

}  // namespace
}  // namespace veilix::bench

int main(int argc, char** argv) {
    try {
        return veilix::bench::Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "e2e_drag_latency: %s\n", e.what());
        return 1;
    }
}

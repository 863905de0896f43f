// The floor the drag benchmark holds the program against: the least a client
// can do for a drag step. One thread, plain Xlib, a window of the sheet's
// place and size; on each pointer motion while the button is held it sends
// the sheet's own shape for that place (a full ShapeSet) and a put of black
// pixels over the area where the two shapes differ, then flushes. No toolkit,
// no composing, no second thread.
//
//   ideal_drag_client FILE
//
// FILE holds the place ("x y width height") and then the two shapes the drag
// alternates between, each as a count and that many "x y width height"
// rectangles. The first shape is for the pointer off the place it was pressed
// at, the second for the pointer back there.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "shape_difference.h"

namespace {

using Shape = veilix::bench::ShapeRects;
using veilix::bench::DifferenceBox;

struct Plan {
    XRectangle place{};
    std::array<Shape, 2> shapes;
};

bool ReadRect(std::istream& in, XRectangle& r) {
    int x = 0, y = 0, w = 0, h = 0;
    if (!(in >> x >> y >> w >> h) || w < 0 || h < 0) return false;
    r = {short(x), short(y), static_cast<unsigned short>(w), static_cast<unsigned short>(h)};
    return true;
}

bool ReadPlan(const char* path, Plan& plan) {
    std::ifstream in(path);
    if (!ReadRect(in, plan.place)) return false;
    for (Shape& shape : plan.shapes) {
        int count = 0;
        if (!(in >> count) || count < 0) return false;
        shape.resize(std::size_t(count));
        for (XRectangle& r : shape)
            if (!ReadRect(in, r)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Plan plan;
    if (argc != 2 || !ReadPlan(argv[1], plan)) {
        std::fprintf(stderr, "usage: ideal_drag_client FILE (place, then two shapes)\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "ideal_drag_client: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
    const Window window = XCreateWindow(display, RootWindow(display, screen), plan.place.x, plan.place.y,
                                        plan.place.width, plan.place.height, 0, CopyFromParent, InputOutput,
                                        CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
    XStoreName(display, window, "Ideal drag client");
    // The bench finds its window by the process id, as it finds the sheet's.
    const long pid = long(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));

    const XRectangle box = DifferenceBox(plan.shapes);
    std::vector<char> black(std::size_t(box.width) * box.height * 4, 0);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, 0, black.data(), box.width, box.height, 32, 0);
    if (!image) {
        std::fprintf(stderr, "ideal_drag_client: no image\n");
        return 1;
    }
    auto setShape = [&](Shape& shape) {
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, shape.data(), int(shape.size()), ShapeSet,
                                YXBanded);
    };
    setShape(plan.shapes[1]);
    XMapWindow(display, window);
    XFlush(display);

    int pressX = -1;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case Expose:
                XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y, unsigned(event.xexpose.width),
                               unsigned(event.xexpose.height));
                break;
            case ButtonPress: pressX = event.xbutton.x; break;
            case ButtonRelease: pressX = -1; break;
            case MotionNotify:
                if (pressX < 0) break;
                setShape(plan.shapes[event.xmotion.x != pressX ? 0 : 1]);
                XPutImage(display, window, gc, image, 0, 0, box.x, box.y, box.width, box.height);
                break;
            default: break;
        }
        XFlush(display);
    }
}

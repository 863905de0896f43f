/*
 * Puts a Format_RGB32 frame and a rectangle shape straight onto an X11 window over Qt's own xcb
 * connection, in place of Qt's backing store. For checks the server and the window once and
 * returns nothing when the pixel layout or the SHAPE extension does not fit, so the caller can
 * fall back. Put splits a region into image requests under the server's size limit and records
 * each batch's first sequence number with its area. The exposure filter compares Expose events
 * with those records, and onScreen_ lets Paint put only what the window does not already show.
 */
#include "platform/output/x11_surface.h"

#include <sys/uio.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/output/frame_composer.h"
#include "platform/system/platform_kind.h"

namespace veilix {

namespace {

// The SHAPE extension's one request we send, built as libxcb's generated
// bindings build it, so that no further library is needed.
xcb_extension_t shapeExtension = {"SHAPE", 0};
// Protocol values of the SHAPE extension: two minor opcodes, the Set operation and the bounding
// kind.
constexpr std::uint8_t kShapeRectangles = 1;
constexpr std::uint8_t kShapeMask = 2;
constexpr std::uint8_t kShapeSet = 0;
constexpr std::uint8_t kShapeBounding = 0;

// Wire layout of the rectangles request's fixed part; the rectangles follow it in a separate
// iovec.
struct ShapeRectanglesRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t operation;
    std::uint8_t kind;
    std::uint8_t ordering;
    std::uint8_t pad;
    std::uint32_t window;
    std::int16_t xOffset;
    std::int16_t yOffset;
};
// 16 bytes with no compiler padding, a whole number of the protocol's 4-byte units.
static_assert(sizeof(ShapeRectanglesRequest) == 16);

struct ShapeMaskRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t operation;
    std::uint8_t kind;
    std::uint16_t pad;
    std::uint32_t window;
    std::int16_t xOffset;
    std::int16_t yOffset;
    std::uint32_t pixmap;
};
static_assert(sizeof(ShapeMaskRequest) == 20);

// libxcb allocates replies with malloc, so they are released with free.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Searches every screen and depth for the visual; nullptr if the id is not found.
const xcb_visualtype_t* VisualType(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// The first pixmap format of that depth decides: with 32 bits per pixel and 32-bit scanline
// padding, a row of width w is exactly w*4 bytes, which Put relies on.
bool ThirtyTwoBitPixels(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

// Sequence numbers wrap; a is later than b when the difference says so.
bool Later(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; }

// Enough puts to cover the few steps an exposure can lag behind.
constexpr std::size_t kRecentPuts = 16;

}  // namespace

// Drops Expose events that a later put already covered, so Qt does not repaint them.
class X11Surface::ExposureFilter : public QAbstractNativeEventFilter {
public:
    explicit ExposureFilter(X11Surface& surface) : surface_(surface) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ExposureFilter() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // Returning true swallows the event before Qt sees it.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit only marks events sent by a client, so it is masked off.
        if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
        auto* expose = reinterpret_cast<xcb_expose_event_t*>(event);
        if (expose->window != surface_.Window()) return false;
        const bool last = expose->count == 0;
        const bool stale =
            surface_.PutSince(event->full_sequence, QRect(expose->x, expose->y, expose->width, expose->height));
        const bool seriesStarted = passedInSeries_;
        // Series with counts 2, 1, 0: the first is stale and dropped (flag false), the second is
        // fresh and passed (flag true), the third is stale but last with the flag set, so it
        // passes with zero size and the flag resets.
        passedInSeries_ = !last && (passedInSeries_ || !stale);
        if (!stale) {
            // Qt takes the rest of a series from the queue itself, unseen
            // here: nothing counts as shown until Qt's paint for it.
            surface_.ForgetShown();
            return false;
        }
        // Qt gathers a series of exposures until its last one; once part of
        // it went through, the last must too, with nothing left to paint.
        if (last && seriesStarted) {
            // Qt still sees the series end, but the event adds no area to repaint.
            expose->width = 0;
            expose->height = 0;
            return false;
        }
        return true;
    }

private:
    X11Surface& surface_;
    bool passedInSeries_ = false;
};

struct X11Surface::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_gcontext_t gc = 0;
    std::uint8_t depth = 0;
    // Largest request in bytes, including any extended length the connection allows.
    std::size_t maxRequestBytes = 0;
};

// Returns nullptr on any unsuitable platform, connection, window or visual.
std::unique_ptr<X11Surface> X11Surface::For(QWidget& window) {
    if (CurrentPlatform() != PlatformKind::X11) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return nullptr;
    auto connection = std::make_unique<Connection>();
    xcb_connection_t* c = connection->xcb = x11->connection();
    // Three questions, one round trip: all are asked before any answer is
    // awaited.
    xcb_prefetch_extension_data(c, &shapeExtension);
    // winId creates the native window when it does not exist yet.
    const auto id = xcb_window_t(window.winId());
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, id);
    const xcb_get_window_attributes_cookie_t attributesCookie = xcb_get_window_attributes(c, id);
    // Waits for the prefetched extension reply; the two requests sent before it ride the same
    // round trip.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &shapeExtension);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesCookie, nullptr), &std::free);
    if (!shape || !shape->present || !geometry || !attributes) return nullptr;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_visualtype_t* visual = VisualType(setup, attributes->visual);
    // Format_RGB32 words as they lie in memory must be the server's pixels.
    const bool ourByteOrder =
        (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    // TrueColor with these masks and depth 24 lays each pixel out as Format_RGB32 does, 0xffRRGGBB
    // in a 32-bit word.
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF || geometry->depth != 24 ||
        !ThirtyTwoBitPixels(setup, geometry->depth) || !ourByteOrder)
        return nullptr;

    connection->depth = geometry->depth;
    connection->maxRequestBytes = std::size_t(xcb_get_maximum_request_length(c)) * 4;
    // Graphics exposures off, so drawing through this context raises no GraphicsExpose or NoExpose
    // events.
    connection->gc = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, connection->gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<X11Surface>(new X11Surface(window, std::move(connection)));
}

X11Surface::X11Surface(QWidget& window, std::unique_ptr<Connection> connection)
    : window_(window), connection_(std::move(connection)), filter_(std::make_unique<ExposureFilter>(*this)) {}

// Only the graphics context is ours; the connection belongs to Qt and stays open.
X11Surface::~X11Surface() { xcb_free_gc(connection_->xcb, connection_->gc); }

// Never creates the native window: asked while Qt has none, the answer is 0
// and nothing is sent.
std::uint32_t X11Surface::Window() const { return std::uint32_t(window_.internalWinId()); }

// Example: puts at 100 covering the left half and 120 covering the right; an exposure of the whole
// width at 110 is not stale (only 120 is later), one at 90 is stale.
bool X11Surface::PutSince(std::uint32_t sequence, const QRect& rect) const {
    QRegion covered;
    for (const PutRecord& put : recentPuts_)
        if (Later(put.sequence, sequence)) covered += put.region;
    return QRegion(rect).subtracted(covered).isEmpty();
}

// Not flushed here: the rectangles wait in libxcb's buffer and go out with the next put's flush.
void X11Surface::SetShape(const FrameComposer& composer) {
    shaped_ = true;
    shapeRects_.clear();
    for (const QRect& r : composer.ShapeRects())
        shapeRects_.push_back(
            {std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()), std::uint16_t(r.height())});
    SendShape();
}

void X11Surface::SendShape() {
    // Recorded even when nothing is sent, so Put resends once a native window appears or changes.
    shapeWindow_ = Window();
    if (!shapeWindow_ || !shaped_) return;
    std::vector<xcb_rectangle_t>& rects = shapeRects_;
    // Four iovecs (header, its padding, the rectangles, their padding) in a request with no reply;
    // libxcb fills in the opcodes and the length.
    static const xcb_protocol_request_t request = {4, &shapeExtension, kShapeRectangles, 1};
    ShapeRectanglesRequest header{};
    header.operation = kShapeSet;
    header.kind = kShapeBounding;
    header.ordering = XCB_CLIP_ORDERING_YX_BANDED;
    header.window = Window();
    // xcb_send_request needs two writable slots before the vector it is given, hence parts[0] and
    // parts[1].
    iovec parts[6];
    parts[2].iov_base = &header;
    parts[2].iov_len = sizeof header;
    // The header (16 bytes) and each 8-byte rectangle already end on a 4-byte boundary, so both
    // padding parts stay empty.
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    parts[4].iov_base = rects.data();
    parts[4].iov_len = rects.size() * sizeof(xcb_rectangle_t);
    parts[5].iov_base = nullptr;
    parts[5].iov_len = 0;
    xcb_send_request(connection_->xcb, 0, parts + 2, &request);
}

// Setting the bounding mask to None removes the shape, so every pixel shows again.
void X11Surface::ClearShape() {
    shaped_ = false;
    // shaped_ is already false, so a later Put sends nothing for this window.
    if (!Window()) return;
    static const xcb_protocol_request_t request = {2, &shapeExtension, kShapeMask, 1};
    ShapeMaskRequest header{};
    header.operation = kShapeSet;
    header.kind = kShapeBounding;
    header.window = Window();
    header.pixmap = XCB_NONE;
    iovec parts[4];
    parts[2].iov_base = &header;
    parts[2].iov_len = sizeof header;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = 0;
    xcb_send_request(connection_->xcb, 0, parts + 2, &request);
    // Flushed at once, since no put may follow to carry it.
    xcb_flush(connection_->xcb);
}

void X11Surface::ShowChanged(const QImage& frame, const QRegion& changed) {
    if (window_.isVisible()) {
        Put(frame, changed);
    } else {
        // The hidden window's pixels for changed no longer count as shown, so Qt's paint on
        // showing puts them.
        onScreen_ -= changed;
        window_.update(changed);
    }
}

void X11Surface::Paint(const QImage& frame, const QRegion& region) {
    // Qt paints the whole window once for the map and again for the server's
    // exposure of it; what already shows the frame is not put again.
    Put(frame, region - onScreen_);
}

// The whole region is forgotten, so the next paint puts everything it is asked for.
void X11Surface::ForgetShown() { onScreen_ = QRegion(); }

void X11Surface::Put(const QImage& frame, const QRegion& region) {
    xcb_connection_t* c = connection_->xcb;
    const xcb_window_t window = Window();
    if (!window) return;
    // A native window Qt made anew has no shape yet: it gets the last one
    // before any of its pixels.
    if (shaped_ && shapeWindow_ != window) SendShape();
    // A newly made native window shows none of the frame yet.
    if (putWindow_ != window) onScreen_ = QRegion();
    putWindow_ = window;
    const std::size_t headerBytes = sizeof(xcb_put_image_request_t);
    std::optional<std::uint32_t> first;
    const QRegion shown = region & frame.rect();
    for (const QRect& area : shown) {
        const std::size_t rowBytes = std::size_t(area.width()) * 4;
        // For example, with 262140 bytes allowed and a 24-byte header, a 1920-pixel row of 7680
        // bytes gives 34 rows per request; at least one row is always sent.
        const int rowsPerRequest =
            int(std::max<std::size_t>(1, (connection_->maxRequestBytes - headerBytes) / rowBytes));
        // Only full-width rectangles have their rows back to back in the frame's memory.
        const bool wholeRows = area.left() == 0 && area.width() == frame.width();
        for (int y = area.top(); y <= area.bottom(); y += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, area.bottom() + 1 - y);
            const std::uint8_t* data = frame.constScanLine(y);
            if (!wholeRows) {
                // Rows of a narrower rectangle are not contiguous in the frame.
                rows_.resize(rowBytes * std::size_t(rows));
                for (int i = 0; i < rows; ++i)
                    std::memcpy(rows_.data() + rowBytes * std::size_t(i), frame.constScanLine(y + i) + area.left() * 4,
                                rowBytes);
                data = rows_.data();
            }
            const xcb_void_cookie_t cookie =
                xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, connection_->gc, std::uint16_t(area.width()),
                              std::uint16_t(rows), std::int16_t(area.left()), std::int16_t(y), 0, connection_->depth,
                              std::uint32_t(rowBytes * std::size_t(rows)), data);
            // The batch's earliest sequence: an exposure raised before it counts as covered.
            if (!first) first = cookie.sequence;
        }
    }
    onScreen_ += shown;
    if (first) {
        recentPuts_.push_back({*first, shown});
        // Only the last 16 puts are kept; an exposure older than all of them is never stale.
        if (recentPuts_.size() > kRecentPuts) recentPuts_.pop_front();
    }
    // The shape set for this frame goes out with its pixels in one write.
    xcb_flush(c);
}

}  // namespace veilix

#define ZLIB_CONST
#include "templates/png/png_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "templates/png/png_adler32.h"
#include "templates/png/png_decode_error.h"

namespace veilix {
namespace {

// zlib counts in uInt; hand it at most this much output room at a time.
constexpr std::size_t kMaxStep = std::numeric_limits<uInt>::max();

[[noreturn]] void FailShort() { throw PngDecodeError("image data ends before the image is complete in IDAT"); }

}  // namespace

// zlib inflates the raw deflate data; the stream's two-byte header and its
// checksum after the data are read here, so that the checksum is worked out
// by our faster Adler32.
struct ImageDataInflater::State {
    z_stream zs{};
    std::uint32_t adler = kAdler32Start;
    bool headerRead = false;
};

ImageDataInflater::ImageDataInflater(const std::vector<std::span<const std::uint8_t>>& parts)
    : state_(std::make_unique<State>()), parts_(parts) {
    if (inflateInit2(&state_->zs, -MAX_WBITS) != Z_OK) throw PngDecodeError("cannot start inflating IDAT");
}

ImageDataInflater::~ImageDataInflater() { inflateEnd(&state_->zs); }

void ImageDataInflater::Refill() {
    z_stream& zs = state_->zs;
    while (zs.avail_in == 0 && next_part_ < parts_.size()) {
        const auto part = parts_[next_part_++];
        zs.next_in = part.data();
        zs.avail_in = static_cast<uInt>(part.size());  // chunk data is below 2^31 bytes
    }
}

bool ImageDataInflater::Exhausted() const { return state_->zs.avail_in == 0 && next_part_ == parts_.size(); }

// The next byte of the stream outside the deflate data, or none at its end.
std::optional<std::uint8_t> ImageDataInflater::NextByte() {
    z_stream& zs = state_->zs;
    Refill();
    if (zs.avail_in == 0) return std::nullopt;
    --zs.avail_in;
    return *zs.next_in++;
}

// What zlib checks of the header: deflate, a window of at most 32 KiB, the
// check bits, and no preset dictionary (PNG has none).
void ImageDataInflater::ReadHeader() {
    const auto method = NextByte(), flags = NextByte();
    if (!method || !flags) throw PngDecodeError("zlib stream in IDAT is incomplete");
    if ((unsigned(*method) << 8 | *flags) % 31 != 0)
        throw PngDecodeError("inflating IDAT failed: incorrect header check");
    if ((*method & 0x0f) != Z_DEFLATED) throw PngDecodeError("inflating IDAT failed: unknown compression method");
    if ((*method >> 4) + 8 > MAX_WBITS) throw PngDecodeError("inflating IDAT failed: invalid window size");
    if (*flags & 0x20) throw PngDecodeError("inflating IDAT failed: preset dictionary in IDAT");
    state_->headerRead = true;
}

// After the deflate data: the checksum of everything inflated, big-endian.
void ImageDataInflater::CheckTrailer() {
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = NextByte();
        if (!byte) throw PngDecodeError("zlib stream in IDAT is incomplete");
        stored = stored << 8 | *byte;
    }
    if (stored != state_->adler) throw PngDecodeError("inflating IDAT failed: incorrect data check");
}

// One inflate call into out[0, size); returns the bytes it produced.
std::size_t ImageDataInflater::Step(std::uint8_t* out, std::size_t size) {
    if (!state_->headerRead) ReadHeader();
    z_stream& zs = state_->zs;
    Refill();
    const auto room = static_cast<uInt>(std::min(size, kMaxStep));
    zs.next_out = out;
    zs.avail_out = room;
    const int status = inflate(&zs, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_BUF_ERROR && status != Z_STREAM_END) {
        throw PngDecodeError(std::string("inflating IDAT failed: ") + (zs.msg ? zs.msg : "corrupt data"));
    }
    const std::size_t produced = room - zs.avail_out;
    state_->adler = Adler32(state_->adler, out, produced);
    if (status == Z_STREAM_END) {
        CheckTrailer();
        ended_ = true;
    }
    return produced;
}

void ImageDataInflater::Read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        if (ended_) FailShort();
        const std::size_t produced = Step(out.data() + done, out.size() - done);
        done += produced;
        // zlib may still hold output when the input is used up, so only a call
        // that yields nothing proves the data has run out.
        if (produced == 0 && Exhausted()) FailShort();
    }
}

void ImageDataInflater::Finish() {
    std::array<std::uint8_t, 4096> scratch;
    while (!ended_) {
        const std::size_t produced = Step(scratch.data(), scratch.size());
        if (!ended_ && produced == 0 && Exhausted()) throw PngDecodeError("zlib stream in IDAT is incomplete");
    }
}

}  // namespace veilix

#include "templates/png/png_inflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "templates/png/png_adler32.h"
#include "templates/png/png_bit_reader.h"
#include "templates/png/png_decode_error.h"
#include "templates/png/png_huffman.h"

namespace veilix {
namespace {

constexpr std::size_t kWindow = 32768;  // the farthest a match reaches back
constexpr std::size_t kMaxMatch = 258;
// A match is copied eight bytes at a time and may write this far past its end.
constexpr std::size_t kCopySlack = 8;
// Room for this many takes past the window: the window is moved back to the
// buffer's start once for as many takes.
constexpr std::size_t kTakesBetweenSlides = 4;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the code lengths of its code-length code.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

struct FixedCodes {
    HuffmanCode literals;
    HuffmanCode distances;
    FixedCodes() {
        std::array<std::uint8_t, 288> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        literals.Build(lengths, false);
        std::array<std::uint8_t, 32> distance_lengths;
        distance_lengths.fill(5);
        distances.Build(distance_lengths, false);
    }
};

const FixedCodes& Fixed() {
    static const FixedCodes codes;
    return codes;
}

[[noreturn]] void Corrupt(const char* what) { throw PngDecodeError(std::string("inflating IDAT failed: ") + what); }

// Copies a match of `length` bytes from `distance` back, eight bytes a step
// where the distance allows; may write up to kCopySlack bytes past the end.
void CopyMatch(std::uint8_t* out, std::size_t distance, std::size_t length) {
    const std::uint8_t* from = out - distance;
    if (distance >= 8) {
        for (std::size_t i = 0; i < length; i += 8) std::memcpy(out + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(out, *from, length);
    } else {
        // A short distance repeats a pattern: once a multiple of it of at
        // least eight bytes is written, that multiple can be copied widely.
        std::size_t period = distance;
        while (period < 8) period += distance;
        const std::size_t head = std::min(length, period);
        for (std::size_t i = 0; i < head; ++i) out[i] = from[i];
        for (std::size_t i = head; i < length; i += 8) std::memcpy(out + i, out + i - period, 8);
    }
}

}  // namespace

class ImageDataInflater::Stream {
public:
    Stream(const std::vector<std::span<const std::uint8_t>>& parts, std::size_t max_take)
        : bits_(parts),
          capacity_(kWindow + kTakesBetweenSlides * max_take + kMaxMatch + kCopySlack),
          max_take_(max_take),
          buffer_(new std::uint8_t[capacity_]) {}

    std::span<const std::uint8_t> Take(std::size_t size) {
        // The buffer holds the window and max_take_ bytes past it, no more.
        if (size > max_take_) throw std::invalid_argument("ImageDataInflater::Take: more than max_take at once");
        try {
            Produce(size);
        } catch (const DeflateDataEnded&) {
            FailShort();
        }
        if (fill_ - read_ < size) FailShort();
        const std::span<const std::uint8_t> taken(buffer_.get() + read_, size);
        read_ += size;
        return taken;
    }

    void Finish() {
        try {
            while (!ended_) {
                read_ = fill_;
                Produce(max_take_);
            }
        } catch (const DeflateDataEnded&) {
            Incomplete();
        }
    }

private:
    enum class Block { kHeader, kStored, kCoded };

    [[noreturn]] static void FailShort() {
        throw PngDecodeError("image data ends before the image is complete in IDAT");
    }
    [[noreturn]] static void Incomplete() { throw PngDecodeError("zlib stream in IDAT is incomplete"); }
    // Zero bits past the end explain any fault they led to.
    [[noreturn]] void Fail(const char* what) const {
        if (bits_.Overran()) throw DeflateDataEnded{};
        Corrupt(what);
    }

    // Fail from the hot loop, whose reader is a copy.
    [[noreturn]] void FailAt(BitReader bits, const char* what) {
        bits_ = bits;
        Fail(what);
    }

    // Inflates until `size` bytes wait to be taken or the stream has ended.
    void Produce(std::size_t size) {
        if (!header_read_) ReadHeader();
        if (read_ + size + kMaxMatch + kCopySlack > capacity_) Slide();
        while (fill_ - read_ < size && !ended_) {
            const std::size_t from = fill_;
            Inflate(read_ + size);
            if (bits_.Overran()) throw DeflateDataEnded{};
            adler_ = Adler32(adler_, buffer_.get() + from, fill_ - from);
            if (ended_) CheckTrailer();
        }
    }

    // Keeps the window and what waits to be taken at the buffer's start.
    void Slide() {
        const std::size_t keep_from = std::min(read_, fill_ - std::min(fill_, kWindow));
        std::memmove(buffer_.get(), buffer_.get() + keep_from, fill_ - keep_from);
        read_ -= keep_from;
        fill_ -= keep_from;
        slid_ += keep_from;
    }

    // What zlib checks of the header: deflate, a window of at most 32 KiB,
    // the check bits, and no preset dictionary (PNG has none).
    void ReadHeader() {
        std::uint8_t header[2];
        if (bits_.ReadBytes(header, 2) < 2) Incomplete();
        const unsigned method = header[0], flags = header[1];
        if ((method << 8 | flags) % 31 != 0) Corrupt("incorrect header check");
        if ((method & 0x0f) != 8) Corrupt("unknown compression method");
        if ((method >> 4) + 8 > 15) Corrupt("invalid window size");
        if (flags & 0x20) Corrupt("preset dictionary in IDAT");
        header_read_ = true;
    }

    // After the deflate data: the checksum of everything inflated, big-endian.
    void CheckTrailer() {
        std::uint8_t rest[4];
        if (bits_.ReadBytes(rest, 4) < 4) Incomplete();
        const std::uint32_t stored =
            std::uint32_t{rest[0]} << 24 | std::uint32_t{rest[1]} << 16 | std::uint32_t{rest[2]} << 8 | rest[3];
        if (stored != adler_) Corrupt("incorrect data check");
    }

    // Inflates until fill_ reaches limit (a match may pass it) or the stream ends.
    void Inflate(std::size_t limit) {
        while (fill_ < limit && !ended_) {
            switch (block_) {
                case Block::kHeader: ReadBlockHeader(); break;
                case Block::kStored: CopyStored(limit); break;
                case Block::kCoded: DecodeSymbols(limit); break;
            }
        }
    }

    void ReadBlockHeader() {
        if (last_block_) {
            bits_.AlignToByte();
            ended_ = true;
            return;
        }
        bits_.Refill();
        last_block_ = bits_.Take(1) != 0;
        switch (bits_.Take(2)) {
            case 0: StartStored(); break;
            case 1:
                literals_ = &Fixed().literals;
                distances_ = &Fixed().distances;
                block_ = Block::kCoded;
                break;
            case 2: ReadDynamicCodes(); break;
            default: Fail("invalid block type");
        }
    }

    void StartStored() {
        bits_.AlignToByte();
        std::uint8_t rest[4];
        if (bits_.ReadBytes(rest, 4) < 4) throw DeflateDataEnded{};
        const unsigned length = rest[0] | unsigned(rest[1]) << 8;
        const unsigned complement = rest[2] | unsigned(rest[3]) << 8;
        if (length != (~complement & 0xffff)) Corrupt("invalid stored block lengths");
        stored_left_ = length;
        block_ = Block::kStored;
    }

    void CopyStored(std::size_t limit) {
        const std::size_t wanted = std::min(stored_left_, limit - fill_);
        const std::size_t n = bits_.ReadBytes(buffer_.get() + fill_, wanted);
        if (n < wanted) throw DeflateDataEnded{};
        fill_ += n;
        stored_left_ -= n;
        if (stored_left_ == 0) block_ = Block::kHeader;
    }

    void ReadDynamicCodes() {
        bits_.Refill();
        const unsigned literal_count = bits_.Take(5) + 257;
        const unsigned distance_count = bits_.Take(5) + 1;
        const unsigned length_code_count = bits_.Take(4) + 4;
        if (literal_count > 286 || distance_count > 30) Fail("too many length or distance symbols");
        std::array<std::uint8_t, 19> code_lengths{};
        for (unsigned i = 0; i < length_code_count; ++i) {
            bits_.Refill();
            code_lengths[kCodeLengthOrder[i]] = std::uint8_t(bits_.Take(3));
        }
        HuffmanCode length_code;
        if (length_code.Build(code_lengths, false) != HuffmanCode::Built::kOk) Fail("invalid code lengths set");

        std::array<std::uint8_t, 286 + 30> lengths{};
        const unsigned total = literal_count + distance_count;
        for (unsigned have = 0; have < total;) {
            bits_.Refill();
            const int symbol = length_code.Decode(bits_);
            if (symbol < 0) Fail("invalid code lengths set");
            if (symbol < 16) {
                lengths[have++] = std::uint8_t(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            unsigned times;
            if (symbol == 16) {
                if (have == 0) Fail("invalid bit length repeat");
                repeated = lengths[have - 1];
                times = 3 + bits_.Take(2);
            } else if (symbol == 17) {
                times = 3 + bits_.Take(3);
            } else {
                times = 11 + bits_.Take(7);
            }
            if (have + times > total) Fail("invalid bit length repeat");
            std::fill_n(lengths.begin() + have, times, repeated);
            have += times;
        }
        if (lengths[256] == 0) Fail("invalid code -- missing end-of-block");
        const std::span<const std::uint8_t> all(lengths.data(), total);
        if (dynamic_literals_.Build(all.first(literal_count), true) != HuffmanCode::Built::kOk)
            Fail("invalid literal/lengths set");
        if (dynamic_distances_.Build(all.subspan(literal_count), true) != HuffmanCode::Built::kOk)
            Fail("invalid distances set");
        literals_ = &dynamic_literals_;
        distances_ = &dynamic_distances_;
        block_ = Block::kCoded;
    }

    // The hot loop: one refill holds a whole literal, or a length and a
    // distance with their extra bits (at most 48 bits). The reader and the
    // fill are kept in locals: every byte written could otherwise alias them.
    void DecodeSymbols(std::size_t limit) {
        BitReader bits = bits_;
        const HuffmanCode& literals = *literals_;
        const HuffmanCode& distances = *distances_;
        std::uint8_t* const out = buffer_.get();
        std::size_t fill = fill_;
        while (fill < limit) {
            bits.Refill();
            const int symbol = literals.Decode(bits);
            if (symbol < 256) {
                if (symbol < 0) FailAt(bits, "invalid literal/length code");
                out[fill++] = std::uint8_t(symbol);
                continue;
            }
            if (symbol == 256) {
                block_ = Block::kHeader;
                break;
            }
            const unsigned length_symbol = unsigned(symbol) - 257;
            if (length_symbol >= kLengthBase.size()) FailAt(bits, "invalid literal/length code");
            const std::size_t length = kLengthBase[length_symbol] + bits.Take(kLengthExtra[length_symbol]);
            const int distance_symbol = distances.Decode(bits);
            if (distance_symbol < 0 || distance_symbol >= int(kDistanceBase.size()))
                FailAt(bits, "invalid distance code");
            const std::size_t distance =
                kDistanceBase[std::size_t(distance_symbol)] + bits.Take(kDistanceExtra[std::size_t(distance_symbol)]);
            if (distance > slid_ + fill) FailAt(bits, "invalid distance too far back");
            CopyMatch(out + fill, distance, length);
            fill += length;
        }
        bits_ = bits;
        fill_ = fill;
    }

    BitReader bits_;
    std::size_t capacity_;
    std::size_t max_take_;
    std::unique_ptr<std::uint8_t[]> buffer_;  // the window, then what waits to be taken
    std::size_t read_ = 0;                    // taken up to here
    std::size_t fill_ = 0;                    // inflated up to here
    std::size_t slid_ = 0;                    // bytes slid out of the buffer's start
    std::uint32_t adler_ = kAdler32Start;
    bool header_read_ = false;
    bool last_block_ = false;
    bool ended_ = false;
    Block block_ = Block::kHeader;
    std::size_t stored_left_ = 0;
    const HuffmanCode* literals_ = nullptr;
    const HuffmanCode* distances_ = nullptr;
    HuffmanCode dynamic_literals_;
    HuffmanCode dynamic_distances_;
};

ImageDataInflater::ImageDataInflater(const std::vector<std::span<const std::uint8_t>>& parts, std::size_t max_take)
    : stream_(std::make_unique<Stream>(parts, max_take)) {}

ImageDataInflater::~ImageDataInflater() = default;

std::span<const std::uint8_t> ImageDataInflater::Take(std::size_t size) { return stream_->Take(size); }

void ImageDataInflater::Finish() { stream_->Finish(); }

}  // namespace veilix

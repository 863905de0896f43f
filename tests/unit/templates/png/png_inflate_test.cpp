// Our inflater against zlib: the same bytes from every kind of block zlib
// writes, wherever the chunk boundaries fall, and the same verdict on
// damaged streams.
#include "templates/png/png_inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/png_test_builder.h"
#include "templates/png/png_decode_error.h"

namespace veilix::test {
namespace {

Bytes Deflate(const Bytes& raw, int level, int strategy) {
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, MAX_WBITS, 8, strategy) != Z_OK) std::abort();
    Bytes out(deflateBound(&zs, uLong(raw.size())));
    Bytes in = raw;  // zlib's input pointer is not const here
    zs.next_in = in.data();
    zs.avail_in = uInt(raw.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// What zlib makes of a stream: its bytes, or none when it refuses it.
std::optional<Bytes> ZlibInflate(const Bytes& stream, std::size_t room) {
    Bytes out(room + 1);
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, stream.data(), uLong(stream.size())) != Z_OK) return std::nullopt;
    out.resize(size);
    return out;
}

// Ours: `size` bytes taken `take` at a time from the stream cut into chunks
// of `piece` bytes, then the stream run to its end; none when refused.
std::optional<Bytes> OurInflate(const Bytes& stream, std::size_t size, std::size_t take, std::size_t piece) {
    std::vector<std::span<const std::uint8_t>> parts;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        parts.push_back(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
    if (parts.empty()) parts.push_back({});
    try {
        ImageDataInflater inflater(parts, take);
        Bytes out;
        for (std::size_t done = 0; done < size; done += take) {
            const auto bytes = inflater.Take(std::min(take, size - done));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        inflater.Finish();
        return out;
    } catch (const PngDecodeError&) {
        return std::nullopt;
    }
}

// Contents that give zlib's writer each of its kinds of work.
std::vector<std::pair<std::string, Bytes>> Contents() {
    std::mt19937 random(11);
    Bytes runs, text, periods, mixed = Noise(70000, 3);
    // Runs of one 3-byte colour: matches 3 back, as in a template's rows.
    for (int run = 0; runs.size() < 150000; ++run)
        for (int i = 0; i < 1 + int(random() % 400); ++i) runs.insert(runs.end(), {std::uint8_t(run), 0xff, 0x00});
    const std::string words[] = {"sheet ", "hole ", "edge ", "corner ", "menu ", "\n"};
    while (text.size() < 120000) {
        const std::string& w = words[random() % 6];
        text.insert(text.end(), w.begin(), w.end());
    }
    // Every short distance the copy treats apart, and some long ones.
    for (std::size_t period : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 300, 20000})
        for (std::size_t i = 0; i < 3 * period + 600; ++i) periods.push_back(std::uint8_t(i % period * 37 + period));
    for (std::size_t i = 0; i < mixed.size(); i += 1000) std::fill_n(mixed.begin() + i, 400, std::uint8_t(i));
    return {{"empty", {}},  {"one byte", {42}},   {"noise", Noise(100000)}, {"runs", runs},
            {"text", text}, {"periods", periods}, {"mixed", mixed},         {"zeros", Bytes(300000, 0)}};
}

TEST(PngInflate, GivesZlibsBytesForEveryKindOfBlockAndEveryChunkCut) {
    const std::pair<int, int> settings[] = {{0, Z_DEFAULT_STRATEGY},
                                            {1, Z_DEFAULT_STRATEGY},
                                            {6, Z_DEFAULT_STRATEGY},
                                            {9, Z_DEFAULT_STRATEGY},
                                            {6, Z_FILTERED},
                                            {6, Z_HUFFMAN_ONLY},
                                            {6, Z_RLE},
                                            {6, Z_FIXED}};
    for (const auto& [name, raw] : Contents())
        for (const auto& [level, strategy] : settings) {
            const Bytes stream = Deflate(raw, level, strategy);
            for (const auto& [take, piece] :
                 {std::pair<std::size_t, std::size_t>{65536, stream.size() + 1}, {4097, 8192}, {1000, 1}, {1, 7}}) {
                if (piece < 8 && raw.size() > 20000) continue;  // a byte a chunk: small inputs show it
                SCOPED_TRACE(name + " level " + std::to_string(level) + " strategy " + std::to_string(strategy) +
                             " take " + std::to_string(take) + " piece " + std::to_string(piece));
                const std::optional<Bytes> ours = OurInflate(stream, raw.size(), take, piece);
                ASSERT_TRUE(ours.has_value());
                EXPECT_TRUE(*ours == raw);
            }
        }
}

// A zlib stream of one block of fixed codes, written bit by bit: symbols
// and distances as the block's codes, with the checksum of `checked`.
class FixedBlock {
public:
    FixedBlock() { Bits(0b011, 3); }  // the last block, fixed codes
    FixedBlock& Literal(std::uint8_t byte) { return Code(0x30 + byte, 8); }
    // Lengths 3 to 10 and distances 1 to 4 have no extra bits.
    FixedBlock& Match(int length, int distance) {
        Code(unsigned(254 + length), 7);
        return Code(unsigned(distance - 1), 5);
    }
    Bytes Stream(const Bytes& checked) {
        Code(0, 7);  // end of block
        // Sized once: GCC 12 misreads a small vector grown by insert.
        Bytes out(2 + bytes_.size() + 4);
        out[0] = 0x78;
        out[1] = 0x01;
        std::copy(bytes_.begin(), bytes_.end(), out.begin() + 2);
        WriteBigEndian32(out.data() + 2 + bytes_.size(),
                         std::uint32_t(adler32(1, checked.data(), uInt(checked.size()))));
        return out;
    }

private:
    // Codes go most significant bit first, other fields least significant first.
    FixedBlock& Code(unsigned code, int length) {
        for (int i = length - 1; i >= 0; --i) Bits((code >> i) & 1, 1);
        return *this;
    }
    void Bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i, ++used_) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() |= std::uint8_t(((value >> i) & 1) << (used_ % 8));
        }
    }
    Bytes bytes_;
    int used_ = 0;
};

// A match may reach back over all that was inflated, and not one byte further.
TEST(PngInflate, AMatchReachingBeforeTheStreamsStartIsRefused) {
    const Bytes four = {'a', 'a', 'a', 'a'}, abab = {'a', 'b', 'a', 'b', 'a'};
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t size;
        const char* refusal;  // none: inflates
    };
    const Case cases[] = {
        {"one back after one", FixedBlock().Literal('a').Match(3, 1).Stream(four), 4, nullptr},
        {"two back after two", FixedBlock().Literal('a').Literal('b').Match(3, 2).Stream(abab), 5, nullptr},
        {"one back from nothing", FixedBlock().Match(4, 1).Stream(four), 4, "invalid distance too far back"},
        {"two back after one", FixedBlock().Literal('a').Match(3, 2).Stream(four), 4, "invalid distance too far back"},
        {"four back after three", FixedBlock().Literal('a').Literal('b').Literal('a').Match(3, 4).Stream(abab), 6,
         "invalid distance too far back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZlibInflate(c.stream, c.size).has_value(), c.refusal == nullptr);
        std::vector<std::span<const std::uint8_t>> parts = {c.stream};
        ImageDataInflater inflater(parts, 64);
        try {
            inflater.Take(c.size);
            inflater.Finish();
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const PngDecodeError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Damaged streams: cut short, bits flipped, bytes overwritten. Ours must take
// exactly those zlib takes, with the same bytes.
TEST(PngInflate, RefusesWhatZlibRefusesAndAgreesOnTheRest) {
    std::mt19937 random(5);
    int refused = 0, taken = 0;
    for (const auto& [name, raw] : Contents()) {
        if (raw.size() > 150000) continue;
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY}) {
            const Bytes good =
                Deflate(Bytes(raw.begin(), raw.begin() + std::min<std::size_t>(raw.size(), 3000)), 6, strategy);
            const std::size_t size = std::min<std::size_t>(raw.size(), 3000);
            for (int trial = 0; trial < 300; ++trial) {
                Bytes stream = good;
                const std::size_t at = random() % stream.size();
                switch (trial % 3) {
                    case 0: stream.resize(at); break;
                    case 1: stream[at] ^= std::uint8_t(1 << (random() % 8)); break;
                    default: stream[at] = std::uint8_t(random()); break;
                }
                const std::optional<Bytes> theirs = ZlibInflate(stream, size + 70000);
                const bool zlib_takes = theirs && theirs->size() >= size;
                const std::optional<Bytes> ours = OurInflate(stream, size, 997, 4096);
                SCOPED_TRACE(name + " strategy " + std::to_string(strategy) + " trial " + std::to_string(trial));
                ASSERT_EQ(ours.has_value(), zlib_takes);
                if (ours) {
                    EXPECT_TRUE(std::equal(ours->begin(), ours->end(), theirs->begin()));
                    ++taken;
                } else {
                    ++refused;
                }
            }
        }
    }
    // Both verdicts must have come up, or the damage tested nothing.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(taken, 10);
}

}  // namespace
}  // namespace veilix::test

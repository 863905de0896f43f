/*
 * Builds a canonical Huffman decoder from per-symbol code lengths and decodes symbols with it.
 * Build counts the codes of each length, checks that the lengths fill the code space, hands out
 * canonical codes in symbol order, stores the symbols in that order and writes each short code,
 * bit-reversed, into the fast table. DecodeLong uses the counts and symbol order from the last
 * Build, so Build must run before any decoding.
 */
#include "templates/png/png_huffman.h"

namespace veilix {

HuffmanCode::Built HuffmanCode::Build(std::span<const std::uint8_t> lengths, bool allow_single) {
    counts_.fill(0);
    for (const std::uint8_t length : lengths) ++counts_[length];
    counts_[0] = 0;
    int left = 1;  // codes of the current length not yet taken
    int longest = 0;
    for (int length = 1; length <= kMaxBits; ++length) {
        // Free codes double with each bit. For lengths {1,2,2}: left is 2-1=1, then 2-2=0, so the
        // code is complete.
        left = left * 2 - counts_[length];
        if (left < 0) return Built::kOverSubscribed;
        if (counts_[length] != 0) longest = length;
    }
    // A lone one-bit code leaves left at 1; only allow_single lets that through.
    if (left > 0 && longest != 0 && !(allow_single && longest == 1)) return Built::kIncomplete;

    std::array<std::uint16_t, kMaxBits + 2> offsets{};
    for (int length = 1; length <= kMaxBits; ++length) offsets[length + 1] = offsets[length] + counts_[length];
    std::array<std::uint16_t, kMaxBits + 1> next_code{};
    for (int length = 1, code = 0; length <= kMaxBits; ++length) {
        code = (code + counts_[length - 1]) << 1;
        next_code[length] = std::uint16_t(code);
    }
    fast_.fill(0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        symbols_[offsets[length]++] = std::uint16_t(symbol);
        const unsigned code = next_code[length]++;
        if (length > kFastBits) continue;
        // Deflate sends a code's bits from its most significant one on.
        unsigned reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
        // Length is at least 1, so no entry is 0, the empty marker.
        const auto entry = std::uint16_t(symbol << 4 | unsigned(length));
        // For a 3-bit code reversed to 5, entries 5, 13, 21 and so on all match, whatever the
        // higher bits are.
        for (unsigned i = reversed; i < kFastSize; i += 1u << length) fast_[i] = entry;
    }
    return Built::kOk;
}

// Canonical decoding: at each length, the codes of that length are the
// `counts_[length]` values from `first` on.
int HuffmanCode::DecodeLong(BitReader& bits) const {
    const std::uint64_t peek = bits.Peek();
    int code = 0, first = 0, index = 0;
    for (int length = 1; length <= kMaxBits; ++length) {
        code |= int((peek >> (length - 1)) & 1);
        const int count = counts_[length];
        if (code - first < count) {
            bits.Drop(unsigned(length));
            return symbols_[std::size_t(index + code - first)];
        }
        index += count;
        // Moves to the first code of the next length, one bit longer.
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

}  // namespace veilix

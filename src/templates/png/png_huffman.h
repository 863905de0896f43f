#pragma once
// A deflate Huffman code: built from its code lengths, then decoded a symbol
// at a time. Codes of up to kFastBits bits are found with one table look-up;
// the rare longer ones are decoded bit by bit from the code's canonical order.

#include <array>
#include <cstdint>
#include <span>

#include "templates/png/png_bit_reader.h"

namespace veilix {

class HuffmanCode {
public:
    static constexpr int kMaxBits = 15;
    static constexpr int kMaxSymbols = 288;

    enum class Built { kOk, kOverSubscribed, kIncomplete };
    // Lengths of 0 leave a symbol out. A code that leaves codes unused is
    // refused, except one of a single one-bit code where allow_single says so
    // (a distance code may have a lone symbol).
    Built Build(std::span<const std::uint8_t> lengths, bool allow_single);

    // The next symbol, or -1 for a code no symbol has. Needs 15 bits in hand.
    int Decode(BitReader& bits) const {
        const std::uint16_t entry = fast_[bits.Peek() & (kFastSize - 1)];
        if (entry != 0) {
            bits.Drop(entry & 15);
            return entry >> 4;
        }
        return DecodeLong(bits);
    }

private:
    static constexpr int kFastBits = 10;
    static constexpr int kFastSize = 1 << kFastBits;

    int DecodeLong(BitReader& bits) const;

    // symbol << 4 | length; 0 where the code is longer or unused.
    std::array<std::uint16_t, kFastSize> fast_{};
    std::array<std::uint16_t, kMaxBits + 1> counts_{};
    std::array<std::uint16_t, kMaxSymbols> symbols_{};  // in canonical order
};

}  // namespace veilix

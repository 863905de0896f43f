#pragma once
// Deflate's bits, least significant first, read across the IDAT chunks in
// place: a chunk boundary may fall anywhere, even inside a code. The reader
// keeps up to 64 bits ahead; past the end of the data it supplies zero bits,
// and Overran() tells whether any of those were used.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace veilix {

// The data ended inside the deflate stream.
struct DeflateDataEnded {};

class BitReader {
public:
    explicit BitReader(const std::vector<std::span<const std::uint8_t>>& parts) : parts_(&parts) {
        if (!parts.empty()) data_ = parts.front();
    }

    // At least 56 bits in hand afterwards. Above them the wide load may leave
    // bits of the next byte, which the next refill ORs in again unchanged.
    void Refill() {
        if (data_.size() - pos_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, data_.data() + pos_, 8);
            if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
            bits_ |= word << count_;
            pos_ += (63 - count_) >> 3;
            count_ |= 56;
        } else {
            RefillSlowly();
        }
    }
    std::uint64_t Peek() const { return bits_; }
    void Drop(unsigned n) {
        bits_ >>= n;
        count_ -= n;
    }
    // n <= 32 bits, with at least n in hand.
    std::uint32_t Take(unsigned n) {
        const auto value = std::uint32_t(bits_ & ((std::uint64_t{1} << n) - 1));
        Drop(n);
        return value;
    }
    bool Overran() const { return padded_ * 8 > count_; }

    // Drops the bits up to the next byte boundary.
    void AlignToByte() {
        Drop(count_ % 8);
        if (Overran()) throw DeflateDataEnded{};
    }
    // After AlignToByte: up to `size` whole bytes into out, the ones in hand
    // first; fewer only where the data ends.
    std::size_t ReadBytes(std::uint8_t* out, std::size_t size) {
        std::size_t done = 0;
        for (; done < size && count_ >= 8 * (padded_ + 1); ++done) *out++ = std::uint8_t(Take(8));
        // A wide refill leaves the byte after its last whole one above the
        // bits in hand; it is read again below, so it must not stay there.
        if (count_ == 0) bits_ = 0;
        while (done < size && (pos_ < data_.size() || NextPart())) {
            const std::size_t n = std::min(size - done, data_.size() - pos_);
            std::memcpy(out, data_.data() + pos_, n);
            pos_ += n;
            out += n;
            done += n;
        }
        return done;
    }

private:
    bool NextPart() {
        if (part_ + 1 >= parts_->size()) return false;
        data_ = (*parts_)[++part_];
        pos_ = 0;
        return true;
    }
    void RefillSlowly() {
        while (count_ < 56) {  // at most 63 after: a wide refill shifts by it
            if (pos_ < data_.size() || NextPart()) {
                if (pos_ == data_.size()) continue;  // an empty chunk
                bits_ |= std::uint64_t{data_[pos_++]} << count_;
            } else {
                // Zero bits already used mean the data ended in the stream.
                if (Overran()) throw DeflateDataEnded{};
                ++padded_;
            }
            count_ += 8;
        }
    }

    const std::vector<std::span<const std::uint8_t>>* parts_;
    std::size_t part_ = 0;
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
    unsigned padded_ = 0;  // zero bytes supplied past the end
};

}  // namespace veilix

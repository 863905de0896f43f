#include "templates/png/png_adler32.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veilix {
namespace {

constexpr std::uint32_t kBase = 65521;
// The most bytes after which the sums still fit 32 bits before the modulo.
constexpr std::size_t kMostBeforeModulo = 5552;

void Scalar(std::uint32_t& a, std::uint32_t& b, const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        a += data[i];
        b += a;
    }
}

#if defined(__SSE2__)
// 32 bytes a step. Over a block, a gains the bytes' sum and b gains 32 times a
// as it stood before the block plus the bytes weighted 32, 31, .., 1.
void Blocks(std::uint32_t& a, std::uint32_t& b, const std::uint8_t* data, std::size_t blocks) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHigh = _mm_set_epi16(25, 26, 27, 28, 29, 30, 31, 32);
    const __m128i weightsHigh2 = _mm_set_epi16(17, 18, 19, 20, 21, 22, 23, 24);
    const __m128i weightsLow = _mm_set_epi16(9, 10, 11, 12, 13, 14, 15, 16);
    const __m128i weightsLow2 = _mm_set_epi16(1, 2, 3, 4, 5, 6, 7, 8);
    __m128i sums = zero;      // of the bytes (two 64-bit halves)
    __m128i aBefore = zero;   // of a before each block, added up (32-bit lanes)
    __m128i weighted = zero;  // of the weighted bytes (32-bit lanes)
    for (std::size_t k = 0; k < blocks; ++k, data += 32) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
        aBefore = _mm_add_epi32(aBefore, sums);
        sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_sad_epu8(first, zero), _mm_sad_epu8(second, zero)));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(first, zero), weightsHigh));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(first, zero), weightsHigh2));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(second, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(second, zero), weightsLow2));
    }
    alignas(16) std::uint32_t lanes[4];
    const auto total = [&](__m128i v) {
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        return std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    };
    // The byte sums sit in lanes 0 and 2; so do the running sums of them.
    const std::uint64_t bytes = total(sums);
    const std::uint64_t before = total(aBefore);
    b = std::uint32_t((b + std::uint64_t{32} * blocks * a + 32 * before + total(weighted)) % kBase);
    a = std::uint32_t((a + bytes) % kBase);
}
#endif

}  // namespace

std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    while (size > 0) {
        std::size_t chunk = size < kMostBeforeModulo ? size : kMostBeforeModulo;
#if defined(__SSE2__)
        const std::size_t blocks = chunk / 32;
        Blocks(a, b, data, blocks);
        data += blocks * 32;
        size -= blocks * 32;
        chunk -= blocks * 32;
#endif
        Scalar(a, b, data, chunk);
        a %= kBase;
        b %= kBase;
        data += chunk;
        size -= chunk;
    }
    return (b << 16) | a;
}

}  // namespace veilix

// Our checksum against zlib's own over lengths around its block and modulo
// boundaries, at every alignment, and over bytes that push the sums highest.
#include "templates/png/png_adler32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace veilix {
namespace {

std::uint32_t Zlib(std::uint32_t adler, const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t size) {
    return std::uint32_t(adler32_z(adler, bytes.data() + from, size));
}

TEST(PngAdler32, AgreesWithZlibAtEveryLengthAndAlignmentThatMatters) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(200000);
    for (auto& byte : noise) byte = std::uint8_t(random());
    const std::vector<std::uint8_t> highest(noise.size(), 0xff);
    for (const std::vector<std::uint8_t>* bytes : {&std::as_const(noise), &highest})
        for (const std::size_t size : {0, 1, 15, 31, 32, 33, 64, 100, 5551, 5552, 5553, 11104, 65536, 199990})
            for (std::size_t from = 0; from < 4; ++from)
                EXPECT_EQ(Adler32(kAdler32Start, bytes->data() + from, size), Zlib(1, *bytes, from, size))
                    << "size " << size << " from " << from;
}

TEST(PngAdler32, ContinuesFromAnEarlierChecksumAsZlibDoes) {
    std::vector<std::uint8_t> bytes(70000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7 + i / 300);
    // Pieces of the sizes one inflate step hands over, uneven on purpose.
    std::uint32_t ours = kAdler32Start;
    std::size_t at = 0;
    for (const std::size_t piece : {1, 600, 4096, 5553, 33, 59717}) {
        ours = Adler32(ours, bytes.data() + at, piece);
        at += piece;
    }
    ASSERT_EQ(at, bytes.size());
    EXPECT_EQ(ours, Zlib(1, bytes, 0, bytes.size()));
}

}  // namespace
}  // namespace veilix

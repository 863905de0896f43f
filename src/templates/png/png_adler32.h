#pragma once
// The zlib stream's checksum (Adler-32) over the bytes it inflates to, worked
// out by us: several bytes per step where the processor allows, where zlib's
// own goes a byte at a time.

#include <cstddef>
#include <cstdint>

namespace veilix {

inline constexpr std::uint32_t kAdler32Start = 1;

// The checksum of the bytes so far (adler) extended by data[0, size).
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace veilix

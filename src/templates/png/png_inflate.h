#pragma once
// Inflating a PNG stream's image data across its IDAT chunks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace veilix {

// Inflates the zlib stream formed by the data of consecutive IDAT chunks,
// reading the chunks in place.
// The inflated bytes are handed out from the inflater's own buffer, which
// also holds the stream's window, so that nothing is copied on the way.
class ImageDataInflater {
public:
    // Take never asks for more than max_take bytes at once.
    ImageDataInflater(const std::vector<std::span<const std::uint8_t>>& parts, std::size_t max_take);
    ~ImageDataInflater();
    ImageDataInflater(const ImageDataInflater&) = delete;
    ImageDataInflater& operator=(const ImageDataInflater&) = delete;

    // The next `size` inflated bytes, valid until the next call. Throws
    // PngDecodeError when the data ends first or is corrupt.
    std::span<const std::uint8_t> Take(std::size_t size);

    // Runs the stream to its end so its checksum is verified; data beyond the
    // image is ignored.
    void Finish();

private:
    class Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace veilix

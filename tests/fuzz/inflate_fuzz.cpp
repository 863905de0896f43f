// Feeds arbitrary bytes to our inflater as a zlib stream and holds it to
// zlib's verdict: where zlib inflates the stream, ours must give the same
// bytes; where zlib finds it corrupt or cut short, ours must refuse it.
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "templates/png/png_decode_error.h"
#include "templates/png/png_inflate.h"

namespace {

constexpr std::size_t kMaxOutput = 1 << 18;
constexpr std::size_t kTake = 4093;

// Ours over the input cut into two chunks at `cut`: `size` bytes, then the
// stream run to its end. False when it refuses the stream.
bool OurInflate(std::span<const std::uint8_t> in, std::size_t cut, std::size_t size, std::vector<std::uint8_t>& out) {
    const std::vector<std::span<const std::uint8_t>> parts = {in.first(cut), in.subspan(cut)};
    try {
        veilix::ImageDataInflater inflater(parts, kTake);
        for (std::size_t done = 0; done < size; done += kTake) {
            const auto bytes = inflater.Take(std::min(kTake, size - done));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        inflater.Finish();
        return true;
    } catch (const veilix::PngDecodeError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says where the chunk boundary falls.
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    const std::size_t cut = stream.empty() ? 0 : data[0] % (stream.size() + 1);

    static std::vector<std::uint8_t> theirs(kMaxOutput);  // once: runs are many
    uLongf produced = kMaxOutput;
    const int verdict = uncompress(theirs.data(), &produced, stream.data(), uLong(stream.size()));
    if (verdict == Z_BUF_ERROR || verdict == Z_MEM_ERROR) return 0;  // more than we look at
    std::vector<std::uint8_t> ours;
    if (verdict == Z_OK) {
        if (!OurInflate(stream, cut, produced, ours)) std::abort();
        // std::equal, not memcmp: an empty stream's bytes have no address.
        if (ours.size() != produced || !std::equal(ours.begin(), ours.end(), theirs.begin())) std::abort();
    } else if (OurInflate(stream, cut, 0, ours)) {
        std::abort();
    }
    return 0;
}

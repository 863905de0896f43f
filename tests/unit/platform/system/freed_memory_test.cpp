#include "platform/system/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace veilix {
namespace {

// Resident anonymous memory of this process, in KiB.
long ResidentAnonymousKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(ReturnFreedMemory, FreedHeapBetweenLiveBlocksLeavesTheResidentSet) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library keeps freed heap pages for us to return";
#endif
    if (kOwnAllocator) GTEST_SKIP() << "the address sanitizer's allocator keeps a heap of its own";
    // Blocks below the size the C library maps on its own, every other one
    // freed: the holes lie between live blocks, so freeing them returns no
    // page by itself.
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 64;
    std::vector<void*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        void* block = std::malloc(kBlock);
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, kBlock);
        blocks.push_back(block);
    }
    for (int i = 0; i < kBlocks; i += 2) std::free(blocks[std::size_t(i)]);
    const long before = ResidentAnonymousKiB();
    ASSERT_GT(before, 0);

    ReturnFreedMemory();

    const long freedKiB = long(kBlock / 1024) * (kBlocks / 2);
    EXPECT_LE(ResidentAnonymousKiB(), before - freedKiB / 2);
    for (int i = 1; i < kBlocks; i += 2) std::free(blocks[std::size_t(i)]);
}

}  // namespace
}  // namespace veilix

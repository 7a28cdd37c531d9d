#include "engine/pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace rf {
namespace {

struct Block {
    unsigned char* p;
    std::size_t bytes;
    unsigned char fill;
};

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.bytes; ++i)
        if (b.p[i] != b.fill) return false;
    return true;
}

// Blocks of every size class, the edges included and one past the largest, live side by side
// through frees and reuse: none overlaps another, each keeps what was written into it and is
// aligned for any type.
TEST(Pool, LiveBlocksNeverOverlapAcrossReuse) {
    const std::size_t sizes[] = {
        0, 1, 15, 16, 17, 24, 216, 1000, pool::kLargestBlock, pool::kLargestBlock + 1, 5000};
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](std::size_t bytes) {
        auto* p = static_cast<unsigned char*>(pool::Allocate(bytes));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
        std::memset(p, fill, bytes);
        live.push_back({p, bytes, fill++});
    };
    const uint64_t before = pool::Allocations();
    for (int round = 0; round < 300; ++round)
        for (std::size_t s : sizes) take(s);
    EXPECT_EQ(pool::Allocations() - before, live.size());
    for (size_t i = 0; i < live.size(); i += 2) pool::Free(live[i].p, live[i].bytes);
    std::vector<Block> kept;
    for (size_t i = 1; i < live.size(); i += 2) kept.push_back(live[i]);
    live = kept;
    for (int round = 0; round < 150; ++round)
        for (std::size_t s : sizes) take(s);
    for (const Block& b : live) EXPECT_TRUE(Intact(b)) << b.bytes << " bytes";
    for (const Block& b : live) pool::Free(b.p, b.bytes);
    pool::Free(nullptr, 16);
}

TEST(Pool, ContainersGrowAndShrinkThroughIt) {
    std::vector<int, PoolAllocator<int>> v;
    for (int i = 0; i < 1000; ++i) v.push_back(i);  // past the largest block, onto the heap
    v.resize(3);
    v.shrink_to_fit();
    EXPECT_EQ(v, (std::vector<int, PoolAllocator<int>>{0, 1, 2}));
}

}  // namespace
}  // namespace rf

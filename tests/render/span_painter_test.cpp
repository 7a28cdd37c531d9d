#include "render/sdl/span_painter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rf;

// The row writers store four pixels at a time and overlap the last four: every width must
// write exactly its own pixels, nothing before or after them.
TEST(Spans, WriteExactlyTheirPixelsAtEveryWidth) {
    constexpr uint32_t kOld = 0x11111111u, kNew = 0xABCDEF01u, kRank = 5;
    for (int start : {0, 1, 3}) {
        for (int n = 1; n <= 13; ++n) {
            std::vector<uint32_t> filled(24, kOld), ranked(24, kOld), ranks(24);
            for (size_t i = 0; i < ranks.size(); ++i) ranks[i] = (i * 7) % 11;  // both sides of kRank
            spans::Fill(filled.data() + start, n, kNew);
            spans::FillAtOrBelow(ranked.data() + start, ranks.data() + start, n, kRank, kNew);
            for (int x = 0; x < 24; ++x) {
                const bool inside = x >= start && x < start + n;
                EXPECT_EQ(filled[x], inside ? kNew : kOld) << "fill, start " << start << " width " << n << " x " << x;
                EXPECT_EQ(ranked[x], inside && ranks[x] <= kRank ? kNew : kOld)
                    << "ranked, start " << start << " width " << n << " x " << x;
            }
        }
    }
}

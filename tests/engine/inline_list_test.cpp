#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inline_list.h"

using namespace rf;

namespace {
// Notes its name when it goes.
struct Noted {
    std::string name;
    std::vector<std::string>* gone;
    ~Noted() { gone->push_back(name); }
};
}  // namespace

// Entries stay in order while the list moves out of itself and while one is erased, and each
// entry is destroyed exactly once, first to last.
TEST(InlineList, KeepsOrderPastItsInlineRoomAndDestroysEachOnce) {
    std::vector<std::string> gone;
    {
        InlineList<std::unique_ptr<Noted>, 2> list;
        for (const char* n : {"a", "b", "c", "d", "e"}) list.push_back(std::unique_ptr<Noted>(new Noted{n, &gone}));
        ASSERT_EQ(list.size(), 5u);
        list.erase(list.begin() + 1);
        EXPECT_EQ(gone, (std::vector<std::string>{"b"}));
        std::string order;
        for (auto& p : list) order += p->name;
        EXPECT_EQ(order, "acde");
        list.erase(list.end() - 1);
        EXPECT_EQ(list[2]->name, "d");
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

/*
 * Checks that SaturatingAdd and SaturatingMul stop at the ends of int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/math.h"

using namespace rf;

TEST(Saturating, SumsAndProductsStopAtTheEndsOfInt) {
    struct Case {
        int a, b, sum, product;
    } cases[] = {
        {2, 3, 5, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX},
        {INT_MAX - 5, 10, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN},
        {429496730, 10, 429496740, INT_MAX},
        {-429496730, 10, -429496720, INT_MIN},
    };
    // 429496730 * 10 is 4 more than 2^32, so a product that wrapped would be a harmless-looking 4.
    // INT_MIN * -1 is one more than INT_MAX.
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

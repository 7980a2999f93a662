// Arrays with their own bounds: elements addressed in the array's own index
// space, first index fastest in memory, and views that share the elements.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "base/BoundedArray.h"

namespace {

using namespace morvik;

TEST(BoundedArray, ElementsLieInMemoryWithTheFirstIndexFastest) {
    // Field(0:2, -1:0, 5:6): extents 3, 2, 2.
    BoundedArray<int, 3> field({0, -1, 5}, {2, 0, 6});
    ASSERT_EQ(field.size(), 12u);
    int next = 0;
    for (std::int32_t k = 5; k <= 6; ++k)
        for (std::int32_t j = -1; j <= 0; ++j)
            for (std::int32_t i = 0; i <= 2; ++i) field(i, j, k) = next++;
    for (int n = 0; n < 12; ++n) EXPECT_EQ(field.data()[n], n);

    // One dimension: a lower and an upper bound, not bounds and a value.
    const BoundedArray<float, 1> line({1}, {7});
    EXPECT_EQ(line.size(), 7u);
    EXPECT_EQ(line.UpperBound(0), 7);
    EXPECT_EQ(line(7), 0.0f);

    EXPECT_EQ(field.Extent(0), 3u);
    EXPECT_EQ(field.Extent(1), 2u);
    EXPECT_EQ(field.LowerBound(2), 5);
    EXPECT_EQ(field.UpperBound(1), 0);
}

TEST(BoundedArray, ContainsTellsTheBoundsInEveryDimension) {
    const BoundedArray<float, 2> field({0, 1}, {3, 2});
    struct Case {
        std::int32_t i, j;
        bool inside;
    };
    const Case cases[] = {{0, 1, true},  {3, 2, true},  {-1, 1, false}, {4, 1, false},
                          {0, 0, false}, {0, 3, false}, {2, 2, true}};
    for (const Case& c : cases) EXPECT_EQ(field.Contains(c.i, c.j), c.inside) << c.i << "," << c.j;
}

TEST(BoundedArray, AnUpperBoundBelowTheLowerGivesAnEmptyArray) {
    const BoundedArray<float, 2> empty({1, 1}, {0, 5});
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.Extent(0), 0u);
    EXPECT_FALSE(empty.Contains(1, 1));
    EXPECT_TRUE((BoundedArray<float, 1>().empty()));

    // The widest bounds count without overflow.
    const ArrayBounds<1> widest{{std::numeric_limits<std::int32_t>::min()},
                                {std::numeric_limits<std::int32_t>::max()}};
    EXPECT_EQ(widest.Extent(0), std::size_t{1} << 32);
}

TEST(BoundedArray, BoundsBeyondWhatMemoryCanCountMakeNoArray) {
    // 2^21 x 2^21 x 2^22 elements: the count wraps to 0 in 64 bits, which
    // would make an empty array that element access then writes past.
    const ArrayBounds<3> wrapping{{1, 1, 1}, {1 << 21, 1 << 21, 1 << 22}};
    EXPECT_EQ(wrapping.Size(), std::numeric_limits<std::size_t>::max());
    EXPECT_THROW((BoundedArray<float, 3>(wrapping)), std::length_error);
    const ArrayBounds<3> widest{{std::numeric_limits<std::int32_t>::min(), 1, 1},
                                {std::numeric_limits<std::int32_t>::max(), 1 << 16, 1 << 16}};
    EXPECT_EQ(widest.Size(), std::numeric_limits<std::size_t>::max());
    const ArrayBounds<2> fits{{1, 1}, {1 << 30, 1 << 30}};
    EXPECT_EQ(fits.Size(), std::size_t{1} << 60);
}

TEST(BoundedArray, ViewsShareTheElementsWithTheSameIndexing) {
    BoundedArray<float, 2> field({0, 0}, {2, 1});
    BoundedArrayView<float, 2> view = field;
    view(2, 1) = 7.5f;
    EXPECT_EQ(field(2, 1), 7.5f);

    const BoundedArrayView<const float, 2> reading = view;
    EXPECT_EQ(reading(2, 1), 7.5f);
    EXPECT_EQ(reading.Bounds(), field.Bounds());

    // Any contiguous buffer, wrapped with its bounds.
    std::vector<float> buffer{1, 2, 3, 4, 5, 6};
    const BoundedArrayView<float, 2> wrapped(buffer.data(), {{1, 10}, {3, 11}});
    EXPECT_EQ(wrapped(1, 11), 4.0f);
    EXPECT_EQ(wrapped(3, 10), 3.0f);
}

}  // namespace

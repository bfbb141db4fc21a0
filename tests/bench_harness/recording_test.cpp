/*
 * Checks on hand-worked figures how a recording is cut into frames at its key times, and how the
 * two statistics are taken.
 */
#include "bench/recording.hpp"

#include <gtest/gtest.h>

namespace bench {

TEST(SplitFrames, GivesEachKeyItsBytesAndTheTimeToItsLastByte) {
    Recording r;
    r.started = 0;
    r.chunks = {{10, "abc"}, {20, "de"}, {150, "x"}, {180, "yz"}, {420, "q"}};
    // The key at 100 owns the chunks at 150 and 180, so 1 + 2 bytes and 180 - 100 = 80.
    r.keys = {100, 300, 400};
    std::vector<Frame> frames = splitFrames(r);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].bytes, 5u);
    EXPECT_EQ(frames[0].latency, 20);
    EXPECT_EQ(frames[1].bytes, 3u);
    EXPECT_EQ(frames[1].latency, 80);
    EXPECT_EQ(frames[2].bytes, 0u);  // a key that drew nothing
    EXPECT_EQ(frames[2].latency, -1);
    EXPECT_EQ(frames[3].bytes, 1u);
    EXPECT_EQ(frames[3].latency, 20);
}

TEST(Statistics, MedianAndNearestRankPercentile) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    // An even count takes the mean of the middle two, 50 and 51.
    EXPECT_EQ(median(hundred), 50.5);
    EXPECT_EQ(percentile(hundred, 99), 99);
    EXPECT_EQ(percentile(hundred, 100), 100);
    EXPECT_EQ(median({3, 1, 2}), 2);
    EXPECT_EQ(percentile({7}, 99), 7);
}

}  // namespace bench

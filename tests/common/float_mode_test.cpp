// The floating-point guard: denormal results and inputs are zero while it is held, and the
// mode it found is back once it is gone, also when guards nest.
#include "common/float_mode.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tarmelo {
namespace {

// Through volatile values, so that nothing is folded at compile time.
float half_of_smallest_normal() {
    volatile float smallest = std::numeric_limits<float>::min();
    volatile float half = smallest / 2.0f;
    return half;
}

float denormal_times_one() {
    volatile float denormal = std::numeric_limits<float>::denorm_min();
    volatile float product = denormal * 1.0f;
    return product;
}

TEST(FloatModeGuard, FlushesDenormalsInsideAndRestoresTheModeAfter) {
    // Without a guard the processor underflows gradually.
    ASSERT_NE(half_of_smallest_normal(), 0.0f);
    ASSERT_NE(denormal_times_one(), 0.0f);
    {
        const FloatModeGuard outer;
        EXPECT_EQ(half_of_smallest_normal(), 0.0f); // a denormal result is flushed
        EXPECT_EQ(denormal_times_one(), 0.0f);      // a denormal input counts as zero
        {
            const FloatModeGuard inner;
            EXPECT_EQ(half_of_smallest_normal(), 0.0f);
        }
        // The inner guard restores the mode it found: still flushing.
        EXPECT_EQ(half_of_smallest_normal(), 0.0f);
    }
    EXPECT_NE(half_of_smallest_normal(), 0.0f);
    EXPECT_NE(denormal_times_one(), 0.0f);
}

} // namespace
} // namespace tarmelo

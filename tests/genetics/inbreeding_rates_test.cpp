// Rates of inbreeding, the regression slope with its truncated x mean, the two-point rate and
// the column slope that the subpopulation sections share, the second form of the kinship means
// and rates, and the correlation coefficient.
#include "genetics/inbreeding_rates.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/float_mode.hpp"

namespace tarmelo {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A float that must be NaN, or equal (a zero must be +0).
void expect_value(float actual, float expected, float tolerance = 0.0f) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else if (expected == 0.0f && tolerance == 0.0f) {
        EXPECT_EQ(actual, 0.0f);
        EXPECT_FALSE(std::signbit(actual)) << "negative zero";
    } else {
        EXPECT_NEAR(actual, expected, tolerance);
    }
}

// kinship_per_year with column 1 = F(t) and column 3 = 2 f(t) (halved to f(t)); column c of
// the others holds c so that the halving shows.
Table<float> kinship_table(const std::vector<float>& f_values, const std::vector<float>& kin) {
    const int ny = static_cast<int>(f_values.size());
    Table<float> t(ny, 6);
    for (int r = 1; r <= ny; ++r) {
        t(r, 1) = f_values[static_cast<std::size_t>(r - 1)];
        t(r, 2) = 2.0f;
        t(r, 3) = 2.0f * kin[static_cast<std::size_t>(r - 1)];
        t(r, 4) = 4.0f;
        t(r, 5) = 5.0f;
        t(r, 6) = 6.0f;
    }
    return t;
}

TEST(RegressionSlope, TruncatedMeanOfX) {
    FloatModeGuard guard;
    struct Case {
        const char* name;
        std::vector<std::int32_t> x;
        std::vector<float> y;
        float expected;
    };
    const std::vector<Case> cases = {
        // xm = 10/4 truncated = 2, Sxx = 1 + 0 + 1 + 4 = 6, Sxy = 3 + 0 + 1 + 6 = 10.
        {"even count: not the textbook 2", {1, 2, 3, 4}, {2, 4, 6, 8}, 10.0f / 6.0f},
        {"odd count: textbook slope", {1, 2, 3}, {2, 4, 6}, 2.0f},
        // xm = 5: Sxx = 85, Sxy = 85 - 0.5 x 5 = 82.5.
        {"x = 1 to 10, y = x",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         82.5f / 85.0f},
        // xm = -2/3 truncated toward zero = 0 (not -1), ym = 4/3, Sxx = 6,
        // Sxy = (-8 - 2 - 2) - (4/3)(-2) = -28/3.
        {"negative x", {-2, -1, 1}, {4, 2, -2}, -28.0f / 18.0f},
        {"no points", {}, {}, kNaN},
        {"one point", {3}, {1.5f}, kNaN},
        {"equal x values", {2, 2, 2}, {1, 2, 3}, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_value(compute_regression_slope(c.x, c.y), c.expected, 1e-6f);
    }
}

TEST(TwoPointRate, RatioOfTheOneMinusTermsToThePowerOneOverSteps) {
    FloatModeGuard guard;
    struct Case {
        const char* name;
        float later, earlier;
        int steps;
        float expected;
    };
    const std::vector<Case> cases = {
        {"1 - (0.25 / 1)^(1/2)", 0.75f, 0.0f, 2, 0.5f},
        // The ratio of the (1 - value) terms, not their difference: 0.0625 / 0.25 = 0.25.
        {"1 - (0.0625 / 0.25)^(1/2)", 0.9375f, 0.75f, 2, 0.5f},
        {"1 - (0.0625 / 1)^(1/4)", 0.9375f, 0.0f, 4, 0.5f},
        {"equal means: +0", 0.25f, 0.25f, 3, 0.0f},
        {"falling: 1 - (1 / 0.75)^(1/2)", 0.0f, 0.25f, 2, -0.1547005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero is compared exactly, sign included.
        const float tolerance = c.expected == 0.0f ? 0.0f : 1e-6f;
        expect_value(two_point_rate(c.later, c.earlier, c.steps), c.expected, tolerance);
    }
    // Unguarded: an earlier mean of 1 divides by 0, and 1 - Infinity is -Infinity.
    EXPECT_EQ(two_point_rate(0.5f, 1.0f, 2), -std::numeric_limits<float>::infinity());
}

TEST(ColumnSlope, OneColumnOverTheFirstRowsOnly) {
    FloatModeGuard guard;
    Table<float> table(3, 2);
    for (int t = 1; t <= 3; ++t) table(t, 1) = 0.5f;
    table(1, 2) = 1.0f;
    table(2, 2) = 3.0f;
    table(3, 2) = 100.0f; // past the rows asked for
    // Rows 1 and 2: x mean 3 / 2 truncated to 1, y mean 2, Sxy = 1 x (3 - 2), Sxx = 1.
    expect_value(column_slope(table, 2, 2), 1.0f);
    expect_value(column_slope(table, 1, 3), 0.0f); // a constant column: +0
    expect_value(column_slope(table, 2, 0), kNaN);
}

TEST(InbreedingRates, FiveYearExampleAndHalving) {
    FloatModeGuard guard;
    RunState run;
    run.n_years = 5;
    const std::vector<float> f = {0.0f, 0.01f, 0.02f, 0.03f, 0.04f};
    run.kinship_per_year = kinship_table(f, f);
    compute_inbreeding_rates(run);
    // (1), (2): 1 - (0.96 / 0.98)^(1/3) = 0.0068495.
    // (3), (4): minus the slope of ln(1 - F) over t = 1..5, xm = 3: 0.0102053.
    const std::vector<float> expected = {0.0068495f, 0.0068495f, 0.0102053f, 0.0102053f};
    for (int e = 1; e <= 4; ++e) expect_value(run.inbreeding_rates[e], expected[e - 1], 2e-6f);
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(run.kinship_per_year(t, 1), f[static_cast<std::size_t>(t - 1)]);
        EXPECT_EQ(run.kinship_per_year(t, 2), 1.0f);
        EXPECT_EQ(run.kinship_per_year(t, 3), f[static_cast<std::size_t>(t - 1)]);
        EXPECT_EQ(run.kinship_per_year(t, 4), 2.0f);
        EXPECT_EQ(run.kinship_per_year(t, 5), 2.5f);
        EXPECT_EQ(run.kinship_per_year(t, 6), 3.0f);
    }
}

TEST(InbreedingRates, NumberOfYears) {
    FloatModeGuard guard;
    // F(t) = f(t) = 0.01 (t - 1).
    struct Case {
        int ny;
        float two_point; // entries 1 and 2
        float smoothed;  // entries 3 and 4
    };
    const std::vector<Case> cases = {
        {1, kNaN, kNaN},             // a single point: Sxx = 0
        {2, kNaN, 0.0050252f},       // xm = 1: -ln(0.99) / 1 over Sxx 1, halved by ym
        {3, 0.0f, 0.0101014f},       // both points are year 3; -ln(0.98) / 2
        {4, 0.0051151f, 0.0084608f}, // 1 - (0.97/0.98)^(1/2); xm = 2, Sxx = 6
        {5, 0.0068495f, 0.0102053f}, // 1 - (0.96/0.98)^(1/3); xm = 3, Sxx = 10
        {6, 0.0077425f, 0.0094484f}, // 1 - (0.95/0.98)^(1/4); xm = 3, Sxx = 19
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ny = " + std::to_string(c.ny));
        std::vector<float> f;
        for (int t = 1; t <= c.ny; ++t) f.push_back(0.01f * static_cast<float>(t - 1));
        Table<float> table = kinship_table(f, f);
        Array1<float> rates(4, 0.0f);
        compute_inbreeding_rates(c.ny, table, rates);
        expect_value(rates[1], c.two_point, 2e-6f);
        expect_value(rates[2], c.two_point, 2e-6f);
        expect_value(rates[3], c.smoothed, 2e-6f);
        expect_value(rates[4], c.smoothed, 2e-6f);
    }
}

TEST(InbreedingRates, ConstantMeansGivePositiveZero) {
    FloatModeGuard guard;
    // Over three years the deviations of x are -1, 0, 1 and the slope is exactly 0, so its
    // negation is -0, which is stored as +0.
    Table<float> table = kinship_table({0.25f, 0.25f, 0.25f}, {0.1f, 0.1f, 0.1f});
    Array1<float> rates(4, 0.0f);
    compute_inbreeding_rates(3, table, rates);
    for (int e = 1; e <= 4; ++e) expect_value(rates[e], 0.0f);
}

TEST(InbreedingRates, MeanOfOneDoesNotTrap) {
    FloatModeGuard guard;
    Table<float> table = kinship_table({0.0f, 0.5f, 1.0f, 0.5f}, {0.0f, 0.1f, 0.2f, 1.0f});
    Array1<float> rates(4, 0.0f);
    compute_inbreeding_rates(4, table, rates);
    EXPECT_FALSE(std::isfinite(rates[1])); // divides by 1 - F(3) = 0
    EXPECT_FALSE(std::isfinite(rates[3])); // ln(0)
    EXPECT_FALSE(std::isfinite(rates[4]));
}

TEST(KinshipMeansAndRates, DividesSumsByCohortCounts) {
    FloatModeGuard guard;
    Array1<AnimalRecord> animals(6);
    struct Rec {
        int year, sex;
        bool offspring;
    };
    const std::vector<Rec> recs = {{2000, 1, true}, {2000, 2, true}, {2000, 1, false},
                                   {2001, 2, true}, {0, 1, true},    {1999, 1, true}};
    for (int i = 1; i <= 6; ++i) {
        animals[i].birth_year = recs[static_cast<std::size_t>(i - 1)].year;
        animals[i].sex = recs[static_cast<std::size_t>(i - 1)].sex;
        animals[i].has_offspring = recs[static_cast<std::size_t>(i - 1)].offspring;
    }
    Table<float> sums(2, 6);
    sums.fill(6.0f);
    Array1<float> rates;
    compute_kinship_means_and_rates(2, 2000, 2001, animals, 6, sums, rates);
    // 2000: c = 3, p = 2, pm = 1, pf = 1, pairs 3 and 1. 2001: c = p = pf = 1, pm = 0, no pairs.
    const std::vector<std::vector<float>> expected = {{2, 3, 6, 6, 2, 6}, {6, 6, 6, 6, 6, 6}};
    for (int t = 1; t <= 2; ++t) {
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(sums(t, c),
                      expected[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(c - 1)])
                << t << "," << c;
        }
    }
    ASSERT_EQ(rates.size(), 4);
    expect_value(rates[1], kNaN); // fewer than three years
    expect_value(rates[2], kNaN);
    expect_value(rates[4], kNaN); // four years or fewer
}

TEST(KinshipMeansAndRates, RatesFromMeans) {
    FloatModeGuard guard;
    // No animals, so the table is used as it is: T(t, 1) = 0.01 t, T(t, 2) = 0.02 t.
    Table<float> sums(8, 6);
    for (int t = 1; t <= 8; ++t) {
        sums(t, 1) = 0.01f * static_cast<float>(t);
        sums(t, 2) = 0.02f * static_cast<float>(t);
    }
    Array1<float> rates;
    compute_kinship_means_and_rates(8, 2000, 2007, Array1<AnimalRecord>(), 0, sums, rates);
    expect_value(rates[1], 0.0087816f, 2e-6f); // 1 - (0.92 / 0.97)^(1/6)
    expect_value(rates[2], 0.0106955f, 2e-6f); // m = 4: 1 - (0.92 / 0.94)^(1/2)
    expect_value(rates[3], 0.0095455f, 2e-6f); // xm = 4, Sxx = 44, Sxy = 0.42; not negated
    expect_value(rates[4], 0.0166667f, 2e-6f); // t = 1..4: xm = 2, Sxx = 6, Sxy = 0.1
}

TEST(Correlation, PearsonCoefficient) {
    FloatModeGuard guard;
    struct Case {
        std::vector<float> x, y;
        float expected;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, {2, 4, 6}, 1.0f},
        {{1, 2, 3}, {6, 4, 2}, -1.0f},
        // Deviations -1, 0, 1 and 1, -2, 1: Sxy = 0.
        {{1, 2, 3}, {1, -2, 1}, 0.0f},
        {{1, 2, 3}, {5, 5, 5}, kNaN},
        {{}, {}, kNaN},
    };
    for (const Case& c : cases) expect_value(compute_correlation(c.x, c.y), c.expected, 1e-6f);
}

} // namespace
} // namespace tarmelo

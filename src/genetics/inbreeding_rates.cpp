// Rates of inbreeding per year index: a two-point rate between year index 3 and the last year,
// and a smoothed rate from the slope of ln(1 - value). Single precision throughout; every slope
// takes the truncated integer mean of its x values.
#include "genetics/inbreeding_rates.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarmelo {

namespace {

// Stands for a rate or slope that cannot be formed, so that it stays distinct from a true rate of
// zero.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// -0 becomes +0, so that a zero rate gives the same effective size whichever formula made it.
float without_negative_zero(float v) {
    // -0 compares equal to 0 and so takes the literal +0; NaN compares unequal and passes through
    // unchanged.
    return v == 0.0f ? 0.0f : v;
}

// The x values 1..count. A count of zero or less gives an empty vector, which the slope routine
// turns into NaN.
std::vector<std::int32_t> year_indices(int count) {
    std::vector<std::int32_t> x(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t t = 0; t < x.size(); ++t) x[t] = static_cast<std::int32_t>(t + 1);
    return x;
}

// Shifts the table's 1-based rows to 0-based elements, so element t - 1 pairs with year index t
// from year_indices.
std::vector<float> column_of(const Table<float>& table, int column, int rows) {
    std::vector<float> v(static_cast<std::size_t>(std::max(rows, 0)));
    for (int t = 1; t <= rows; ++t) v[static_cast<std::size_t>(t - 1)] = table(t, column);
    return v;
}

// Minus the slope of ln(1 - value) over the year index.
float smoothed_rate(const Table<float>& table, int column, int rows) {
    std::vector<float> y = column_of(table, column, rows);
    // If 1 - value shrinks by a constant factor 1 - r per year, its logarithm falls on a straight
    // line with slope ln(1 - r), close to -r for small r; hence the change of sign below. A value
    // of 1 gives minus infinity here and one above 1 gives NaN, and either spreads into the slope.
    for (float& v : y) v = std::log(1.0f - v);
    return without_negative_zero(-compute_regression_slope(year_indices(rows), y));
}

} // namespace

float two_point_rate(float later, float earlier, int steps) {
    const float exponent = 1.0f / static_cast<float>(steps);
    // Example: earlier 0, later 0.19 and 2 steps give the ratio 0.81, its square root 0.9 and a
    // rate of 0.1.
    const float ratio = (1.0f - later) / (1.0f - earlier);
    return without_negative_zero(1.0f - std::pow(ratio, exponent));
}

float column_slope(const Table<float>& table, int column, int rows) {
    return without_negative_zero(
        compute_regression_slope(year_indices(rows), column_of(table, column, rows)));
}

float compute_regression_slope(std::span<const std::int32_t> x_values,
                               std::span<const float> y_values) {
    const std::size_t n = x_values.size();
    // Must come before the integer division by n below, which is undefined for zero; it also keeps
    // the loops from reading past the end of y.
    if (n == 0 || y_values.size() < n) return kNaN;
    std::int64_t sum_x = 0;
    float sum_y = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sum_x += x_values[i];
        sum_y += y_values[i];
    }
    // Both operands are integers, so the quotient is cut before the conversion. For x = 1..4 and y
    // = x the deviations are -1, 0, 1, 2, giving sxy = 5, sxx = 6 and a slope of 5/6. A real mean
    // would change every slope over an even number of years.
    const auto xm = static_cast<float>(sum_x / static_cast<std::int64_t>(n));
    const float ym = sum_y / static_cast<float>(n);
    float sxy = 0.0f;
    float sxx = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = static_cast<float>(x_values[i]) - xm;
        sxy += dx * (y_values[i] - ym);
        sxx += dx * dx;
    }
    return sxy / sxx;
}

void compute_inbreeding_rates(int n_years, Table<float>& kinship_per_year,
                              Array1<float>& inbreeding_rates) {
    const int ny = std::max(n_years, 0);
    check_table_shape(kinship_per_year, ny, kKinshipColumns, "compute_inbreeding_rates",
                      "kinship_per_year");
    Table<float>& k = kinship_per_year;
    // Column 1 is already on the inbreeding scale and is left alone. The halving must precede the
    // rates, since (2) and (4) read column 3 as kinship.
    for (int c = 2; c <= kKinshipColumns; ++c) {
        for (int t = 1; t <= ny; ++t) k(t, c) = 0.5f * k(t, c);
    }
    inbreeding_rates.assign(4, 0.0f);
    // Guards row 3 and keeps the number of steps at 1 or more. With exactly three years both ends
    // are the same row, so an ordinary mean gives a rate of 0.
    if (ny >= 3) {
        inbreeding_rates[1] = two_point_rate(k(ny, 1), k(3, 1), ny - 2);
        inbreeding_rates[2] = two_point_rate(k(ny, 3), k(3, 3), ny - 2);
    } else {
        inbreeding_rates[1] = kNaN;
        inbreeding_rates[2] = kNaN;
    }
    inbreeding_rates[3] = smoothed_rate(k, 1, ny);
    inbreeding_rates[4] = smoothed_rate(k, 3, ny);
}

void compute_inbreeding_rates(RunState& run) {
    compute_inbreeding_rates(run.n_years, run.kinship_per_year, run.inbreeding_rates);
}

void compute_kinship_means_and_rates(int n_years, int first_year, int last_year,
                                     const Array1<AnimalRecord>& animals, int n_animals,
                                     Table<float>& sums, Array1<float>& rates) {
    // Widened before subtracting, so that extreme year numbers cannot overflow int.
    const std::int64_t span_years = std::int64_t{last_year} - first_year + 1;
    const int ny = std::max(n_years, 0);
    check_table_shape(sums, ny, kKinshipColumns, "compute_kinship_means_and_rates", "sums");
    // Rows beyond the year span get no counts and are not divided, though the rates below still
    // read up to row ny.
    const int rows = static_cast<int>(std::clamp<std::int64_t>(span_years, 0, ny));

    std::vector<std::int64_t> c(static_cast<std::size_t>(rows) + 1, 0);
    std::vector<std::int64_t> p(c.size(), 0);
    std::vector<std::int64_t> pm(c.size(), 0);
    const int n = std::min(n_animals, animals.size());
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = animals[i];
        const std::int64_t t = std::int64_t{a.birth_year} - first_year + 1;
        // Birth year 0 is left out even when the span would include it.
        if (a.birth_year == 0 || t < 1 || t > rows) continue;
        const auto ti = static_cast<std::size_t>(t);
        ++c[ti];
        if (!a.has_offspring) continue;
        ++p[ti];
        // Only sex 1 is counted here; a parent with any other sex code falls into p - pm, the
        // divisor of column 4.
        if (a.sex == 1) ++pm[ti];
    }
    const auto divide = [&](int t, int column, std::int64_t divisor) {
        if (divisor > 0) sums(t, column) = sums(t, column) / static_cast<float>(divisor);
    };
    for (int t = 1; t <= rows; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        divide(t, 1, c[ti]);
        divide(t, 2, p[ti]);
        divide(t, 3, pm[ti]);
        divide(t, 4, p[ti] - pm[ti]);
        // One of c and c - 1 is even, so the halving is exact: 5 animals give 10 pairs.
        if (c[ti] > 1) divide(t, 5, c[ti] * (c[ti] - 1) / 2);
        if (p[ti] > 1) divide(t, 6, p[ti] * (p[ti] - 1) / 2);
    }

    rates.assign(4, 0.0f);
    if (ny >= 3) {
        // The lower bound keeps the row number valid when ny is 3 or 4.
        const int m = std::max(ny - 4, 1);
        rates[1] = two_point_rate(sums(ny, 1), sums(3, 1), ny - 2);
        rates[2] = two_point_rate(sums(m, 2), sums(3, 2), ny - 6);
    } else {
        rates[1] = kNaN;
        rates[2] = kNaN;
    }
    rates[3] = column_slope(sums, 1, ny);
    // With five years a single row is left, and its slope is 0/0 = NaN.
    rates[4] = column_slope(sums, 2, std::max(ny - 4, 0));
}

float compute_correlation(std::span<const float> x, std::span<const float> y) {
    // Surplus values of the longer series are ignored. An empty series needs no guard, because the
    // divisions are in floating point and give NaN.
    const std::size_t n = std::min(x.size(), y.size());
    float sum_x = 0.0f;
    float sum_y = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        sum_x += x[i];
        sum_y += y[i];
    }
    const float xm = sum_x / static_cast<float>(n);
    const float ym = sum_y / static_cast<float>(n);
    float sxy = 0.0f;
    float sxx = 0.0f;
    float syy = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float dx = x[i] - xm;
        const float dy = y[i] - ym;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    return sxy / std::sqrt(sxx * syy);
}

} // namespace tarmelo

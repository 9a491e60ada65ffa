// Rates of inbreeding over the span of birth years (two-point and smoothed), the two-point rate
// and the column slope that the subpopulation sections' rates take from here too, the
// least-squares slope that every slope of the program uses, and two routines the run does not
// call: a second form of the per-year kinship means with their rates, and a correlation
// coefficient.
#pragma once

#include <cstdint>
#include <span>

#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Least-squares slope of y over integer x, single precision. The x mean is the truncated integer
// quotient of the x sum by the count (so for x = 1..4 it is 2, not 2.5). With no points the
// slope is NaN (no integer division is done); with one point or equal x values it is what the
// arithmetic gives, 0/0 = NaN. y_values must hold at least as many values as x_values.
float compute_regression_slope(std::span<const std::int32_t> x_values,
                               std::span<const float> y_values);

// The two-point rate between an earlier and a later mean `steps` years apart:
// 1 - ((1 - later) / (1 - earlier))^(1 / steps), single precision in that order (the exponent is
// 1.0f / float(steps), the ratio is formed before the power). A rate that comes out as -0 is
// stored as +0, so that a zero rate prints and divides the same whichever formula made it.
// Unguarded: an earlier mean of 1 or steps of 0 give what IEEE arithmetic gives.
float two_point_rate(float later, float earlier, int steps);

// The slope (compute_regression_slope) of table(t, column) over the year index t = 1..rows, no
// logarithm and not negated; -0 is stored as +0. No rows (rows <= 0) give NaN. The table must
// hold rows 1..rows of that column.
float column_slope(const Table<float>& table, int column, int rows);

// Halves columns 2 to 6 of kinship_per_year (n_years rows by 6) in place, relationships into
// kinships, then writes the four rates, fractions per year index:
//   (1) 1 - ((1 - F(ny)) / (1 - F(3)))^(1 / (ny - 2)), (2) the same with f = column 3,
//   (3) minus the slope of ln(1 - F(t)) over t = 1..ny, (4) the same with f.
// Fewer than three years: (1) and (2) are NaN. A rate that comes out as -0 is stored as +0; a
// mean of 1 gives what IEEE arithmetic gives. Runs once: a second call would halve again.
// A table of the wrong shape is a programming error (std::logic_error).
void compute_inbreeding_rates(int n_years, Table<float>& kinship_per_year,
                              Array1<float>& inbreeding_rates);

// The run's step: the form above on run.kinship_per_year and run.inbreeding_rates.
void compute_inbreeding_rates(RunState& run);

// Divides a table of per-year sums (n_years rows by 6) into means in place, by the year's
// animals c, those with offspring p, of them males pm and females pf = p - pm: column 1 by c,
// 2 by p, 3 by pm, 4 by pf, 5 by c(c - 1)/2 and 6 by p(p - 1)/2, each only where the divisor is
// above 0 (the pair counts where c, p is above 1); then writes four rates (rates gets 4 entries):
//   (1) 1 - ((1 - T(ny, 1)) / (1 - T(3, 1)))^(1 / (ny - 2)),
//   (2) 1 - ((1 - T(m, 2)) / (1 - T(3, 2)))^(1 / (ny - 6)), m = max(ny - 4, 1),
//   (3) the slope of T(t, 1) over t = 1..ny, (4) the slope of T(t, 2) over t = 1..ny - 4.
// Fewer than three years: (1) and (2) are NaN; four years or fewer: (4) is NaN. -0 is stored as
// +0. Pair counts are formed in 64 bits, so large cohorts do not overflow them.
void compute_kinship_means_and_rates(int n_years, int first_year, int last_year,
                                     const Array1<AnimalRecord>& animals, int n_animals,
                                     Table<float>& sums, Array1<float>& rates);

// Pearson correlation of x and y (equal lengths), single precision: Sxy / sqrt(Sxx Syy) with
// the deviations from the real means. No values, or a constant series, give NaN.
float compute_correlation(std::span<const float> x, std::span<const float> y);

} // namespace tarmelo

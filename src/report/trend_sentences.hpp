// Trend sentences: how a yearly series has moved between the reference years 1991-1995 and its
// five most recent years (decreased, strongly decreased, increased, strongly increased, or more
// or less stable between two values), in Dutch and in English, for a count per year and for a
// real series. The run itself does not write them; they are for callers that report a series.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/line_sink.hpp"

namespace tarmelo {

// The rounding tables of round_to_nice_step: a mean above limits[k] is rounded to a multiple
// of steps[k].
inline constexpr std::array<std::int32_t, 5> kNiceStepLimits{50, 100, 800, 1500, 6000};
inline constexpr std::array<std::int32_t, 5> kNiceSteps{5, 10, 25, 50, 100};

// Rounds x to a multiple of a step that grows with its size: k = the number of limits strictly
// below x; k = 0 gives x + 0.5 truncated toward zero, otherwise s = steps[k - 1] gives
// s * trunc(x / s + 0.5), in single precision (47.4 -> 47, 50.5 -> 50, 123 -> 120, 990 -> 1000).
// The result is formed in 64 bits and clamped to the 32-bit range, so a mean of any size is
// safe: 3e9 and +Infinity give 2147483647, -Infinity and values below the range -2147483648,
// NaN gives 0.
std::int32_t round_to_nice_step(float x, std::span<const std::int32_t, 5> limits = kNiceStepLimits,
                                std::span<const std::int32_t, 5> steps = kNiceSteps);

// The trend sentence of a series of counts, values[0] being element 1. The recent window is
// elements y - 5 to y - 1 (labelled with those two numbers), the reference window elements 1 to
// 5 (labelled 1991-1995). A decrease or an increase (every value of one window above every value
// of the other) is written as one fixed-layout line on output, the means rounded by
// round_to_nice_step; otherwise the stable sentence, a free-format line with the rounded
// smallest and largest value of both windows, goes to report. A closing line of blanks always
// follows on report. The name opens the sentence in a field of nlen characters (its first nlen
// characters, blank-padded on the right when it is shorter).
//
// Contract: nlen from 1 to 99, y at least 6 and y - 1 at most values.size(). A call that breaks
// it is a programming error: std::invalid_argument is thrown before anything is written.
void write_trend_sentence_int_nl(std::int32_t y, std::span<const std::int32_t> values,
                                 std::int32_t nlen, std::string_view name, LineSink& output,
                                 LineSink& report);
void write_trend_sentence_int_en(std::int32_t y, std::span<const std::int32_t> values,
                                 std::int32_t nlen, std::string_view name, LineSink& output,
                                 LineSink& report);

// The same for a real series whose element e belongs to year b + e - 1: the reference window is
// the elements of 1991 to 1995 (elements 1992 - b to 1996 - b). The means and the smallest and
// largest values are printed unrounded: the reference mean with d decimals, the other values
// with 1; the stable sentence is a fixed-layout line.
//
// Contract: as above, and d from 0 to 9 and elements 1992 - b to 1996 - b inside values;
// otherwise std::invalid_argument before anything is written.
void write_trend_sentence_real_nl(std::int32_t y, std::span<const float> values, std::int32_t nlen,
                                  std::string_view name, std::int32_t b, LineSink& output,
                                  std::int32_t d, LineSink& report);
void write_trend_sentence_real_en(std::int32_t y, std::span<const float> values, std::int32_t nlen,
                                  std::string_view name, std::int32_t b, LineSink& output,
                                  std::int32_t d, LineSink& report);

} // namespace tarmelo

// Trend sentences: the classification of a series, the texts and widths of both languages, the
// split between the caller's output and the report file, and the rounding to a nice step.
#include "report/trend_sentences.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;

// A series of 2000 elements: the reference window at elements first..first + 4, the recent
// window at elements 1996..2000 (y = 2001, labelled 1996-2000), zeros elsewhere.
constexpr std::int32_t kY = 2001;

template <class T>
std::vector<T> series(const std::array<T, 5>& reference, const std::array<T, 5>& recent,
                      std::size_t first = 1) {
    std::vector<T> v(2000, T{});
    for (std::size_t i = 0; i < 5; ++i) {
        v[first - 1 + i] = reference[i];
        v[1995 + i] = recent[i];
    }
    return v;
}

const std::array<std::int32_t, 5> kReference{100, 110, 105, 95, 100}; // mean 102
const std::array<std::int32_t, 5> kRecent{60, 55, 58, 62, 57};        // mean 58.4
const std::array<float, 5> kReferenceReal{100, 110, 105, 95, 100};
const std::array<float, 5> kRecentReal{60, 55, 58, 62, 57};

const std::string kClosing = "    \r\n"; // the text of 3 blanks after the leading blank

void write_int(bool english, const std::vector<std::int32_t>& v, LineSink& out, LineSink& rep,
               std::int32_t nlen = -1, std::string_view name = "") {
    if (name.empty()) name = english ? "Births" : "Geboorten";
    if (nlen < 0) nlen = static_cast<std::int32_t>(name.size());
    if (english) {
        write_trend_sentence_int_en(kY, v, nlen, name, out, rep);
    } else {
        write_trend_sentence_int_nl(kY, v, nlen, name, out, rep);
    }
}

void write_real(bool english, const std::vector<float>& v, LineSink& out, LineSink& rep,
                std::int32_t d = 1, std::int32_t b = 1991) {
    if (english) {
        write_trend_sentence_real_en(kY, v, 6, "Births", b, out, d, rep);
    } else {
        write_trend_sentence_real_nl(kY, v, 9, "Geboorten", b, out, d, rep);
    }
}

// Means 102 and 58.4, q = 0.57: a strong decrease. 102 is above the limit 100 (step 10):
// trunc(10.2 + 0.5) * 10 = 100; 58.4 is above 50 (step 5): trunc(11.68 + 0.5) * 5 = 60.
TEST(TrendSentence, CountDecreaseGoesToOutputAndOnlyTheClosingLineToReport) {
    const FloatModeGuard guard;
    const auto v = series(kReference, kRecent);
    struct Case {
        bool english;
        std::string sentence;
    } cases[] = {
        {false, "Geboorten sterk gedaald van rond de   100 (1991-1995) tot rond de    60 "
                "(1996-2000)."},
        {true, "Births strong decrease from about   100 (1991-1995) to about    60 (1996-2000)."},
    };
    for (const Case& c : cases) {
        StringSink out, rep;
        write_int(c.english, v, out, rep);
        EXPECT_EQ(out.bytes(), c.sentence + "\r\n") << c.english;
        EXPECT_EQ(rep.bytes(), kClosing) << c.english;
    }
}

// The same series as reals, the means unrounded: the reference mean with d decimals in six
// columns (102.000 needs seven, so d = 3 and more give asterisks), the recent one with 1.
TEST(TrendSentence, RealDecreasePrintsTheReferenceMeanWithTheGivenDecimals) {
    const FloatModeGuard guard;
    const auto v = series(kReferenceReal, kRecentReal);
    struct Case {
        bool english;
        std::int32_t d;
        std::string sentence;
    } cases[] = {
        {false, 1,
         "Geboorten sterk gedaald van rond de  102.0 (1991-1995) tot rond de   58.4 "
         "(1996-2000)."},
        {true, 0,
         "Births strong decrease from about   102. (1991-1995) to about   58.4 "
         "(1996-2000)."},
        {true, 2,
         "Births strong decrease from about 102.00 (1991-1995) to about   58.4 "
         "(1996-2000)."},
        {false, 9,
         "Geboorten sterk gedaald van rond de ****** (1991-1995) tot rond de   58.4 "
         "(1996-2000)."},
    };
    for (const Case& c : cases) {
        StringSink out, rep;
        write_real(c.english, v, out, rep, c.d);
        EXPECT_EQ(out.bytes(), c.sentence + "\r\n") << c.english << " d=" << c.d;
        EXPECT_EQ(rep.bytes(), kClosing);
    }
}

// The reference window of a real series is the years 1991-1995 counted from the first year b:
// with b = 1981 those are elements 11 to 15.
TEST(TrendSentence, RealReferenceWindowFollowsTheFirstYear) {
    const FloatModeGuard guard;
    const auto v = series(kReferenceReal, kRecentReal, 11);
    StringSink out, rep;
    write_real(true, v, out, rep, 1, 1981);
    EXPECT_EQ(out.bytes(), "Births strong decrease from about  102.0 (1991-1995) to about   58.4 "
                           "(1996-2000).\r\n");
}

// Every window value is `reference` or `recent`, so q = recent / reference exactly. At exactly
// 0.75 and 1.25 the change is strong; a reference mean of 0 gives an infinite q. The verb texts
// fill their fields exactly, so a wrong width patch would cut or shift them.
TEST(TrendSentence, ClassificationAndVerbTextsAtTheBoundaries) {
    const FloatModeGuard guard;
    struct Case {
        bool english;
        bool real;
        std::int32_t reference, recent;
        std::string verb, a, b;
    } cases[] = {
        // Counts: 100 -> trunc(20.5) * 5 = 100; 75 -> 75; 76 -> trunc(15.7) * 5 = 75;
        // 125 -> trunc(13.0) * 10 = 130; 124 -> trunc(12.9) * 10 = 120.
        {false, false, 100, 75, " sterk gedaald van rond de ", "  100", "   75"},
        {false, false, 100, 76, " gedaald van rond de ", "  100", "   75"},
        {false, false, 100, 125, " sterk gestegen van rond de ", "  100", "  130"},
        {false, false, 100, 124, " gestegen van rond de ", "  100", "  120"},
        {true, false, 100, 75, " strong decrease from about ", "  100", "   75"},
        {true, false, 100, 76, " decreased from about ", "  100", "   75"},
        {true, false, 100, 125, " strong increase from about ", "  100", "  130"},
        {true, false, 100, 124, " increased from about ", "  100", "  120"},
        {true, false, 0, 10, " strong increase from about ", "    0", "   10"},
        {false, true, 100, 75, " sterk gedaald van rond de ", " 100.0", "  75.0"},
        {false, true, 100, 125, " sterk gestegen van rond de ", " 100.0", " 125.0"},
        {false, true, 100, 124, " gestegen van rond de ", " 100.0", " 124.0"},
        {true, true, 100, 76, " decreased from about ", " 100.0", "  76.0"},
        {true, true, 0, 10, " strong increase from about ", "   0.0", "  10.0"},
    };
    for (const Case& c : cases) {
        StringSink out, rep;
        if (c.real) {
            const float p = static_cast<float>(c.reference), r = static_cast<float>(c.recent);
            write_real(c.english, series<float>({p, p, p, p, p}, {r, r, r, r, r}), out, rep);
        } else {
            const std::int32_t p = c.reference, r = c.recent;
            write_int(c.english, series<std::int32_t>({p, p, p, p, p}, {r, r, r, r, r}), out, rep);
        }
        const std::string name = c.english ? "Births" : "Geboorten";
        const std::string reference_text =
            c.english ? " (1991-1995) to about " : " (1991-1995) tot rond de ";
        EXPECT_EQ(out.bytes(), name + c.verb + c.a + reference_text + c.b + " (1996-2000).\r\n")
            << c.english << c.real << " " << c.reference << " -> " << c.recent;
        EXPECT_EQ(rep.bytes(), kClosing);
    }
}

// Windows that overlap (the smallest value of one is not above the largest of the other) are
// stable whatever their means: the second series has q = 10 / 82 but shares the value 10. The
// stable sentence and the closing line go to the report file; the output gets nothing.
TEST(TrendSentence, OverlappingWindowsGiveTheStableSentenceOnTheReport) {
    const FloatModeGuard guard;
    const auto wide = series<std::int32_t>(kReference, {96, 120, 50, 300, 99});
    const auto touching = series<std::int32_t>({100, 100, 100, 100, 10}, {10, 10, 10, 10, 10});
    const auto wide_real = series<float>(kReferenceReal, {96, 120, 49.5f, 300, 99});
    const std::vector<std::int32_t> no_counts;
    const std::vector<float> no_reals;
    struct Case {
        bool english;
        const std::vector<std::int32_t>& counts; // empty: the real series below
        const std::vector<float>& reals;
        std::vector<std::string> report;
    } cases[] = {
        // lo = round(50) = 50 (50 is not above 50); hi = trunc(30.5) * 10 = 300. The Dutch line
        // is exactly 80 columns: 1 + 9 + 39 + 12 + 1 + 6 + 12.
        {false,
         wide,
         no_reals,
         {" Geboorten min of meer gelijk gebleven tussen de " + num12(50) + " en de " + num12(300),
          "    "}},
        {true,
         wide,
         no_reals,
         {" Births more or less stable between " + num12(50) + "  and " + num12(300), "    "}},
        // lo = 10, hi = trunc(20.5) * 5 = 100.
        {true,
         touching,
         no_reals,
         {" Births more or less stable between " + num12(10) + "  and " + num12(100), "    "}},
        {false,
         no_counts,
         wide_real,
         {"Geboorten min of meer gelijk gebleven tussen de   49.5 en de  300.0", "    "}},
        {true,
         no_counts,
         wide_real,
         {"Births more or less stable between   49.5  and  300.0", "    "}},
    };
    for (const Case& c : cases) {
        StringSink out, rep;
        if (c.counts.empty()) {
            write_real(c.english, c.reals, out, rep);
        } else {
            write_int(c.english, c.counts, out, rep);
        }
        EXPECT_EQ(out.bytes(), "") << c.report.front();
        EXPECT_EQ(rep.lines(), c.report);
    }
}

// The name takes exactly nlen columns: cut when longer, blank-padded on the right when shorter,
// and a two-digit length lands in the layout whole. On a free-format stable line a longer name
// pushes the last number onto a line of its own (1 + 12 + 39 + 12 + 1 + 6 = 71, 9 columns left).
TEST(TrendSentence, NameTakesExactlyItsLength) {
    const FloatModeGuard guard;
    const auto v = series(kReference, kRecent);
    {
        StringSink out, rep;
        write_int(false, v, out, rep, 12, "Geboorten");
        EXPECT_EQ(out.lines(), std::vector<std::string>{"Geboorten    sterk gedaald van rond de "
                                                        "  100 (1991-1995) tot rond de    60 "
                                                        "(1996-2000)."});
    }
    {
        StringSink out, rep;
        write_int(true, v, out, rep, 3, "Births");
        EXPECT_EQ(out.lines(), std::vector<std::string>{"Bir strong decrease from about   100 "
                                                        "(1991-1995) to about    60 (1996-2000)."});
    }
    {
        StringSink out, rep;
        write_int(false, series<std::int32_t>(kReference, {96, 120, 50, 300, 99}), out, rep, 12,
                  "Geboorten");
        const std::vector<std::string> expected{
            " Geboorten    min of meer gelijk gebleven tussen de " + num12(50) + " en de ",
            num12(300), "    "};
        EXPECT_EQ(rep.lines(), expected);
    }
}

TEST(TrendSentence, BrokenContractThrowsBeforeWriting) {
    const FloatModeGuard guard;
    const auto counts = series(kReference, kRecent);
    const auto reals = series(kReferenceReal, kRecentReal);
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    StringSink out, rep;
    const std::function<void()> calls[] = {
        [&] { write_trend_sentence_int_nl(kY, counts, 0, "x", out, rep); },
        [&] { write_trend_sentence_int_en(kY, counts, 100, "x", out, rep); },
        [&] { write_trend_sentence_int_en(5, counts, 1, "x", out, rep); },
        [&] { write_trend_sentence_int_nl(kMin, counts, 1, "x", out, rep); },
        [&] { write_trend_sentence_int_en(kY + 1, counts, 1, "x", out, rep); }, // element 2001
        [&] { write_trend_sentence_real_en(kMax, reals, 1, "x", 1991, out, 1, rep); },
        [&] { write_trend_sentence_real_nl(kY, reals, 1, "x", 1991, out, -1, rep); },
        [&] { write_trend_sentence_real_en(kY, reals, 1, "x", 1991, out, 10, rep); },
        [&] { write_trend_sentence_real_nl(kY, reals, 1, "x", 1992, out, 1, rep); }, // element 0
        [&] { write_trend_sentence_real_en(kY, reals, 1, "x", -5, out, 1, rep); },   // to 2001
        [&] { write_trend_sentence_real_en(kY, reals, 1, "x", kMin, out, 1, rep); },
        [&] { write_trend_sentence_real_nl(kY, reals, 0, "x", 1991, out, 1, rep); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_THROW(calls[i](), std::invalid_argument) << "call " << i;
    }
    EXPECT_EQ(out.bytes(), "");
    EXPECT_EQ(rep.bytes(), "");
    // The edges that are still inside: the recent window ending on the last element (above) and
    // the reference window at the end of the series (b = -4: elements 1996 to 2000).
    write_trend_sentence_real_en(kY, reals, 1, "x", -4, out, 1, rep);
    EXPECT_EQ(rep.lines().back(), "    ");
}

TEST(RoundToNiceStep, RoundsToTheStepOfItsSizeAndClampsTo32Bits) {
    const FloatModeGuard guard;
    const float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float x;
        std::int32_t expected;
    } cases[] = {
        {0.0f, 0},
        {47.4f, 47},     // trunc(47.9)
        {-2.7f, -2},     // trunc(-2.2), toward zero
        {50.0f, 50},     // not above 50: step 1, trunc(50.5)
        {50.5f, 50},     // step 5: trunc(10.1 + 0.5) * 5
        {52.5f, 55},     // trunc(10.5 + 0.5) * 5
        {123.0f, 120},   // step 10: trunc(12.8) * 10
        {127.5f, 130},   // trunc(13.25) * 10
        {990.0f, 1000},  // step 25: trunc(40.1) * 25
        {1600.0f, 1600}, // step 50: trunc(32.5) * 50
        {7049.0f, 7000}, // step 100: trunc(70.99) * 100
        {3e9f, 2147483647},
        {kInf, 2147483647},
        {-3e9f, std::numeric_limits<std::int32_t>::min()},
        {-kInf, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::max(), 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(round_to_nice_step(c.x), c.expected) << c.x;
}

} // namespace
} // namespace tarmelo

// Inbreeding table: the per-year rows of a section's own table, the rate lines in their order
// with the rates per generation and Ne (Infinity for a zero rate, NaN through), and the periods
// of a span of 11 or more birth years with their truncated x means.
#include "report/inbreeding_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "report/count_table_lines.hpp"

namespace tarmelo {
namespace {

using testing::crlf;
using testing::kBlank12;
using testing::rule;
using testing::table_of;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

Array1<float> rates_of(float r1, float r2, float r3, float r4) {
    Array1<float> rates(4);
    rates[1] = r1;
    rates[2] = r2;
    rates[3] = r3;
    rates[4] = r4;
    return rates;
}

TEST(InbreedingTable, RowsRatesAndNeInBothLanguages) {
    FloatModeGuard guard;
    const std::string r64 = rule(64);
    const std::string r45 = rule(45);
    struct Case {
        const char* name;
        bool english;
        Table<float> table;
        Array1<float> rates;
        float generation_interval;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // A section's seven-column table: column 7 is not printed. Rates in the order 1, 3, 2, 4.
        // L = 2.5: 0.01 -> 1.00 %, G = 2.50 %, Ne = 1 / (0.02 x 2.5) = 20;
        // 0 -> G = 0, Ne = 1 / 0 = Infinity; -0.02 -> -2.00 %, G = -5.00 %, Ne = -10; NaN through.
        {"English, three years",
         true,
         table_of<float>({{0.0f, 0.25f, 0.125f, 0.5f, 0.0625f, 0.75f, 9.0f},
                          {0.01f, 0.3f, 0.2f, 0.1f, 0.05f, 0.15f, 9.0f},
                          {-0.001f, 1.5f, 12.34567f, kNaN, 12345.6f, 0.00004f, 9.0f}}),
         rates_of(0.01f, -0.02f, 0.0f, kNaN),
         2.5f,
         {kBlank12,
          "            INBREEDING",
          r64,
          " "
          " Yr.of     F       f       f       f       f     f    ",
          " "
          " birth    all     incl.  excl. parents fathers mothers",
          " "
          "   -    animals   self   self        ",
          r64,
          "    2001  0.0000  0.2500  0.1250  0.5000  0.0625  0.7500",
          "    2002  0.0100  0.3000  0.2000  0.1000  0.0500  0.1500",
          "    2003 -0.0010  1.5000 12.3457     NaN********  0.0000",
          r64,
          kBlank12,
          r45,
          " "
          "                deltaF     deltaF      Ne    ",
          " "
          "                 year     generation         ",
          r45,
          "deltaF absolute       1.00%      2.50%     20.00",
          "deltaF smoothed       0.00%      0.00%  Infinity",
          "deltaf absolute      -2.00%     -5.00%    -10.00",
          "deltaf smoothed        NaN%       NaN%       NaN",
          r45}},
        // L = 2: 0.005 -> 0.50 %, G = 1.00 %, Ne = 50. The third head line holds three tabs.
        {"Dutch, two years",
         false,
         table_of<float>({{0.0625f, 0.5f, 0.25f, 0.125f, 0.0f, 0.0f}, {0, 0, 0, 0, 0, 0}}),
         rates_of(0.005f, 0.0f, 0.005f, 0.0f),
         2.0f,
         {kBlank12,
          "            INTEELT",
          r64,
          " "
          "  geb.     F       f       f       f       f     f    ",
          " "
          "  jaar    alle    incl.  excl.   ouders  vaders moeders         ",
          " "
          "         dieren   zelf   zelf                 \t\t\t      ",
          r64,
          "    2001  0.0625  0.5000  0.2500  0.1250  0.0000  0.0000",
          "    2002  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000",
          r64,
          kBlank12,
          r45,
          " "
          "                deltaF     deltaF      Ne    ",
          " "
          "                 jaar     generatie          ",
          r45,
          "deltaF absolute       0.50%      1.00%     50.00",
          "deltaF smoothed       0.50%      1.00%     50.00",
          "deltaf absolute       0.00%      0.00%  Infinity",
          "deltaf smoothed       0.00%      0.00%  Infinity",
          r45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSettings settings;
        settings.english = c.english;
        StringSink report;
        const int n_years = c.table.rows();
        write_inbreeding_table(report, settings, 2000 + n_years, 2001, n_years, c.table, c.rates,
                               c.generation_interval);
        EXPECT_EQ(report.lines(), c.expected);
        EXPECT_EQ(report.bytes(), crlf(c.expected));
    }
}

TEST(InbreedingTable, PeriodsOfTheSpan) {
    struct Case {
        int n;
        std::vector<InbreedingPeriod> expected;
    };
    const std::vector<Case> cases = {
        {5, {}},
        {10, {}},
        {11, {{1, 6}, {6, 11}}},                     // nper 2, plen 5, w 6
        {20, {{1, 8}, {8, 14}, {14, 20}}},           // nper 3, plen 6, w 6 + 2
        {25, {{1, 9}, {9, 17}, {17, 25}}},           // nper 3, plen 8, w 8 + 1
        {30, {{1, 9}, {9, 16}, {16, 23}, {23, 30}}}, // nper 4, plen 7, w 7 + 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(inbreeding_periods(c.n), c.expected);
    }
    // Every span: the periods join end to start and the last ends at the last year.
    for (int n = 11; n <= 300; ++n) {
        SCOPED_TRACE(n);
        const std::vector<InbreedingPeriod> p = inbreeding_periods(n);
        ASSERT_EQ(static_cast<int>(p.size()), n / 10 + 1);
        const int plen = n / static_cast<int>(p.size());
        EXPECT_EQ(p.front().first_t, 1);
        EXPECT_EQ(p.front().last_t, plen + n % static_cast<int>(p.size()));
        for (std::size_t k = 1; k < p.size(); ++k) {
            EXPECT_EQ(p[k].first_t, p[k - 1].last_t);
            EXPECT_EQ(p[k].last_t - p[k].first_t, plen);
        }
        EXPECT_EQ(p.back().last_t, n);
    }
}

// Column 1 = 1 - exp(-0.02 t), column 2 = 1 - exp(-0.01 t), so ln(1 - value) = -a t; column 3
// is constant and would give 0.000. With L = 2 a period's rate is -(100 x 2) x b:
// - 6 points t0 + 1 .. t0 + 6: x mean truncated to t0 + 3, Sxx = 4+1+0+1+4+9 = 19,
//   Sxy = -17.5 a, so b = -17.5 a / 19: 200 x 0.02 x 17.5 / 19 = 3.684, and 1.842;
// - 8 points 1..8: x mean 4, Sxx = 44, Sxy = -42 a: 4 x 42 / 44 = 3.818, and 1.909;
// - an odd number of points: the x mean is whole, b = -a: 4.000 and 2.000.
TEST(InbreedingTable, RatesPerPeriodFromColumnsOneAndTwo) {
    FloatModeGuard guard;
    const std::string r45 = rule(45);
    struct Case {
        int n;
        bool english;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {10, true, {}},
        {11,
         true,
         {kBlank12, " Inbreeding rate for periods of            5  years", r45,
          "2001 - 2006         3.684 %         1.842%",
          "2006 - 2011         3.684 %         1.842%", r45}},
        {20,
         false,
         {kBlank12, " Inteelttoename per periode van            6  jaar", r45,
          "2001 - 2008         3.818 %         1.909%",
          "2008 - 2014         4.000 %         2.000%",
          "2014 - 2020         4.000 %         2.000%", r45}},
        {25,
         true,
         {kBlank12, " Inbreeding rate for periods of            8  years", r45,
          "2001 - 2009         4.000 %         2.000%",
          "2009 - 2017         4.000 %         2.000%",
          "2017 - 2025         4.000 %         2.000%", r45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Table<float> table(c.n, 6);
        for (int t = 1; t <= c.n; ++t) {
            table(t, 1) = 1.0f - std::exp(-0.02f * static_cast<float>(t));
            table(t, 2) = 1.0f - std::exp(-0.01f * static_cast<float>(t));
            table(t, 3) = 0.5f;
        }
        RunSettings settings;
        settings.english = c.english;
        StringSink report;
        write_inbreeding_table(report, settings, 2000 + c.n, 2001, c.n, table, rates_of(0, 0, 0, 0),
                               2.0f);
        const std::vector<std::string> lines = report.lines();
        // The periods follow the rule under the rate lines: 1 + 1 + 1 + 3 + 1 + n + 1 + 1 + 1
        // + 2 + 1 + 4 + 1 = 18 + n lines.
        const std::size_t rates_end = 18 + static_cast<std::size_t>(c.n);
        ASSERT_GE(lines.size(), rates_end);
        EXPECT_EQ(lines[rates_end - 2].substr(0, 16), "deltaf smoothed ");
        EXPECT_EQ(lines[rates_end - 1], r45);
        const std::vector<std::string> tail(lines.begin() + static_cast<long>(rates_end),
                                            lines.end());
        EXPECT_EQ(tail, c.expected);
    }
}

TEST(InbreedingTable, TableWithFewerThanSixColumnsIsRefusedBeforeWriting) {
    RunSettings settings;
    StringSink report;
    EXPECT_THROW(write_inbreeding_table(report, settings, 2001, 2001, 1, Table<float>(1, 5),
                                        rates_of(0, 0, 0, 0), 1.0f),
                 std::logic_error);
    EXPECT_EQ(report.bytes(), "");
}

} // namespace
} // namespace tarmelo

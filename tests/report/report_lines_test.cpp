// The report's shared lines: column totals summed in 64 bits and saturated to 32 bits, the total
// line that prints them, and the rules as free-format and as fixed-layout lines.
#include "report/report_lines.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "report/count_table_lines.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::crlf;
using testing::rep;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// A one-column table holding these values, one a row.
Table<std::int32_t> column(const std::vector<std::int32_t>& values) {
    Table<std::int32_t> t(static_cast<int>(values.size()), 1);
    for (int r = 1; r <= t.rows(); ++r) t(r, 1) = values[static_cast<std::size_t>(r - 1)];
    return t;
}

TEST(ColumnTotals, SummedIn64BitsAndSaturatedTo32Bits) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> values;
        std::int32_t total;
    };
    const std::vector<Case> cases = {
        {"no rows", {}, 0},
        {"within range: the exact sum", {3, -1, 7}, 9},
        {"exactly the largest 32-bit number", {kMax - 1, 1}, kMax},
        // 2^31 would wrap to INT32_MIN.
        {"one beyond the top", {kMax, 1}, kMax},
        // 2^32 would wrap to 0, a plausible-looking count.
        {"a wrap to zero", {kMax, kMax, 2}, kMax},
        {"beyond the bottom", {kMin, -1}, kMin},
        // Only the whole sum is saturated: passing the top on the way and coming back gives the
        // exact sum, MAX + 1 - 2.
        {"out of range on the way only", {kMax, 1, -2}, kMax - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Table<std::int32_t> t = column(c.values);
        const int rows = t.rows();
        EXPECT_EQ(column_totals(t, rows, 1), (std::vector<std::int32_t>{c.total}));
        EXPECT_EQ(column_total(t, 1, 1, rows), c.total);
    }
}

TEST(ColumnTotals, EachColumnOverItsOwnRowsOnly) {
    const Table<std::int32_t> t = testing::table_of<std::int32_t>({{1, 10}, {2, 20}, {4, 40}});
    // Rows 1 to n_years only, each column on its own.
    EXPECT_EQ(column_totals(t, 2, 2), (std::vector<std::int32_t>{3, 30}));
    EXPECT_EQ(column_totals(t, 3, 0), (std::vector<std::int32_t>{}));
    // A window of rows; an empty window is 0.
    EXPECT_EQ(column_total(t, 2, 2, 3), 60);
    EXPECT_EQ(column_total(t, 1, 3, 2), 0);
    // A sum of totals follows the same rule.
    EXPECT_EQ(saturated_total(std::int64_t{kMax} + kMax), kMax);
    EXPECT_EQ(saturated_total(std::int64_t{kMin} - 1), kMin);
}

TEST(CountTotals, ASumBeyond32BitsPrintsAsterisksNeverAWrappedNumber) {
    // Column 1 sums to 2^32 (wrapped: 0), column 2 to -2^31 - 1 (wrapped: INT32_MAX), column 3
    // to 11.
    const Table<std::int32_t> t =
        testing::table_of<std::int32_t>({{kMax, kMin, 5}, {kMax, -1, 6}, {2, 0, 0}});
    struct Case {
        const char* layout;
        std::string line;
    };
    const std::vector<Case> cases = {
        // Under I8 both saturated totals are asterisks.
        {"(A8,3I8)", "  total ********" + rep('*', 8) + "      11"},
        // Under I10 the largest 32-bit number fits; the smallest needs 11 columns.
        {"(A8,3I10)", "  total 2147483647" + rep('*', 10) + "        11"},
        {"(A8,3I12)", "  total   2147483647 -2147483648          11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        StringSink report;
        write_count_totals(report, Layout::parse(c.layout), " total ", 3, t, 3);
        EXPECT_EQ(report.bytes(), crlf({c.line}));
    }
}

TEST(Rules, FreeFormatWithItsLeadingBlankFixedLayoutWithout) {
    StringSink report;
    write_rule(report, 5);
    write_fixed_rule(report, Layout::parse("A7"), 7);
    EXPECT_EQ(report.bytes(), crlf({" _____", rep('_', 7)}));
}

} // namespace
} // namespace tarmelo

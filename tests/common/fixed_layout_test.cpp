// Fixed-layout fields, run-time layouts and line restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/float_mode.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::rep;

TEST(FixedLayoutField, RealsRoundFromTheExactBinaryValue) {
    const FloatModeGuard float_mode;
    struct Case {
        float v;
        int w, d;
        const char* want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.125f, 5, 2, " 0.12"}, // exact half goes to the even digit
        {0.375f, 5, 2, " 0.38"},
        {0.0625f, 8, 4, "  0.0625"},
        {12.0f, 6, 0, "   12."}, // no decimals still ends in a point
        {7.4f, 6, 0, "    7."},
        {0.3f, 4, 0, "  0."},
        {1234.5f, 8, 4, "********"},
        {0.1234f, 5, 4, ".1234"}, // the zero is left out only when it alone overflows
        {-0.1234f, 6, 4, "-.1234"},
        {-0.1234f, 5, 4, "*****"},
        {-0.00001f, 8, 4, "  0.0000"}, // rounds to zero: no minus sign
        {-1.5f, 8, 2, "   -1.50"},
        {0.1f, 8, 4, "  0.1000"}, // 0.1f is 0.100000001490116...
        {2.675f, 6, 2, "  2.67"}, // 2.675f lies below 2.675
        {100.0f, 5, 2, "*****"},
        {std::nanf(""), 8, 4, "     NaN"},
        {-std::nanf(""), 8, 4, "     NaN"},
        {inf, 8, 4, "Infinity"},
        {inf, 7, 4, "    Inf"},
        {-inf, 9, 2, "-Infinity"},
        {-inf, 8, 2, "    -Inf"},
        {-inf, 3, 2, "***"},
        {std::nanf(""), 2, 1, "**"},
        {0.99996f, 5, 4, "*****"},  // rounds up to 1.0000: no leading zero to drop
        {-0.3f, 4, 0, "  0."},      // rounds to zero with no decimals: no minus sign
        {1.0f, 8, 450, "********"}, // more decimals than any field can hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(format_real_field(c.v, c.w, c.d), c.want);
    }
}

TEST(FixedLayoutField, IntegersAndTexts) {
    struct IntegerCase {
        std::int32_t v;
        int w, m;
        const char* want;
    };
    const IntegerCase integers[] = {
        {1000, 3, 0, "***"},
        {5, 3, 3, "005"},
        {-5, 4, 0, "  -5"},
        {-5, 4, 3, "-005"},
        {-5, 4, 4, "****"}, // the minus sign and four digits need five columns
        {-2147483647 - 1, 11, 0, "-2147483648"},
        {-2147483647 - 1, 10, 0, "**********"},
    };
    for (const IntegerCase& c : integers) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(format_integer_field(c.v, c.w, c.m), c.want);
        // A line of such fields holds the same characters, field after field.
        const Layout row = Layout::parse("3I" + std::to_string(c.w) + "." + std::to_string(c.m));
        const std::vector<FixedItem> items{c.v, c.v, c.v};
        EXPECT_EQ(format_fixed(row, items),
                  std::vector<std::string>{std::string(c.want) + c.want + c.want});
    }
    struct TextCase {
        const char* text;
        int w;
        std::string want;
    };
    const TextCase texts[] = {
        {"  jaar  ", 8, "  jaar  "},
        {"abcdefghijklmnopqrst", 8, "abcdefgh"},
        {"abc", 8, rep(' ', 5) + "abc"},
        {"", 3, "   "},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_text_field(c.text, c.w), c.want);
        const Layout row = Layout::parse("A" + std::to_string(c.w) + ",I2");
        const std::vector<FixedItem> items{c.text, 7};
        EXPECT_EQ(format_fixed(row, items), std::vector<std::string>{c.want + " 7"});
    }
}

TEST(FixedLayoutLine, RestartsTheLayoutAndEndsAfterTheLastItem) {
    const Layout two = Layout::parse("I4,F6.1");
    const std::vector<FixedItem> items{1, 2.5f, 3, 4.0f, 5};
    EXPECT_EQ(format_fixed(two, items),
              (std::vector<std::string>{"   1   2.5", "   3   4.0", "   5"}));

    // Blank fields are written between items, never after the last one.
    const Layout gaps = Layout::parse("5X,I3,8X,F8.0");
    const std::vector<FixedItem> one{7};
    EXPECT_EQ(format_fixed(gaps, one), (std::vector<std::string>{"       7"}));
    const std::vector<FixedItem> both{7, 12.0f};
    EXPECT_EQ(format_fixed(gaps, both), (std::vector<std::string>{"       7             12."}));

    // Blank fields at the end of the layout are not written before a restart either.
    const Layout trailing = Layout::parse("I2,3X");
    const std::vector<FixedItem> two_rows{1, 2};
    EXPECT_EQ(format_fixed(trailing, two_rows), (std::vector<std::string>{" 1", " 2"}));

    // No items: one empty line.
    EXPECT_EQ(format_fixed(two, std::vector<FixedItem>{}), (std::vector<std::string>{""}));

    // A line is never cut, however long.
    const std::vector<FixedItem> many(30, FixedItem(123456));
    const auto long_line = format_fixed(Layout::parse("30I8"), many);
    ASSERT_EQ(long_line.size(), 1u);
    EXPECT_EQ(long_line[0].size(), 240u);

    // The channel gets each line with CR LF.
    StringSink sink;
    write_fixed(sink, two, {1, 2.5f, 3});
    EXPECT_EQ(sink.bytes(), "   1   2.5\r\n   3\r\n");
}

TEST(FixedLayoutLine, RunTimeLayoutsPatchTheirRepeatCount) {
    const Layout l = runtime_layout("(A8,005I8) ", 62);
    ASSERT_EQ(l.fields().size(), 63u);
    EXPECT_EQ(l.fields()[0].kind, LayoutField::Kind::kText);
    EXPECT_EQ(l.fields()[62].kind, LayoutField::Kind::kInteger);
    EXPECT_EQ(runtime_layout("(A8,005I8) ", 1234).fields().size(), 1235u);

    std::vector<FixedItem> items{"  jaar  "};
    for (int i = 1; i <= 12; ++i) items.emplace_back(i);
    const auto lines = format_fixed(runtime_layout("(A8,005I8) ", 12), items);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 8u + 12u * 8u);
    EXPECT_EQ(lines[0].substr(0, 24), "  jaar         1       2");

    // The count goes in as three digits with leading zeros: 7 repeats, not 70 or 700.
    EXPECT_EQ(runtime_layout("(I8,005F10.4) ", 7).fields().size(), 8u);
    EXPECT_EQ(runtime_layout("(A8,005A20)", 3).fields()[3].width, 20);
}

TEST(FixedLayoutLine, ParsesRepeatCountsAndDigits) {
    const Layout l = Layout::parse("I8,2F8.2,F8.0,I3.3,2X,A1");
    const auto& f = l.fields();
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[1].decimals, 2);
    EXPECT_EQ(f[3].decimals, 0);
    EXPECT_EQ(f[4].min_digits, 3);
    EXPECT_EQ(f[5].kind, LayoutField::Kind::kBlank);
    EXPECT_EQ(f[5].width, 2);
    EXPECT_EQ(l.item_fields(), 6);
}

} // namespace
} // namespace tarmelo

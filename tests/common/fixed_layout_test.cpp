// Fixed-layout fields, run-time layouts and line restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/fixed_layout.hpp"

namespace tarmelo {
namespace {

TEST(FixedLayoutField, RealsRoundFromTheExactBinaryValue) {
    struct Case {
        float v;
        int w, d;
        const char* want;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0.125f, 5, 2, " 0.12"},       // exact half goes to the even digit
        {0.375f, 5, 2, " 0.38"},
        {0.0625f, 8, 4, "  0.0625"},
        {12.0f, 6, 0, "   12."},        // no decimals still ends in a point
        {7.4f, 6, 0, "    7."},
        {0.3f, 4, 0, "  0."},
        {1234.5f, 8, 4, "********"},
        {0.1234f, 5, 4, ".1234"},       // the zero is left out only when it alone overflows
        {-0.1234f, 6, 4, "-.1234"},
        {-0.1234f, 5, 4, "*****"},
        {-0.00001f, 8, 4, "  0.0000"},  // rounds to zero: no minus sign
        {-1.5f, 8, 2, "   -1.50"},
        {0.1f, 8, 4, "  0.1000"},       // 0.1f is 0.100000001490116...
        {2.675f, 6, 2, "  2.67"},       // 2.675f lies below 2.675
        {100.0f, 5, 2, "*****"},
        {std::nanf(""), 8, 4, "     NaN"},
        {-std::nanf(""), 8, 4, "     NaN"},
        {inf, 8, 4, "Infinity"},
        {inf, 7, 4, "    Inf"},
        {-inf, 9, 2, "-Infinity"},
        {-inf, 8, 2, "    -Inf"},
        {-inf, 3, 2, "***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(format_real_field(c.v, c.w, c.d), c.want);
    }
}

TEST(FixedLayoutField, IntegersAndTexts) {
    EXPECT_EQ(format_integer_field(1000, 3), "***");
    EXPECT_EQ(format_integer_field(5, 3, 3), "005");
    EXPECT_EQ(format_integer_field(-5, 4), "  -5");
    EXPECT_EQ(format_integer_field(-2147483647 - 1, 11), "-2147483648");
    EXPECT_EQ(format_text_field("  jaar  ", 8), "  jaar  ");
    EXPECT_EQ(format_text_field("abcdefghijklmnopqrst", 8), "abcdefgh");
    EXPECT_EQ(format_text_field("abc", 8), "     abc");
}

TEST(FixedLayoutLine, RestartsTheLayoutAndEndsAfterTheLastItem) {
    const Layout two = Layout::parse("I4,F6.1");
    const std::vector<FixedItem> items{1, 2.5f, 3, 4.0f, 5};
    EXPECT_EQ(format_fixed(two, items), (std::vector<std::string>{"   1   2.5", "   3   4.0", "   5"}));

    // Blank fields are written between items, never after the last one.
    const Layout gaps = Layout::parse("5X,I3,8X,F8.0");
    const std::vector<FixedItem> one{7};
    EXPECT_EQ(format_fixed(gaps, one), (std::vector<std::string>{"       7"}));
    const std::vector<FixedItem> both{7, 12.0f};
    EXPECT_EQ(format_fixed(gaps, both), (std::vector<std::string>{"       7             12."}));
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

}  // namespace
}  // namespace tarmelo

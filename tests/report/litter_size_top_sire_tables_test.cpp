// The litter-size table (columns up to the largest size, the no-litter-sizes line, a size total
// beyond 32 bits) and the top-sire table (head lines, name and identifier cut to their fields,
// dash fields of a year without fathers, shares turned into percentages in place).
#include "report/litter_size_top_sire_tables.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::rep;

const std::string kBlank = rep(' ', 12);
const std::string kRule56 = " " + rep('_', 56);
const std::string kRule119 = rep('_', 119);

std::vector<std::string> crlf_checked_lines(const StringSink& sink) {
    std::string joined;
    for (const auto& line : sink.lines()) joined += line + "\r\n";
    EXPECT_EQ(sink.bytes(), joined);
    return sink.lines();
}

TEST(LitterSizeTable, ColumnsRunToTheLargestSizeThatOccurs) {
    // 2000: 3 litters of size 1, 1 of size 2; 2001: 1 of size 1, 2 of size 5; 2002: none.
    // Sizes 3 and 4 never occur and still get columns of zeros; totals 4 1 0 0 2.
    Table<std::int32_t> litters(3, 102);
    litters(1, 1) = 4; // litters in all: not printed here
    litters(1, 3) = 3;
    litters(1, 4) = 1;
    litters(2, 3) = 1;
    litters(2, 7) = 2;
    const std::vector<std::string> rows = {
        "    2000       3       1       0       0       0",
        "    2001       1       0       0       0       2",
        "    2002       0       0       0       0       0",
    };
    struct Case {
        bool english;
        std::string title, head, total;
    };
    const std::vector<Case> cases = {
        {true, "                 Litter Sizes",
         "   born                     Litter size                     ", " total  "},
        {false, "      Worpgrootte", "   geb.                     worpgrootte                     ",
         " totaal "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        RunSettings settings;
        settings.english = c.english;
        StringSink report;
        write_litter_size_table(report, settings, 2002, 2000, 3, litters);
        std::vector<std::string> expected = {
            kBlank, c.title, kRule56, c.head, "  jaar         1       2       3       4       5",
            kRule56};
        expected.insert(expected.end(), rows.begin(), rows.end());
        expected.push_back(kRule56);
        expected.push_back(c.total + "       4       1       0       0       2");
        expected.push_back(kRule56);
        EXPECT_EQ(crlf_checked_lines(report), expected);
    }
}

TEST(LitterSizeTable, WithoutLitterSizesOneLineStandsInstead) {
    // Litters counted (column 1) but none of a known size: the same lines in both languages.
    Table<std::int32_t> litters(2, 102);
    litters(1, 1) = 5;
    for (bool english : {true, false}) {
        RunSettings settings;
        settings.english = english;
        StringSink report;
        write_litter_size_table(report, settings, 2001, 2000, 2, litters);
        EXPECT_EQ(crlf_checked_lines(report),
                  (std::vector<std::string>{kBlank, "  No littersizes known", kBlank}));
    }
}

TEST(LitterSizeTable, SizeHundredGivesAHundredColumns) {
    // One litter of size 100 or more: 100 columns, head and total lines of 8 + 800 characters.
    Table<std::int32_t> litters(1, 102);
    litters(1, 102) = 1;
    RunSettings settings;
    settings.english = true;
    StringSink report;
    write_litter_size_table(report, settings, 2000, 2000, 1, litters);
    const auto lines = crlf_checked_lines(report);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4].size(), 808u);
    EXPECT_EQ(lines[4].substr(0, 24), "  jaar         1       2");
    EXPECT_EQ(lines[4].substr(800), "     100");
    std::string row = "    2000";
    for (int s = 1; s <= 99; ++s) row += "       0";
    EXPECT_EQ(lines[6], row + "       1");
    EXPECT_EQ(lines[8].size(), 808u);
    EXPECT_EQ(lines[8].substr(800), "       1");
}

TEST(LitterSizeTable, ASizeTotalBeyond32BitsStillCountsAndPrintsAsterisks) {
    // Size 1 sums to 2^31 - 1 + 2^31 - 1 + 2 = 2^32 over three years: wrapped to 32 bits that is
    // 0, and the table would claim that no litter size is known.
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    Table<std::int32_t> litters(3, 102);
    litters(1, 3) = most;
    litters(2, 3) = most;
    litters(3, 3) = 2;
    RunSettings settings;
    settings.english = true;
    StringSink report;
    write_litter_size_table(report, settings, 2002, 2000, 3, litters);
    EXPECT_EQ(crlf_checked_lines(report),
              (std::vector<std::string>{
                  kBlank, "                 Litter Sizes", kRule56,
                  "   born                     Litter size                     ",
                  "  jaar         1", kRule56, "    2000********", "    2001********",
                  "    2002       2", kRule56, " total  ********", kRule56}));
}

TEST(TopSireTable, RowsInBothLanguagesAndSharesBecomePercentages) {
    FloatModeGuard guard;
    // 2000: three fathers with a third each -> 33.3; the top sire's name is shorter than 25
    // characters (padded), its identifier longer than 15 (cut).
    // 2001: no offspring with a known father: 0 fathers and the dash fields; its top-sire
    // record (position 1, set by the driver) is not printed.
    // 2002: one father siring all offspring -> 100.0; its name is cut to 25 characters, so
    // that its identifier follows without a blank.
    Table<std::int32_t> sires(3, 1);
    sires(1, 1) = 3;
    sires(3, 1) = 1;
    Table<float> shares(3, 10);
    for (int k = 1; k <= 3; ++k) shares(1, k) = 1.0f / 3.0f;
    shares(3, 1) = 1.0f;
    Array1<AnimalRecord> top(3);
    top[1].name = "Bello";
    top[1].id = "NL-1234567890123456";
    top[2].name = "Never printed";
    top[2].id = "X-1";
    top[3].name = "Alexander of the Highlands Estate";
    top[3].id = "GB77";
    const std::string zeros7 = "   0.0   0.0   0.0   0.0   0.0   0.0   0.0";
    const std::vector<std::string> rows = {
        " 2000       3 | Bello                    NL-123456789012 |   33.3  33.3  33.3" + zeros7,
        " 2001       0 |  -                        -              |    0.0   0.0   0.0" + zeros7,
        " 2002       1 | Alexander of the HighlandGB77            |  100.0   0.0   0.0" + zeros7,
    };
    struct Case {
        bool english;
        std::string title, head1, head2;
    };
    const std::vector<Case> cases = {
        {true, "      Top sires and their contribution per year",
         "             |                  the Topsire             |                    "
         "contribution of top 10 sires (%)         |",
         "year #Sires  | naam                    id               |     1     2     3     4  "
         "   5     6     7     8     9    10 |"},
        {false, "      Topvaders en hun aandeel per jaar",
         "             |                      de Topvader         |               aandeel van "
         "de top 10 vaders (%)              |",
         "jaar #Vaders | naam                    id               |     1     2     3     4  "
         "   5     6     7     8     9    10 |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        Table<float> percent = shares;
        RunSettings settings;
        settings.english = c.english;
        StringSink report;
        write_top_sire_table(report, settings, 2002, 2000, 3, sires, percent, top);
        std::vector<std::string> expected = {kBlank, c.title, kRule119, c.head1, c.head2, kRule119};
        expected.insert(expected.end(), rows.begin(), rows.end());
        expected.push_back(kRule119);
        expected.push_back(kBlank);
        EXPECT_EQ(crlf_checked_lines(report), expected);
        // Every element multiplied by 100 exactly once, unwritten ranks staying 0.
        for (int t = 1; t <= 3; ++t)
            for (int k = 1; k <= 10; ++k) EXPECT_EQ(percent(t, k), shares(t, k) * 100.0f);
    }
}

} // namespace
} // namespace tarmelo

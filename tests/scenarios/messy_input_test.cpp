// Whole runs on messy herdbooks: whatever the data file holds, a run ends in one of its three
// orderly ways (normal end, orderly stop, input/output failure with a message) and never crashes,
// hangs or reads outside its records. The sanitizer build runs these too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/scenario.hpp"

namespace tarmelo {
namespace {

using testing::run_scenario;
using testing::ScenarioResult;

std::string steer(const std::string& header_or_map, const std::string& merge = "n") {
    return "Messy\r\nmessy.csv\r\n;\r\n" + merge + "\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\n" +
           header_or_map + "\r\n2\r\nA\r\nB\r\n2\r\nblack\r\ntan\r\n";
}

const char* kHeader = "id;sire;dam;sex;birthdate;name;colour;breeder;herd;Import\r\n";

std::string small_herdbook() {
    std::string d = kHeader;
    d += "F1;0;0;m;01-01-2000;Founder one;black;Kennel A;A;\r\n";
    d += "F2;0;0;f;02-02-2000;Founder two;tan;Kennel B;B;\r\n";
    d += "F3;unknown;Unknown;f;03-03-2000;Three;white;Kennel A;A;yes\r\n";
    for (int i = 1; i <= 30; ++i) {
        const std::string sire = i % 3 == 0 ? "F1" : "C" + std::to_string(std::max(1, i - 5));
        const std::string dam = i % 2 ? "F2" : "F3";
        d += "C" + std::to_string(i) + ";" + sire + ";" + dam + ";" + (i % 2 ? "m" : "f") + ";" +
             std::to_string(1 + i % 28) + "-" + std::to_string(1 + i % 12) + "-" +
             std::to_string(2001 + i / 4) + ";Pup " + std::to_string(i) + ";black;Kennel " +
             (i % 4 ? "A" : "C") + ";" + (i % 5 ? "A" : "X") + ";\r\n";
    }
    return d;
}

void expect_orderly(const ScenarioResult& r) {
    if (r.end == ScenarioResult::End::kIoFailure) {
        EXPECT_FALSE(r.failure.empty());
    }
    if (r.end == ScenarioResult::End::kNormal) {
        ASSERT_FALSE(r.console_lines.empty());
        EXPECT_EQ(r.console_lines.back().rfind(" finished analysis for Messy", 0), 0u);
    }
    // Every console line obeys the 80-column rule or is a fixed-layout line of the "F f" block.
    for (const std::string& line : r.console_lines) {
        if (line.size() > 80)
            ADD_FAILURE() << "console line longer than 80: " << line.substr(0, 90);
    }
}

TEST(MessyHerdbook, OddFilesEndInOrder) {
    const std::string good = small_herdbook();
    using End = ScenarioResult::End;
    // The last console line of a stop, the failure's message; nothing more for a normal end.
    const std::string kNoBirthYear =
        " no animal with a known year of birth was found in the data file";
    struct Case {
        const char* what;
        std::string steer_file;
        std::string data;
        End end;
        std::string last;
    };
    std::vector<Case> cases = {
        // The first pup's father is C(max(1, 1 - 5)), the pup itself: a loop.
        {"clean", steer("y"), good, End::kOrderlyStop, " program will stop"},
        {"bare line feeds and no final newline", steer("y"),
         std::string(kHeader) + "A;0;0;m;01-01-2000\nB;A;0;f;01-01-2001", End::kNormal, ""},
        // The header line is missing.
        {"empty data file", steer("y"), "", End::kIoFailure,
         "end of file (file messy.csv, line 1)"},
        {"header only", steer("y"), kHeader, End::kOrderlyStop, kNoBirthYear},
        // The date lies beyond the 600 characters kept.
        {"overlong line and field", steer("y"),
         std::string(kHeader) + "A;" + std::string(700, 'x') + ";0;m;01-01-2000\r\n" +
             std::string(2000, ';') + "\r\n",
         End::kOrderlyStop, kNoBirthYear},
        {"NUL and high bytes", steer("y"),
         std::string(kHeader) + std::string("A\0B;0;0;m;01-01-2000;N\351\353;\200\377;\r\n", 30),
         End::kNormal, ""},
        // The names lie beyond column 25.
        {"more than 25 header cells", steer("y"),
         std::string(40 * 3, ';') + "id;sire;dam;sex;birthdate\r\n", End::kOrderlyStop,
         R"( Please add a column with "id" in header)"},
        {"missing required column", steer("y"), "id;sire;sex;birthdate\r\nA;0;m;01-01-2000\r\n",
         End::kOrderlyStop, R"( Please add a column with "id_mother" in header)"},
        {"date part that is not a number", steer("y"),
         std::string(kHeader) + "A;0;0;m;aa-bb-cccc\r\n", End::kOrderlyStop, kNoBirthYear},
        {"birth year beyond four digits", steer("y"),
         std::string(kHeader) + "A;0;0;m;01-01-123456\r\n", End::kIoFailure,
         "birth year outside 0 to 9999 in date 01-01-123456 (file messy.csv, line 2)"},
        {"negative birth year", steer("y"), std::string(kHeader) + "A;0;0;m;01-01--5\r\n",
         End::kIoFailure, "input conversion error (file messy.csv, line 2)"},
        {"own parent", steer("y"), std::string(kHeader) + "A;A;0;m;01-01-2000\r\n",
         End::kOrderlyStop, " program will stop"},
        {"two animals each other's father", steer("y"),
         std::string(kHeader) + "A;B;0;m;01-01-2000\r\nB;A;0;m;01-01-2001\r\n", End::kOrderlyStop,
         " program will stop"},
        {"identifier twice", steer("y"),
         std::string(kHeader) +
             "A;0;0;m;01-01-2000\r\nA;0;0;f;01-01-2001\r\nC;A;A;m;01-01-2002\r\n",
         End::kNormal, ""},
        {"column map with letters", steer("5 1 2 x 7 8"), good, End::kIoFailure,
         "input conversion error (file tarmelo.ini, line 9)"},
        {"column map of 30 columns", steer("30 1 2 3 7 8"), good, End::kOrderlyStop,
         " the data file can hold at most 25 columns"},
        {"column map over two lines",
         "Messy\r\nmessy.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\n5 1 2\r\n3 7 "
         "8\r\n0\r\n0\r\n",
         "A;0;0;m;01-01-2000\r\nB;A;0;f;01-01-2001\r\nC;A;B;m;01-01-2002\r\nunread\r\n",
         End::kNormal, ""},
        // The second code is missing.
        {"more subpopulations than lines",
         "Messy\r\nmessy.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\ny\r\n50\r\nA\r\n", good,
         End::kIoFailure, "end of file (file tarmelo.ini, line 12)"},
        // The first colour line is missing.
        {"huge colour count",
         "Messy\r\nmessy.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\ny\r\n0\r\n2000000000\r\n",
         good, End::kIoFailure, "end of file (file tarmelo.ini, line 12)"},
        {"merged delimiters", steer("y", "y"), std::string(kHeader) + ";;A;;;0;0;m;;01-01-2000\r\n",
         End::kNormal, ""},
        // Unrelated animals: a parent born 9998 years before its young would also give age
        // tables of 9998 columns over 9999 years, some 800 MB of report.
        {"wide year span", steer("y"),
         std::string(kHeader) + "A;0;0;m;01-01-1\r\nB;0;0;f;01-01-9999\r\n", End::kNormal, ""},
        {"parent and young far apart", steer("y"),
         std::string(kHeader) + "A;0;0;m;01-01-1900\r\nB;A;0;f;01-01-2300\r\n", End::kNormal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScenarioResult r =
            run_scenario({{"tarmelo.ini", c.steer_file}, {"messy.csv", c.data}});
        expect_orderly(r);
        ASSERT_EQ(r.end, c.end);
        if (c.end == End::kOrderlyStop) {
            ASSERT_FALSE(r.console_lines.empty());
            EXPECT_EQ(r.console_lines.back(), c.last);
        } else if (c.end == End::kIoFailure) {
            EXPECT_EQ(r.failure, c.last);
        }
    }
}

// Spreadsheets saving "CSV UTF-8", and some editors, put a byte-order mark before the first
// line. Wherever a file starts with one, the run is the run of the same files without it.
TEST(MessyHerdbook, AByteOrderMarkChangesNothing) {
    const std::string bom = "\xEF\xBB\xBF";
    // A sound herdbook whose first animal is the father of the first pups, so that a mark kept
    // in its identifier would give them a father of their own.
    std::string records = "F1;0;0;m;01-01-2000;Founder one;black;Kennel A;A;\r\n";
    records += "F2;0;0;f;02-02-2000;Founder two;tan;Kennel B;B;\r\n";
    records += "F3;0;0;f;03-03-2000;Three;tan;Kennel A;A;yes\r\n";
    for (int i = 1; i <= 20; ++i) {
        const std::string sire = i <= 4 ? "F1" : (i % 2 ? "C1" : "C3");
        records += "C" + std::to_string(i) + ";" + sire + ";" + (i % 2 ? "F2" : "F3") + ";" +
                   (i % 2 ? "m" : "f") + ";01-0" + std::to_string(1 + i % 9) + "-" +
                   std::to_string(2001 + i / 5) + ";Pup " + std::to_string(i) +
                   ";black;Kennel " + (i % 3 ? "A" : "B") + ";" + (i % 4 ? "A" : "B") + ";\r\n";
    }
    const std::string header_steer = steer("y");
    const std::string map_steer = steer("10 1 2 3 7 8 4 9 10 11 12");
    const std::string with_header = std::string(kHeader) + records;
    // Under a column map the last line is not read.
    const std::string under_map = records + "unread\r\n";
    struct Case {
        const char* where;
        std::string steer_file, data;    // with the mark
        std::string plain_steer, plain_data; // without it
    };
    const Case cases[] = {
        {"before the header line", header_steer, bom + with_header, header_steer, with_header},
        {"before the first record under a column map", map_steer, bom + under_map, map_steer,
         under_map},
        {"before the steer file's first line", bom + header_steer, with_header, header_steer,
         with_header},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const ScenarioResult marked =
            run_scenario({{"tarmelo.ini", c.steer_file}, {"messy.csv", c.data}});
        const ScenarioResult plain =
            run_scenario({{"tarmelo.ini", c.plain_steer}, {"messy.csv", c.plain_data}});
        ASSERT_EQ(plain.end, ScenarioResult::End::kNormal) << plain.failure;
        EXPECT_EQ(marked.end, plain.end);
        EXPECT_TRUE(marked.console == plain.console) << "the console differs";
        EXPECT_TRUE(marked.report == plain.report) << "the report differs";
    }
}

// Random damage to a small herdbook: bytes replaced, lines dropped or repeated, delimiters
// inserted. The seed is fixed so that a failure can be replayed.
TEST(MessyHerdbook, RandomlyDamagedFilesEndInOrder) {
    const std::string good = small_herdbook();
    std::mt19937 rng(20261219);
    const std::string alphabet =
        std::string(";;;;--0123456789 \r\nABunknowUmf?", 31) + std::string("\0\351\t", 3);
    for (int round = 0; round < 60; ++round) {
        std::string d = good;
        const int edits = 1 + static_cast<int>(rng() % 12);
        for (int e = 0; e < edits; ++e) {
            const std::size_t pos = rng() % d.size();
            switch (rng() % 4) {
            case 0:
                d[pos] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                d.insert(pos, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                d.erase(pos, 1 + rng() % 40);
                break;
            default: {
                const std::size_t start =
                    d.rfind('\n', pos) == std::string::npos ? 0 : d.rfind('\n', pos) + 1;
                const std::size_t end = d.find('\n', pos);
                if (end != std::string::npos) d.insert(end + 1, d.substr(start, end + 1 - start));
            }
            }
            if (d.empty()) d = "x";
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expect_orderly(run_scenario({{"tarmelo.ini", steer("y")}, {"messy.csv", d}}));
    }
}

} // namespace
} // namespace tarmelo

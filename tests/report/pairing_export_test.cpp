// The pairing export: file names from the base name, the pairing, father and mother lines, the
// row means of the selection, and the refusals (a broken contract, a run file in the way).
// Every test writes into a temporary directory of its own, removed afterwards.
#include "report/pairing_export.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/float_mode.hpp"
#include "common/run_end.hpp"
#include "support/scenario.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

namespace fs = std::filesystem;
using testing::padded;

struct Animal {
    std::string id;
    int sex;
    std::string name = "";
    int day = 1, month = 1, year = 0;
    int sire = 0, dam = 0;
    int complete_generations = 0;
    float inbreeding = 0.0f;
};

Array1<AnimalRecord> records_of(const std::vector<Animal>& list) {
    Array1<AnimalRecord> animals(static_cast<int>(list.size()));
    for (int i = 1; i <= animals.size(); ++i) {
        const Animal& t = list[static_cast<std::size_t>(i - 1)];
        AnimalRecord& a = animals[i];
        a.id = t.id;
        a.sex = t.sex;
        a.name = t.name;
        a.birth_day = t.day;
        a.birth_month = t.month;
        a.birth_year = t.year;
        a.sire = t.sire;
        a.dam = t.dam;
        a.complete_generations = t.complete_generations;
        a.inbreeding = t.inbreeding;
        a.nr = i;
    }
    return animals;
}

class PairingExport : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("tarmelo_pairing_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        t_.io.work_dir = dir_;
        settings_.data_file_name = "herd.txt";
        settings_.report_file_name = "herd.out";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write(const std::vector<Animal>& list, std::int32_t n = 0,
               const std::vector<std::int32_t>& selection = {},
               const std::vector<float>& matrix = {}, const FixedText<30>& base = "herd.txt") {
        const Array1<AnimalRecord> animals = records_of(list);
        write_pairing_files(base, n, selection, matrix, animals, animals.size(), settings_, t_.io);
    }
    std::vector<std::string> lines(const std::string& name) const {
        return split_lines(testing::read_file_bytes((dir_ / name).string()));
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    const FloatModeGuard guard_;
    fs::path dir_;
    testing::TestIo t_;
    RunSettings settings_;
};

TEST(PairingExportFileName, WordGoesBeforeTheLastFourCharacters) {
    struct Case {
        std::string base, word, expected;
    } cases[] = {
        {"data.txt", "paring", "dataparing.txt"},
        {"data.txt", "vader", "datavader.txt"},
        {"data.txt", "moeder", "datamoeder.txt"},
        {"my herd.csv", "paring", "my herdparing.csv"},
        {"   x.txt", "paring", "xparing.txt"}, // leading blanks go with the left adjustment
        {"ab", "paring", "paring  ab"},        // shorter than 4: blanks of the right adjustment
        {"", "vader", "vader"},
        {"abcdefghijklmnopqrstuvwxyz.txt", "paring", "abcdefghijklmnopqrstuvwxyzparing.txt"},
        {"abcdefghijklmnopqrstuvwxyz.txt", "vader", "abcdefghijklmnopqrstuvwxyzvader.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pairing_export_file_name(c.base, c.word), c.expected) << c.base << c.word;
}

// A missing father (appended: no name, birth year 0, day and month 1), a mother, two full sibs
// and their offspring (F = 0.25). The selection lists record 5 twice: its first position, row 1,
// gives the mean (1.25 + 0.5 + 0.75) / 3 = 0.8333333; row 3 of nines must not be used.
TEST_F(PairingExport, WritesEveryRecordWithTheMeanOfItsFirstSelectedRow) {
    write(
        {
            {"M1", 1},
            {"D1", 2, "Bella", 15, 3, 2001},
            {"K1", 1, "Kees", 7, 11, 2003, 1, 2, 1},
            {"K2", 2, "Kim", 28, 2, 2004, 1, 2, 1},
            {"X", 2, "Xena", 1, 12, 2006, 3, 4, 2, 0.25f},
        },
        3, {5, 3, 5}, {1.25f, 0.5f, 0.75f, 0.5f, 1.0f, 0.0f, 9.0f, 9.0f, 9.0f});

    const auto id = [](const std::string& s) { return padded(s, 20); };
    const auto name = [](const std::string& s) { return padded(s, 50); };
    const std::vector<std::string> pairing{
        "       0;       0;" + id("M1") + ";" + name("") +
            ";1;  1; 1;   0;   0; 0.000000;-1.000000",
        "       0;       0;" + id("D1") + ";" + name("Bella") +
            ";2; 15; 3;2001;   0; 0.000000;-1.000000",
        "       1;       2;" + id("K1") + ";" + name("Kees") +
            ";1;  7;11;2003;   1; 0.000000; 0.500000",
        "       1;       2;" + id("K2") + ";" + name("Kim") +
            ";2; 28; 2;2004;   1; 0.000000;-1.000000",
        "       3;       4;" + id("X") + ";" + name("Xena") +
            ";2;  1;12;2006;   2; 0.250000; 0.833333",
    };
    EXPECT_EQ(lines("herdparing.txt"), pairing);
    for (const std::string& l : pairing) EXPECT_EQ(l.size(), 128u);
    EXPECT_EQ(lines("herdvader.txt"), (std::vector<std::string>{id("M1"), id("K1")}));
    EXPECT_EQ(lines("herdmoeder.txt"), (std::vector<std::string>{id("D1"), id("K2"), id("X")}));
    EXPECT_EQ(files(),
              (std::vector<std::string>{"herdmoeder.txt", "herdparing.txt", "herdvader.txt"}));
}

TEST_F(PairingExport, MeanFieldWithNoneOrOneSelected) {
    struct Case {
        std::int32_t n;
        std::vector<std::int32_t> selection;
        std::vector<float> matrix;
        std::string first, second; // last field of records 1 and 2
    } cases[] = {
        {0, {}, {}, "-1.000000", "-1.000000"},
        {1, {2}, {0.75f}, "-1.000000", " 0.750000"},
        // Only the first n entries count, however long the spans.
        {1, {1, 2}, {0.5f, 7.0f, 7.0f, 7.0f}, " 0.500000", "-1.000000"},
    };
    for (const Case& c : cases) {
        write({{"A", 1}, {"B", 2}}, c.n, c.selection, c.matrix);
        const auto l = lines("herdparing.txt");
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].substr(119), c.first) << c.n;
        EXPECT_EQ(l[1].substr(119), c.second) << c.n;
    }
}

// Identifiers are cut to their first 20 characters in all three files; the 30-character base
// name gives names of 36 characters (pairing, mother) and 35 (father).
TEST_F(PairingExport, LongIdentifiersAndBaseNamesAreCutByTheirFields) {
    const std::string base = "abcdefghijklmnopqrstuvwxyz.txt";
    write({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1}, {"abcdefghijklmnopqrstuvwxyz0123", 2}}, 0, {}, {},
          base);
    const std::string pairing = "abcdefghijklmnopqrstuvwxyzparing.txt";
    const std::string father = "abcdefghijklmnopqrstuvwxyzvader.txt";
    const std::string mother = "abcdefghijklmnopqrstuvwxyzmoeder.txt";
    EXPECT_EQ(pairing.size(), 36u);
    EXPECT_EQ(father.size(), 35u);
    EXPECT_EQ(mother.size(), 36u);
    EXPECT_EQ(files(), (std::vector<std::string>{mother, pairing, father}));
    const auto l = lines(pairing);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].substr(18, 21), "ABCDEFGHIJKLMNOPQRST;");
    EXPECT_EQ(l[1].substr(18, 21), "abcdefghijklmnopqrst;");
    EXPECT_EQ(lines(father), std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST"});
    EXPECT_EQ(lines(mother), std::vector<std::string>{"abcdefghijklmnopqrst"});
}

TEST_F(PairingExport, NoRecordsGiveThreeEmptyFiles) {
    std::ofstream(dir_ / "herdvader.txt") << "old contents\n";
    write({});
    EXPECT_EQ(files(),
              (std::vector<std::string>{"herdmoeder.txt", "herdparing.txt", "herdvader.txt"}));
    for (const auto& f : files()) EXPECT_EQ(fs::file_size(dir_ / f), 0u) << f;
}

// An export file that is the run's data or report file (under any spelling of its path) would
// destroy it: an input/output failure naming the file, raised before any export file exists.
TEST_F(PairingExport, RefusesToOverwriteTheDataOrReportFile) {
    struct Case {
        std::string data, report, existing, message;
    } cases[] = {
        {"dataparing.txt", "data.out", "dataparing.txt",
         "the export file would overwrite the data file (file dataparing.txt)"},
        {"data.txt", "./datamoeder.txt", "datamoeder.txt",
         "the export file would overwrite the report file (file datamoeder.txt)"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir_ / c.existing, std::ios::binary) << "keep";
        settings_.data_file_name = c.data;
        settings_.report_file_name = c.report;
        try {
            write({{"A", 1}}, 0, {}, {}, "data.txt");
            ADD_FAILURE() << "no failure for " << c.existing;
        } catch (const IoFailure& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(files(), std::vector<std::string>{c.existing});
        EXPECT_EQ(testing::read_file_bytes((dir_ / c.existing).string()), "keep");
        fs::remove(dir_ / c.existing);
    }
}

TEST_F(PairingExport, BrokenContractThrowsBeforeAnyFileIsOpened) {
    const Array1<AnimalRecord> animals = records_of({{"A", 1}, {"B", 2}});
    const std::vector<float> matrix(4, 0.5f);
    const auto call = [&](std::int32_t n, std::vector<std::int32_t> selection,
                          std::size_t cells = 4, int n_animals = 2) {
        write_pairing_files("herd.txt", n, selection, std::span<const float>(matrix.data(), cells),
                            animals, n_animals, settings_, t_.io);
    };
    const std::function<void()> calls[] = {
        [&] { call(-1, {}); },       [&] { call(2, {1}); }, // selection shorter than n
        [&] { call(1, {0}); },                // not a record number
        [&] { call(2, {1, 3}); },                // beyond n_animals
        [&] { call(2, {1, 2}, 3); },                // matrix below 2 by 2
        [&] { call(1, {2}, 1, 1); },                // record 2 outside n_animals = 1
        [&] { call(0, {}, 0, 3); },                // more records than the array holds
        [&] { call(0, {}, 0, -1); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_THROW(calls[i](), std::invalid_argument) << "call " << i;
    EXPECT_TRUE(files().empty());
}

} // namespace
} // namespace tarmelo

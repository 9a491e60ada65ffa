// Whole runs through the main sequence: the early stops, the banner, the line count and the
// closing line, and the exit statuses the program gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <sstream>

#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "control/run_analysis.hpp"
#include "support/scenario.hpp"

namespace tarmelo {
namespace {

using testing::ScenarioResult;
using testing::run_scenario;

std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// A steer file: header line in the data file, one subpopulation, no colours.
std::string steer_file(const std::string& data_file, const std::string& language = "en") {
    return "Test population\r\n" + data_file + "\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\n" + language +
           "\r\ny\r\n0\r\n0\r\n";
}

const std::vector<std::string> kBanner = {
    " " + rep(' ', 10) + rep('*', 33),
    " " + rep(' ', 10) + "*" + rep(' ', 12) + "Tarmelo" + rep(' ', 12) + "*",
    " " + rep(' ', 10) + rep('*', 33),
    " " + rep(' ', 11),
};

std::size_t find_line(const std::vector<std::string>& lines, const std::string& want) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == want) return i;
    return lines.size();
}

TEST(RunStops, MissingSteerFilePrintsBothBlocksAndWaitsForEnter) {
    const ScenarioResult r = run_scenario({}, "");
    EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
    EXPECT_FALSE(r.has_report);
    const std::vector<std::string> want = {
        " ERROR cannot find steer file tarmelo.ini",
        " this file is essential for the running of the program",
        "            ***PROGRAM TERMINATED***",
        " End of program. Press RETURN to exit.",
        " " + rep('_', 50),
        " ERROR kan de sturingsfile tarmelo.ini niet vinden",
        " deze file is noodzakelijk om het programma te kunnen draaien",
        "            ***PROGRAMMA BEEINDIGD***",
        " Einde programma. Druk op Enter om uit het programma te gaan.",
    };
    EXPECT_EQ(r.console_lines, want);
}

TEST(RunStops, MissingDataFilePrintsBothBlocksAfterTheBannerAndWritesNoReport) {
    for (const std::string language : {"en", "nl"}) {
        SCOPED_TRACE(language);
        const ScenarioResult r = run_scenario({{"tarmelo.ini", steer_file("absent.csv", language)}});
        EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
        EXPECT_FALSE(r.has_report);
        const std::size_t banner = find_line(r.console_lines, kBanner[0]);
        ASSERT_LT(banner + 4, r.console_lines.size());
        const std::vector<std::string> tail(r.console_lines.begin() + static_cast<long>(banner) + 4,
                                            r.console_lines.end());
        const std::string name = "absent.csv" + rep(' ', 20);
        const std::vector<std::string> want = {
            " ERROR cannot find the data file" + name,
            " this file is essential for running of the program",
            "            ***PROGRAM TERMINATED***",
            " End of program. Press RETURN to exit.",
            " " + rep('_', 50),
            " ERROR kan de datafile" + name + " niet vinden",
            " deze file is noodzakelijk om het programma te kunnen draaien",
            "            ***PROGRAMMA BEEINDIGD***",
            " Einde programma. Druk op Enter om uit het programma te gaan.",
        };
        EXPECT_EQ(tail, want);
    }
}

// 2500 lines: a header and 2499 animals, one litter a year over five years.
std::string big_data_file() {
    std::string d = "id;sire;dam;sex;birthdate\r\n";
    for (int i = 1; i <= 2499; ++i) {
        d += "A" + std::to_string(i) + ";0;0;" + (i % 2 ? "m" : "f") + ";01-01-" +
             std::to_string(2000 + i % 5) + "\r\n";
    }
    return d;
}

TEST(RunSequence, CountsLinesWithProgressAndEndsWithTheClosingLine) {
    const ScenarioResult r =
        run_scenario({{"tarmelo.ini", steer_file("dogs.csv")}, {"dogs.csv", big_data_file()}});
    ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;
    const std::size_t banner = find_line(r.console_lines, kBanner[0]);
    ASSERT_LT(banner + 7, r.console_lines.size());
    for (std::size_t k = 0; k < kBanner.size(); ++k) EXPECT_EQ(r.console_lines[banner + k], kBanner[k]);
    EXPECT_EQ(r.console_lines[banner + 4], " record nr.         1001 counted");
    EXPECT_EQ(r.console_lines[banner + 5], " record nr.         2001 counted");
    EXPECT_EQ(r.console_lines[banner + 6], " total number records =         2500");
    EXPECT_EQ(r.console_lines.back(), " finished analysis for Test population" + rep(' ', 25));

    // The "    F        f" block: one line of two F8.4 numbers per birth year (five years). The
    // animals are unrelated founders, about 500 a year: F is 0 and the mean of all entries of the
    // relationship matrix, self included, is 1/500 (1/499 in 2000).
    const std::size_t block = find_line(r.console_lines, "     F        f");
    ASSERT_LT(block + 5, r.console_lines.size());
    for (std::size_t t = 1; t <= 5; ++t) EXPECT_EQ(r.console_lines[block + t], "  0.0000  0.0020");
    EXPECT_TRUE(r.has_report);
}

TEST(RunSequence, NoAnimalWithAKnownBirthYearEndsTheRunWithOneLine) {
    struct Case {
        const char* language;
        const char* data;
        const char* line;
    };
    const Case cases[] = {
        {"en", "id;sire;dam;sex;birthdate\r\n", " no animal with a known year of birth was found in the data file"},
        {"nl", "id;sire;dam;sex;birthdate\r\nA;0;0;m;\r\n",
         " geen dier met een bekend geboortejaar gevonden in de datafile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const ScenarioResult r = run_scenario({{"tarmelo.ini", steer_file("d.csv", c.language)}, {"d.csv", c.data}});
        EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
        ASSERT_FALSE(r.console_lines.empty());
        EXPECT_EQ(r.console_lines.back(), c.line);
        ASSERT_TRUE(r.has_report);
        ASSERT_FALSE(r.report_lines.empty());
        EXPECT_EQ(r.report_lines.back(), c.line);
    }
}

// The program itself: exit statuses and the line on standard error.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

ProgramRun run_program(const std::map<std::string, std::string>& files) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tarmelo_program_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        if (bytes == "<dir>") {
            fs::create_directories(dir / name);
            continue;
        }
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    const std::string cmd = "cd '" + dir.string() + "' && '" + TARMELO_BINARY + "' </dev/null >out.txt 2>err.txt";
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testing::read_file_bytes((dir / "out.txt").string());
    r.err = testing::read_file_bytes((dir / "err.txt").string());
    fs::remove_all(dir);
    return r;
}

TEST(ProgramExit, OrderlyStopsGiveZeroAndInputOutputFailuresTwo) {
    const ProgramRun missing = run_program({});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.err, "");
    EXPECT_NE(missing.out.find(" ERROR cannot find steer file tarmelo.ini\r\n"), std::string::npos);

    // The report file's name is taken by a directory: it cannot be created.
    const ProgramRun blocked =
        run_program({{"tarmelo.ini", steer_file("d.csv")}, {"d.csv", "id;sire;dam;sex;birthdate\r\n"}, {"d.out", "<dir>"}});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_EQ(blocked.err, "tarmelo: input/output failure: cannot create file (file d.out)\n");
}

}  // namespace
}  // namespace tarmelo

namespace tarmelo {
namespace {

// The main sequence from the banner on, with settings handed in ready (no steer file).
TEST(RunSequence, RunsFromReadySettings) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tarmelo_seam_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No header line: the map gives the columns, and the last line is left unread.
    std::ofstream(dir / "tiny.txt", std::ios::binary) << "A;0;0;m;01-01-2001\r\nB;0;0;f;02-02-2001\r\n"
                                                          "C;A;B;m;03-03-2003\nunread";
    RunState run;
    RunSettings& s = run.settings;
    s.population_name = "Seam";
    s.data_file_name = "tiny.txt";
    s.report_file_name = "tiny.out";
    s.delimiter = ';';
    s.date_format_flags = {true, false, true};
    s.sex_code = "mM";
    s.english = true;
    const int map[] = {1, 2, 3, 7, 8};
    for (int c = 1; c <= 5; ++c) s.column_kinds[c] = map[c - 1];
    s.n_colours = 2;
    s.colour_names = Array1<ColourText>(2);

    StringSink console;
    std::istringstream input;
    RunIo io{console, input, dir, nullptr};
    {
        const FloatModeGuard guard;
        run_from_settings(run, io);
    }
    const auto lines = console.lines();
    ASSERT_GE(lines.size(), 6u);
    for (std::size_t k = 0; k < kBanner.size(); ++k) EXPECT_EQ(lines[k], kBanner[k]);
    EXPECT_EQ(lines[4], " total number records =            4");
    EXPECT_EQ(lines.back(), " finished analysis for Seam" + rep(' ', 36));
    EXPECT_EQ(run.n_animals, 3);
    EXPECT_EQ(run.first_year, 2001);
    EXPECT_EQ(run.n_years, 3);
    // C is the offspring of unrelated A and B: no inbreeding. The 2003 cohort of one has a mean
    // relationship including self of 1, which the rates step halves into a kinship of 0.5.
    EXPECT_FLOAT_EQ(run.animals[3].inbreeding, 0.0f);
    EXPECT_FLOAT_EQ(run.kinship_per_year(3, 2), 0.5f);
    EXPECT_TRUE(fs::exists(dir / "tiny.out"));
    io.report.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tarmelo

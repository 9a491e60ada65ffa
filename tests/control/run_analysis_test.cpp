// Whole runs through the main sequence: the early stops, the banner, the line count, the
// inbreeding block and the closing line, and the exit statuses the program gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/run_end.hpp"
#include "control/run_analysis.hpp"
#include "genetics/cohort_kinship.hpp"
#include "support/expected_console.hpp"
#include "support/scenario.hpp"
#include "support/temp_dir.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

namespace fs = std::filesystem;
using testing::num12;
using testing::padded;
using testing::rep;
using testing::run_scenario;
using testing::ScenarioResult;
using testing::TestIo;

// A steer file: header line in the data file, one subpopulation, no colours.
std::string steer_file(const std::string& data_file, const std::string& language = "en") {
    return "Test population\r\n" + data_file + "\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\n" +
           language + "\r\ny\r\n0\r\n0\r\n";
}

const std::vector<std::string> kBanner = testing::expected_banner();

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
        const ScenarioResult r =
            run_scenario({{"tarmelo.ini", steer_file("absent.csv", language)}});
        EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
        EXPECT_FALSE(r.has_report);
        const std::size_t banner = find_line(r.console_lines, kBanner[0]);
        ASSERT_LT(banner + 4, r.console_lines.size());
        const std::vector<std::string> tail(r.console_lines.begin() + static_cast<long>(banner) + 4,
                                            r.console_lines.end());
        // The name at its full 30 characters, the texts on either side without a blank.
        const std::string name = padded("absent.csv", 30);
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
    for (std::size_t k = 0; k < kBanner.size(); ++k)
        EXPECT_EQ(r.console_lines[banner + k], kBanner[k]);
    // After 1000 and 2000 lines: the number of the next line; then all 2500.
    EXPECT_EQ(r.console_lines[banner + 4], " record nr. " + num12(1001) + " counted");
    EXPECT_EQ(r.console_lines[banner + 5], " record nr. " + num12(2001) + " counted");
    EXPECT_EQ(r.console_lines[banner + 6], " total number records = " + num12(2500));
    EXPECT_EQ(r.console_lines.back(), " finished analysis for " + padded("Test population", 40));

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
        {"en", "id;sire;dam;sex;birthdate\r\n",
         " no animal with a known year of birth was found in the data file"},
        {"nl", "id;sire;dam;sex;birthdate\r\nA;0;0;m;\r\n",
         " geen dier met een bekend geboortejaar gevonden in de datafile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const ScenarioResult r =
            run_scenario({{"tarmelo.ini", steer_file("d.csv", c.language)}, {"d.csv", c.data}});
        EXPECT_EQ(r.end, ScenarioResult::End::kOrderlyStop);
        ASSERT_FALSE(r.console_lines.empty());
        EXPECT_EQ(r.console_lines.back(), c.line);
        ASSERT_TRUE(r.has_report);
        EXPECT_EQ(r.report_lines, std::vector<std::string>{c.line});
    }
}

// The main sequence from the banner on, with settings handed in ready (no steer file): a data
// file without a header line, read through a column map.
class ReadySettingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        RunSettings& s = run_.settings;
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
    }
    void TearDown() override { t_.io.report.reset(); }
    // Runs on the given data file; returns how the run ended.
    ScenarioResult::End run(const std::string& data) {
        std::ofstream(dir_ / "tiny.txt", std::ios::binary) << data;
        t_.io.work_dir = dir_;
        const FloatModeGuard guard;
        const RunOutcome outcome =
            run_to_end(t_.io, [&](RunIo& io) { run_from_settings(run_, io); });
        failure_ = outcome.failure;
        return outcome.end;
    }
    std::vector<std::string> report_lines() {
        return split_lines(testing::read_file_bytes((dir_ / "tiny.out").string()));
    }

    testing::TempDir temp_{"seam"};
    const fs::path& dir_ = temp_.path();
    std::string failure_;
    RunState run_;
    TestIo t_;
};

TEST_F(ReadySettingsRun, RunsEveryStageFromTheBannerToTheClosingLine) {
    // The last line is left unread: without a header the records are all lines but the last.
    ASSERT_EQ(run("A;0;0;m;01-01-2001\r\nB;0;0;f;02-02-2001\r\nC;A;B;m;03-03-2003\nunread"),
              ScenarioResult::End::kNormal);
    const auto lines = t_.console.lines();
    ASSERT_GE(lines.size(), 6u);
    for (std::size_t k = 0; k < kBanner.size(); ++k) EXPECT_EQ(lines[k], kBanner[k]);
    EXPECT_EQ(lines[4], " total number records = " + num12(4));
    EXPECT_EQ(run_.n_animals, 3);
    EXPECT_EQ(run_.first_year, 2001);
    EXPECT_EQ(run_.last_year, 2003);
    EXPECT_EQ(run_.n_years, 3);

    // One line per year index, 2002 (no animals) included, then the closing line. 2001: A and B
    // unrelated, relationship matrix I of 2: mean (1 + 1) / 4 = 0.5. 2003: C alone, 1.
    const std::size_t block = find_line(lines, "     F        f");
    ASSERT_EQ(block + 5, lines.size());
    EXPECT_EQ(lines[block + 1], "  0.0000  0.5000");
    EXPECT_EQ(lines[block + 2], "  0.0000  0.0000");
    EXPECT_EQ(lines[block + 3], "  0.0000  1.0000");
    EXPECT_EQ(lines[block + 4], " finished analysis for Seam" + rep(' ', 36));
    EXPECT_EQ(t_.console.bytes().substr(t_.console.bytes().size() - 2), "\r\n");

    // C is the offspring of unrelated A and B: no inbreeding. After the console block the rates
    // step halves the relationship 1 of the one-animal 2003 cohort into a kinship of 0.5.
    EXPECT_FLOAT_EQ(run_.animals[3].inbreeding, 0.0f);
    EXPECT_FLOAT_EQ(run_.kinship_per_year(3, 2), 0.5f);
    EXPECT_TRUE(fs::exists(dir_ / "tiny.out"));
}

TEST_F(ReadySettingsRun, TwoSubpopulationsRunThroughWithTheirKinship) {
    RunSettings& s = run_.settings;
    s.column_kinds[6] = kSubpopulation;
    s.has_subpopulation = true;
    s.n_subpopulations = 2;
    s.subpopulation_codes = Array1<SubpopText>(2);
    s.subpopulation_codes[1] = "X";
    s.subpopulation_codes[2] = "Y";
    // Founders A (X) and B (Y); their full sibs C and E (X) and D (Y) in 2003.
    ASSERT_EQ(run("A;0;0;m;01-01-2001;X\r\nB;0;0;f;02-02-2001;Y\r\nC;A;B;m;03-03-2003;X\r\n"
                  "D;A;B;f;03-03-2003;Y\r\nE;A;B;f;04-03-2003;X\r\nunread\r\n"),
              ScenarioResult::End::kNormal);
    const auto lines = t_.console.lines();
    // Listed codes give no warning line.
    EXPECT_EQ(find_line(lines, " ERROR: "), lines.size());
    // 2001: A and B unrelated, (1 + 1) / 4. 2003: three full sibs, relationship 1/2 between
    // them: (3 x 1 + 6 x 0.5) / 9 = 0.6667.
    const std::size_t block = find_line(lines, "     F        f");
    ASSERT_LT(block + 5, lines.size());
    EXPECT_EQ(lines[block + 1], "  0.0000  0.5000");
    EXPECT_EQ(lines[block + 2], "  0.0000  0.0000");
    EXPECT_EQ(lines[block + 3], "  0.0000  0.6667");
    // Then the subpopulation sections, the first one X, and the closing line.
    EXPECT_EQ(lines[block + 4], " velmora data per year for X" + rep(' ', 19));
    EXPECT_EQ(lines.back(), " finished analysis for Seam" + rep(' ', 36));
    EXPECT_EQ(run_.subpopulation_births(3, 1), 2);
    EXPECT_EQ(run_.subpopulation_births(3, 2), 1);

    // The run releases subpop_kinship after the sections; the kinship stage fills it again from
    // the run's final records. 2003: X = {C, E}: mean F 0; W = 1 + 1 + 0.5 + 0.5 = 3, so the
    // within relationship is (3 - 0 - 2) / (2 x 1) = 0.5, halved 0.25. Y = {D} has one member:
    // its columns stay 0. Pair (X, Y): (0.5 + 0.5) / (2 x 1) = 0.5, not halved.
    run_.subpop_kinship.allocate(run_.n_years, 5);
    run_.kinship_per_year.allocate(run_.n_years, kKinshipColumns);
    TestIo again;
    compute_cohort_kinships(run_, again.io);
    const std::vector<float> expected = {0.0f, 0.25f, 0.0f, 0.0f, 0.5f};
    for (int c = 1; c <= 5; ++c) EXPECT_FLOAT_EQ(run_.subpop_kinship(3, c), expected[c - 1]) << c;
    // 2001 has one member in each: nothing written.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(run_.subpop_kinship(1, c), 0.0f) << c;
}

TEST_F(ReadySettingsRun, AnEmptyDataFileEndsInOrderOnBothChannels) {
    // No line at all: the count is 0, so there is no record to read.
    ASSERT_EQ(run(""), ScenarioResult::End::kOrderlyStop);
    const auto lines = t_.console.lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], " total number records = " + num12(0));
    const std::string line = " no animal with a known year of birth was found in the data file";
    EXPECT_EQ(lines.back(), line);
    EXPECT_EQ(report_lines(), std::vector<std::string>{line});
}

TEST_F(ReadySettingsRun, AReportFileThatIsTheDataFileIsNotCreated) {
    // A data file named like its report (a name ending in "out") would be emptied by creating
    // the report; the run ends instead and the data stay as they were.
    run_.settings.report_file_name = "tiny.txt";
    const std::string data = "A;0;0;m;01-01-2001\r\nlast\r\n";
    ASSERT_EQ(run(data), ScenarioResult::End::kIoFailure);
    EXPECT_EQ(failure_, "the report file would overwrite the data file (file tiny.txt)");
    EXPECT_EQ(testing::read_file_bytes((dir_ / "tiny.txt").string()), data);
    EXPECT_EQ(t_.console.lines().size(), kBanner.size()); // nothing after the banner
}

// The program itself: exit statuses, the line on standard error and the report file's bytes.
struct ProgramRun {
    int status = -1;
    std::string out, err, report;
};

// Runs the program in a fresh directory holding files ("<dir>" makes a directory, "<link:T>" a
// symbolic link to T). Standard output goes to out.txt unless stdout names another target, such
// as /dev/full, or is "<closed pipe>": a pipe whose reader has quit before the program writes.
// report names the report file whose bytes are returned.
ProgramRun run_program(const std::map<std::string, std::string>& files,
                       const std::string& stdout_target = "out.txt",
                       const std::string& report = "d.out") {
    const testing::TempDir temp("program");
    const fs::path& dir = temp.path();
    for (const auto& [name, bytes] : files) {
        if (bytes == "<dir>") {
            fs::create_directories(dir / name);
        } else if (bytes.rfind("<link:", 0) == 0) {
            fs::create_symlink(bytes.substr(6, bytes.size() - 7), dir / name);
        } else {
            temp.write(name, bytes);
        }
    }
    const std::string program = "'" + std::string(TARMELO_BINARY) + "' </dev/null";
    std::string cmd = "cd '" + dir.string() + "' && ";
    if (stdout_target == "<closed pipe>") {
        // The reader (true) has long gone when the program writes; the status is saved by the
        // subshell, since a pipeline's status is its last command's.
        cmd += "( sleep 0.3; " + program + " 2>err.txt; echo $? >status.txt ) | true";
    } else {
        cmd += program + " >" + stdout_target + " 2>err.txt; echo $? >status.txt";
    }
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    const std::string status = testing::read_file_bytes((dir / "status.txt").string());
    r.status = WIFEXITED(raw) && !status.empty() ? std::stoi(status) : -1;
    r.out = testing::read_file_bytes((dir / "out.txt").string());
    r.err = testing::read_file_bytes((dir / "err.txt").string());
    // A link (to /dev/full) is not read: it would never end.
    if (!fs::is_symlink(dir / report)) r.report = testing::read_file_bytes((dir / report).string());
    return r;
}

// Two listed subpopulations and an animal of a third: the report file receives the error lines
// while the records are read, so every kind of end has report lines to keep.
const std::string kSubpopSteer = "Exit test\r\nd.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\n"
                                 "y\r\n2\r\nA\r\nB\r\n0\r\n";
const std::string kUnlistedCodeData = "id;sire;dam;sex;birthdate;herd\r\n"
                                      "P1;0;0;m;01-01-2000;A\r\n"
                                      "P2;0;0;f;01-01-2000;B\r\n"
                                      "C1;P1;P2;m;01-01-2002;Z\r\n";

TEST(ProgramExit, OrderlyStopsGiveZeroAndInputOutputFailuresTwo) {
    const ProgramRun missing = run_program({});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.err, "");
    EXPECT_NE(missing.out.find(" ERROR cannot find steer file tarmelo.ini\r\n"), std::string::npos);

    // The report file's name is taken by a directory: it cannot be created.
    const ProgramRun blocked = run_program({{"tarmelo.ini", steer_file("d.csv")},
                                            {"d.csv", "id;sire;dam;sex;birthdate\r\n"},
                                            {"d.out", "<dir>"}});
    EXPECT_EQ(blocked.status, 2);
    EXPECT_EQ(blocked.err, "tarmelo: input/output failure: cannot create file (file d.out)\n");
}

TEST(ProgramExit, AConsoleThatCannotBeWrittenIsAFailureNotASuccess) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The messages of the missing steer file fit in the console's buffer: the failure shows only
    // when the buffer is handed on at the end.
    const ProgramRun full = run_program({}, "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "tarmelo: input/output failure: cannot write (file standard output)\n");
}

TEST(ProgramExit, EveryKindOfEndKeepsTheReportLinesWrittenBeforeIt) {
    const std::map<std::string, std::string> files = {{"tarmelo.ini", kSubpopSteer},
                                                      {"d.csv", kUnlistedCodeData}};
    const ProgramRun normal = run_program(files);
    ASSERT_EQ(normal.status, 0);
    EXPECT_EQ(normal.err, "");
    // First the lines that arose while the records were read: " ERROR: ", then the animal line (the 50-character name runs the identifier onto a line
    // of its own), then the code.
    const std::vector<std::string> report = split_lines(normal.report);
    ASSERT_GE(report.size(), 5u);
    EXPECT_EQ(report[0], " ERROR: ");
    EXPECT_EQ(report[1], " animal: " + padded("-", 50) + " no.: ");
    EXPECT_EQ(report[2], " " + padded("C1", 30));
    EXPECT_EQ(report[3], " of unknown subpopulation: " + padded("Z", 20));
    // The whole-population report follows, opening with its banner.
    EXPECT_EQ(report[4], " " + std::string(10, ' ') + std::string(42, '*'));

    // The run stops where the console first fails (when its buffer is handed on, which the
    // subpopulation sections' console lines make happen before the end): the report keeps
    // every line written until then, whole lines only, and at least the reader's error lines.
    const auto keeps_report_lines = [&](const std::string& report_bytes) {
        EXPECT_GT(report_bytes.size(), normal.report.find(" " + std::string(10, ' ') + "*"));
        EXPECT_EQ(normal.report.compare(0, report_bytes.size(), report_bytes), 0);
        EXPECT_TRUE(report_bytes.ends_with("\r\n"));
    };

    // A reader that quits early: no death by SIGPIPE, the failure of standard output instead,
    // and the report keeps its lines.
    const ProgramRun piped = run_program(files, "<closed pipe>");
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "tarmelo: input/output failure: cannot write (file standard output)\n");
    keeps_report_lines(piped.report);

    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // A console that fails after the report lines were written.
    const ProgramRun console_full = run_program(files, "/dev/full");
    EXPECT_EQ(console_full.status, 2);
    EXPECT_EQ(console_full.err,
              "tarmelo: input/output failure: cannot write (file standard output)\n");
    keeps_report_lines(console_full.report);

    // A report file that cannot be written: its lines are buffered, so the failure shows when a
    // full buffer is handed on (the whole-population report fills one) or at the close; the
    // console has everything up to that moment and no closing line.
    std::map<std::string, std::string> to_full = files;
    to_full["d.out"] = "<link:/dev/full>";
    const ProgramRun report_full = run_program(to_full);
    EXPECT_EQ(report_full.status, 2);
    EXPECT_EQ(report_full.err,
              "tarmelo: input/output failure: cannot write to file (file d.out)\n");
    EXPECT_EQ(normal.out.compare(0, report_full.out.size(), report_full.out), 0);
    EXPECT_EQ(report_full.out.find(" finished analysis for "), std::string::npos);
}

TEST(ProgramExit, APedigreeLoopIsAnOrderlyStopWithTheLoopReportLast) {
    const ProgramRun loop = run_program(
        {{"tarmelo.ini", steer_file("d.csv")},
         {"d.csv", "id;sire;dam;sex;birthdate\r\nA;B;0;m;01-01-2000\r\nB;A;0;m;01-01-2001\r\n"}});
    EXPECT_EQ(loop.status, 0);
    EXPECT_EQ(loop.err, "");
    const std::vector<std::string> report = split_lines(loop.report);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.front(), " probably a loop in the pedigree");
    EXPECT_EQ(report.back(), " program stopped");
    EXPECT_EQ(split_lines(loop.out).back(), " program will stop");
}

} // namespace
} // namespace tarmelo

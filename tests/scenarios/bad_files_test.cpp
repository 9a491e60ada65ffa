// Bad files end to end: the real program runs in a temporary directory on a damaged or extreme
// steer file or data file, with standard input from /dev/null, a wall-clock limit and a memory
// limit. Each case must end with status 0 (an orderly end) or 2 (one line on standard error
// naming the file), never by a signal or a hang, and the console and the report file must hold
// everything the run wrote: the same bytes as the same run in this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "support/scenario.hpp"

namespace tarmelo {
namespace {

namespace fs = std::filesystem;
using testing::ScenarioResult;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizers reserve far more address space than 2 GiB: there the peak resident size is
// checked after the run instead, and the run may take longer.
constexpr long kMemoryLimitBytes = 2L << 30;
constexpr int kWallSeconds = kSanitized ? 300 : 60;

struct ProcessEnd {
    bool exited = false;
    int status = -1;
    int signal = 0;
    bool timed_out = false;
    long peak_rss_kb = 0;
    std::string console, err, report;
    bool has_report = false;
};

// The peak resident size of the running program in kB (0 before it has started and once it has
// ended). Read from the process itself: the resource usage that wait reports also counts the
// pages of the test process that the fork copied, and so does the child until its exec.
long peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key, name;
    if (!(status >> key >> name) || key != "Name:" || name != "tarmelo") return 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// How the peak resident size is taken: by watching the program as it runs (a run shorter than
// the watch may go unseen), or exactly, stopping it on its way out (traced).
enum class Watch { kWhileRunning, kAtExit };

// Runs the program in dir (which holds its files) and waits at most kWallSeconds.
ProcessEnd run_limited(const fs::path& dir, const std::string& report_name,
                       Watch watch = Watch::kWhileRunning) {
    const std::string out_path = (dir / "console.bin").string();
    const std::string err_path = (dir / "stderr.bin").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!kSanitized) {
            const rlimit as{static_cast<rlim_t>(kMemoryLimitBytes),
                            static_cast<rlim_t>(kMemoryLimitBytes)};
            ::setrlimit(RLIMIT_AS, &as);
        }
        if (watch == Watch::kAtExit) {
            // The leak check at the end traces the process itself, which a traced one forbids.
            if (kSanitized) ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr); // untraced, no size is read
        }
        ::execl(TARMELO_BINARY, TARMELO_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ProcessEnd r;
    if (pid < 0) return r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSeconds);
    int raw = 0;
    bool ended = false;
    if (watch == Watch::kAtExit && ::waitpid(pid, &raw, 0) == pid) {
        ended = !WIFSTOPPED(raw);
        if (!ended) {
            // Stopped after the exec: ask to be stopped again on the way out, while the
            // program's memory is still there to be measured.
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        }
    }
    int polls = 0;
    while (!ended) {
        if (watch == Watch::kWhileRunning)
            r.peak_rss_kb = std::max(r.peak_rss_kb, peak_rss_kb(pid));
        const pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid && WIFSTOPPED(raw)) {
            int forward = 0;
            if ((raw >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
                r.peak_rss_kb = peak_rss_kb(pid);
            } else {
                forward = WSTOPSIG(raw); // a signal for the program: hand it on
            }
            ::ptrace(PTRACE_CONT, pid, nullptr,
                     reinterpret_cast<void*>(static_cast<long>(forward)));
            continue;
        }
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            r.timed_out = true;
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &raw, 0) == pid && WIFSTOPPED(raw)) {
                ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
            }
            break;
        }
        // Watch closely at first, so that a short run is seen too; then every millisecond.
        if (++polls > 2000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    r.exited = WIFEXITED(raw);
    r.status = r.exited ? WEXITSTATUS(raw) : -1;
    r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    r.console = testing::read_file_bytes(out_path);
    r.err = testing::read_file_bytes(err_path);
    r.has_report = fs::is_regular_file(dir / report_name);
    if (r.has_report) r.report = testing::read_file_bytes((dir / report_name).string());
    return r;
}

// A fresh directory holding files; "<dir>" makes a directory, "<full>" a link to /dev/full.
fs::path make_dir(const std::string& tag, const std::map<std::string, std::string>& files) {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() / ("tarmelo_bad_" + std::to_string(::getpid()) +
                                                      "_" + tag + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        if (bytes == "<dir>") {
            fs::create_directories(dir / name);
        } else if (bytes == "<full>") {
            fs::create_symlink("/dev/full", dir / name);
        } else {
            std::ofstream(dir / name, std::ios::binary) << bytes;
        }
    }
    return dir;
}

// The steer file's lines.
struct Steer {
    std::string delimiter = ";";
    std::string date_pattern = "dd-mm-yyyy";
    std::string columns = "y";
    std::vector<std::string> subpopulations;
    std::string n_colours;
    std::vector<std::string> colours;
    std::string text() const {
        std::string s = "Bad files\r\nd.csv\r\n" + delimiter + "\r\nn\r\n" + date_pattern +
                        "\r\ndog\r\nm\r\nen\r\n" + columns + "\r\n" +
                        std::to_string(subpopulations.size()) + "\r\n";
        for (const std::string& c : subpopulations) s += c + "\r\n";
        s += (n_colours.empty() ? std::to_string(colours.size()) : n_colours) + "\r\n";
        for (const std::string& c : colours) s += c + "\r\n";
        return s;
    }
};

const std::string kHeader = "id;sire;dam;sex;birthdate\r\n";

std::string line(const std::string& id, const std::string& sire, const std::string& dam,
                 const std::string& sex, const std::string& date) {
    return id + ";" + sire + ";" + dam + ";" + sex + ";" + date + "\r\n";
}

// A small sound herdbook: two founders and their descendants over three years.
std::string small_herdbook() {
    std::string d = kHeader;
    d += line("F1", "0", "0", "m", "01-01-2000") + line("F2", "0", "0", "f", "01-02-2000");
    for (int i = 1; i <= 20; ++i) {
        d += line("C" + std::to_string(i), i % 2 ? "F1" : "C1", "F2", i % 2 ? "m" : "f",
                  "01-03-" + std::to_string(2001 + i % 3));
    }
    return d;
}

std::string garbage(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

std::string ten_megabyte_line() {
    return kHeader + "A;0;0;m;01-01-2000;" + std::string(10u << 20, 'x') + "\r\n";
}

using Files = std::map<std::string, std::string>;

struct BadFile {
    const char* name;
    std::function<Files()> files;
    int expected_status = -1; // -1: 0 or 2
    // Where set: the exact standard error, a text the report must hold, and other files whose
    // run must give the same console and report bytes.
    std::string expected_err;
    std::string report_holds;
    std::function<Files()> same_as;
};

std::map<std::string, std::string> with_data(const std::string& data, const Steer& s = {}) {
    return {{"tarmelo.ini", s.text()}, {"d.csv", data}};
}

std::vector<BadFile> bad_files() {
    std::vector<BadFile> cases;
    auto add = [&](const char* name, std::function<Files()> f, int status = -1) {
        cases.push_back({name, std::move(f), status, {}, {}, {}});
    };
    add("EmptySteerFile", [] { return std::map<std::string, std::string>{{"tarmelo.ini", ""}}; });
    add("SteerFileOfOnlyAName", [] {
        return std::map<std::string, std::string>{{"tarmelo.ini", "Only a name\r\n"}};
    });
    add("DataFileOfOnlyAHeader", [] { return with_data(kHeader); });
    add(
        "HeaderWithoutRequiredColumns",
        [] { return with_data("name;colour\r\nRex;black\r\nFido;tan\r\n"); }, 0);
    add("BinaryGarbage", [] { return with_data(garbage(1 << 16, 1)); });
    add("BinaryGarbageUnderAColumnMap", [] {
        Steer s;
        s.columns = "5 1 2 3 7 8";
        return with_data(garbage(1 << 16, 2), s);
    });
    add("TenMegabyteSingleLine", [] { return with_data(ten_megabyte_line()); });
    add("NulBytes", [] {
        return with_data(kHeader +
                         std::string("A\0;0;0;m;01-01-2000\r\nB;A\0;\0;f;01-\0-2001\r\n", 42) +
                         std::string(100, '\0'));
    });
    add("EveryFieldEmpty", [] {
        std::string d = kHeader;
        for (int i = 0; i < 10; ++i) d += ";;;;\r\n";
        return with_data(d);
    });
    add("DatesThatAreNotDates", [] {
        return with_data(kHeader + line("A", "0", "0", "m", "--") +
                         line("B", "0", "0", "f", "31/31/31") +
                         line("C", "A", "B", "m", "2001-13-45"));
    });
    add("DatesThatAreNotDatesYearFirst", [] {
        Steer s;
        s.date_pattern = "yyyy-mm-dd";
        return with_data(kHeader + line("A", "0", "0", "m", "--") +
                             line("B", "0", "0", "f", "31/31/31") +
                             line("C", "A", "B", "m", "2001-13-45"),
                         s);
    });
    add("FortyDigitNumbersInNumberLines", [] {
        const std::string forty = "1234567890123456789012345678901234567890";
        const std::string steer =
            "Bad files\r\nd.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\ny\r\n" + forty +
            "\r\n" + forty + "\r\n";
        return std::map<std::string, std::string>{{"tarmelo.ini", steer},
                                                  {"d.csv", small_herdbook()}};
    });
    add("FortyDigitNumberInTheColumnMap", [] {
        Steer s;
        s.columns = "5 1234567890123456789012345678901234567890 2 3 7 8";
        return with_data(small_herdbook(), s);
    });
    add("ByteOrderMarkBeforeTheHeader",
        [] { return with_data("\xEF\xBB\xBF" + small_herdbook()); }, 0);
    cases.back().same_as = [] { return with_data(small_herdbook()); };
    add(
        "BirthYearOutside0To9999",
        [] {
            Steer s;
            s.subpopulations = {"A"};
            // The unknown herd Z is reported in the report file before the date of line 3 ends
            // the run; without separators the whole date is read as the year.
            return with_data("id;sire;dam;sex;birthdate;herd\r\nA;0;0;m;01-01-2000;Z\r\n"
                             "B;0;0;f;01012010;A\r\nC;A;B;m;01-01-2001;A\r\n",
                             s);
        },
        2);
    cases.back().expected_err = "tarmelo: input/output failure: birth year outside 0 to 9999 in "
                                "date 01012010 (file d.csv, line 3)\n";
    cases.back().report_holds = " ERROR: \r\n";
    add("CarriageReturnsOnlyAsLineEnds", [] {
        std::string d = small_herdbook();
        std::erase(d, '\n');
        return with_data(d);
    });
    add("TabDelimiter", [] {
        Steer s;
        s.delimiter = "\t";
        std::string d = small_herdbook();
        std::replace(d.begin(), d.end(), ';', '\t');
        return with_data(d, s);
    });
    add("ColourCountOfTwoBillionWithTwoColourLines", [] {
        Steer s;
        s.n_colours = "2000000000";
        s.colours = {"black", "tan"};
        return with_data(small_herdbook(), s);
    });
    for (const int n : {1000, 1001}) {
        add(n == 1000 ? "AThousandSubpopulationCodes" : "AThousandAndOneSubpopulationCodes", [n] {
            Steer s;
            for (int k = 1; k <= n; ++k) s.subpopulations.push_back("S" + std::to_string(k));
            std::string d = "id;sire;dam;sex;birthdate;herd\r\n";
            for (int i = 1; i <= 40; ++i) {
                d += "A" + std::to_string(i) + ";" + (i > 2 ? "A1" : "0") + ";" +
                     (i > 2 ? "A2" : "0") + ";" + (i % 2 ? "m" : "f") + ";01-01-" +
                     std::to_string(2000 + i % 2) + ";S" + std::to_string(1 + (i * 37) % n) +
                     "\r\n";
            }
            return with_data(d, s);
        });
    }
    add("ASingleBirthYear", [] {
        std::string d = kHeader;
        d += line("F1", "0", "0", "m", "01-01-2000") + line("F2", "0", "0", "f", "01-02-2000");
        for (int i = 1; i <= 10; ++i)
            d += line("C" + std::to_string(i), "F1", "F2", i % 2 ? "m" : "f", "01-03-2000");
        return with_data(d);
    });
    add("EveryAnimalImported", [] {
        std::string d = "id;sire;dam;sex;birthdate;Import\r\n";
        for (int i = 1; i <= 20; ++i) {
            d += "A" + std::to_string(i) + ";" + (i > 2 ? "A1" : "0") + ";" + (i > 2 ? "A2" : "0") +
                 ";" + (i % 2 ? "m" : "f") + ";01-01-" + std::to_string(2000 + i % 3) + ";yes\r\n";
        }
        return with_data(d);
    });
    add("NoMaleInTheFile", [] {
        std::string d = kHeader;
        for (int i = 1; i <= 20; ++i)
            d += line("A" + std::to_string(i), "0", i > 1 ? "A1" : "0", "f",
                      "01-01-" + std::to_string(2000 + i % 3));
        return with_data(d);
    });
    add("BirthYearsOneAndNineThousandNineHundredNinetyNine", [] {
        return with_data(kHeader + line("A", "0", "0", "m", "01-01-1") +
                         line("B", "0", "0", "f", "01-01-9999") +
                         // A father 299 years old: age tables of 299 columns over 9999
                         // years (a few tens of MB of report, also in the sanitizer build).
                         line("C", "A", "B", "m", "01-01-0300"));
    });
    add("EveryoneTheirOwnParent", [] {
        std::string d = kHeader;
        for (int i = 1; i <= 20; ++i) {
            const std::string id = "A" + std::to_string(i);
            d += line(id, id, id, i % 2 ? "m" : "f", "01-01-2000");
        }
        return with_data(d);
    });
    add("AHundredThousandAnimalsWithOneIdentifier", [] {
        std::string d = kHeader;
        for (int i = 0; i < 100000; ++i)
            d += line("X", i > 0 ? "X" : "0", "0", i % 2 ? "m" : "f",
                      "01-01-" + std::to_string(2000 + i % 5));
        return with_data(d);
    });
    add("ALoopOfAThousandAnimals", [] {
        std::string d = kHeader;
        for (int i = 1; i <= 1000; ++i)
            d += line("L" + std::to_string(i), "L" + std::to_string(i % 1000 + 1), "0", "m",
                      "01-01-2000");
        return with_data(d);
    });
    add("AChainOfFiftyThousandGenerationsFiledChildFirst", [] {
        // Each animal the son of the animal on the next line: one sweep of the sort per generation.
        std::string d = kHeader;
        for (int g = 50000; g >= 1; --g) {
            d += line("G" + std::to_string(g), g > 1 ? "G" + std::to_string(g - 1) : "0", "0", "m",
                      "01-01-" + std::to_string(2000 + g / 2000));
        }
        return with_data(d);
    });
    add(
        "ReportPathIsADirectory",
        [] {
            auto f = with_data(small_herdbook());
            f["d.out"] = "<dir>";
            return f;
        },
        2);
    add(
        "ReportFileCannotBeWritten",
        [] {
            auto f = with_data(small_herdbook());
            f["d.out"] = "<full>";
            return f;
        },
        2);
    return cases;
}

// Test names show the case's name, not its bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, EndInOrderWithEverythingWritten) {
    const BadFile& c = GetParam();
    const std::map<std::string, std::string> files = c.files();
    const fs::path dir = make_dir(c.name, files);
    const ProcessEnd end = run_limited(dir, "d.out");
    fs::remove_all(dir);

    ASSERT_FALSE(end.timed_out) << "no end within " << kWallSeconds << " s";
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal << "; stderr: " << end.err;
    if (c.expected_status >= 0) EXPECT_EQ(end.status, c.expected_status) << end.err;
    if (end.status == 2) {
        // One line naming the file (and the line, where there is one).
        EXPECT_EQ(end.err.rfind("tarmelo: ", 0), 0u) << end.err;
        EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
        EXPECT_TRUE(end.err.find("(file ") != std::string::npos) << end.err;
    } else {
        EXPECT_EQ(end.status, 0) << end.err;
        EXPECT_EQ(end.err, "");
    }
    if (kSanitized) EXPECT_LT(end.peak_rss_kb * 1024, kMemoryLimitBytes);
    if (!c.expected_err.empty()) EXPECT_EQ(end.err, c.expected_err);
    if (!c.report_holds.empty())
        EXPECT_NE(end.report.find(c.report_holds), std::string::npos) << end.report;
    if (c.same_as) {
        const ScenarioResult other = testing::run_scenario(c.same_as());
        EXPECT_EQ(end.status, other.exit_status);
        EXPECT_TRUE(end.console == other.console) << "console differs from the other files'";
        EXPECT_TRUE(end.report == other.report) << "report differs from the other files'";
    }

    // The same run in this process, with the same files, writes the same console and report
    // bytes: nothing written before the end was lost on the way out.
    bool has_unwritable = false;
    for (const auto& [name, bytes] : files) has_unwritable |= bytes == "<dir>" || bytes == "<full>";
    if (has_unwritable) return;
    const ScenarioResult same = testing::run_scenario(files);
    EXPECT_EQ(end.status == 2, same.end == ScenarioResult::End::kIoFailure);
    EXPECT_TRUE(end.console == same.console) << "console differs from the run in this process";
    EXPECT_EQ(end.has_report, same.has_report);
    EXPECT_TRUE(end.report == same.report) << "report differs from the run in this process";
}

INSTANTIATE_TEST_SUITE_P(Table, BadFiles, ::testing::ValuesIn(bad_files()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             return std::string(info.param.name);
                         });

// Memory per line is bounded: a data file whose one record line is 10 MB long costs no more than
// a few MB over a small run.
TEST(BadFilesMemory, ATenMegabyteLineCostsNoMoreThanASmallRun) {
    const fs::path small_dir = make_dir("small", with_data(small_herdbook()));
    const fs::path big_dir = make_dir("big", with_data(ten_megabyte_line()));
    const ProcessEnd small = run_limited(small_dir, "d.out", Watch::kAtExit);
    const ProcessEnd big = run_limited(big_dir, "d.out", Watch::kAtExit);
    fs::remove_all(small_dir);
    fs::remove_all(big_dir);
    ASSERT_TRUE(small.exited && big.exited);
    ASSERT_GT(small.peak_rss_kb, 0) << "the size of the program could not be read at its end";
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(big.status, 0);
    EXPECT_LT(big.peak_rss_kb, small.peak_rss_kb + 4 * 1024)
        << "small run " << small.peak_rss_kb << " kB, 10 MB line " << big.peak_rss_kb << " kB";
}

} // namespace
} // namespace tarmelo

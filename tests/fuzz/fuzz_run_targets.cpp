// Fuzz targets on the reading side and on whole runs: the steer file, the data file through
// column resolution and field storage, and a whole run on a steer file and a data file.
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "common/line_input.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/run_end.hpp"
#include "control/run_analysis.hpp"
#include "control/steer_file.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_checks.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "input/animal_records.hpp"
#include "support/scenario.hpp"

#include <sys/resource.h>

namespace tarmelo::fuzz {

namespace {

// Runs step, taking the run's own ends (an orderly stop, an input/output failure) as normal.
// Returns whether the step ran to its end. Any other exception is a finding.
template <class Step> bool run_step(Step&& step) {
    try {
        step();
        return true;
    } catch (const RunEnded&) {
    } catch (const IoFailure&) {
    } catch (const FuzzFinding&) {
        throw;
    } catch (const std::exception& e) {
        throw FuzzFinding(std::string("unexpected exception: ") + e.what());
    }
    return false;
}

// A record as text, every field that reading fills.
std::string record_text(const AnimalRecord& a) {
    std::string s;
    for (std::string_view f : {a.id.view(), a.name.view(), a.sire_id.view(), a.dam_id.view(),
                               a.colour.view(), a.breeder.view(), a.subpopulation.view()}) {
        s += f;
        s += '|';
    }
    for (int v : {a.birth_year, a.birth_month, a.birth_day, a.sex, a.imported ? 1 : 0}) {
        s += std::to_string(v);
        s += '|';
    }
    return s;
}

// A whole run's report grows with the span of birth years times the span of the parents' ages:
// a parent typed thousands of years before its young gives age tables of thousands of columns
// over thousands of years, hundreds of megabytes written as the rules ask. The whole-run target
// caps the size of the files it writes, so that one input still runs in milliseconds: a write
// past the cap fails, and the run ends with its input/output failure.
constexpr rlim_t kReportCap = 8u << 20;

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = ::getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        if (!active_) return;
        rlimit capped = previous_;
        if (capped.rlim_max == RLIM_INFINITY || bytes < capped.rlim_max) capped.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeCap() {
        if (active_) ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit previous_{};
    bool active_ = false;
    void (*previous_handler_)(int) = SIG_DFL;
};

struct ReadResult {
    std::string console;
    std::vector<std::string> records;
    bool operator==(const ReadResult&) const = default;
};

constexpr std::size_t kChunkChoices[] = {1, 2, 3, 7, 64, 4096, LineReader::kDefaultChunk};

ReadResult read_data(const RunSettings& base, std::string_view text, std::size_t chunk) {
    RunState run;
    run.settings = base;
    StringSink console;
    std::istringstream input;
    RunIo io{console, input, work_dir(), std::make_unique<StringSink>()};
    // As the main sequence does: count every line, one record per line after the first.
    LineReader data = LineReader::from_text(std::string(text), "d.csv", chunk);
    std::int64_t lines = 0;
    std::string_view line;
    while (data.next_line(line)) ++lines;
    data.rewind();
    run.n_animals = static_cast<int>(lines - 1);
    run.animals.assign(run.n_animals, AnimalRecord{});
    for (AnimalRecord& a : run.animals) a.name.assign("-");
    run_step([&] { read_animal_records(data, run, io); });
    ReadResult r;
    r.console = console.bytes();
    for (const AnimalRecord& a : run.animals) r.records.push_back(record_text(a));
    return r;
}

} // namespace

void fuzz_steer_file(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    put_file("tarmelo.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    StringSink console;
    std::istringstream input;
    const RunIo io{console, input, work_dir(), nullptr};
    RunSettings settings;
    set_species_names(settings);
    run_step([&] { read_steer_file(settings, io); });
    require_crlf_lines(console.bytes(), "console");
    require_free_format_width(console.bytes(), "console");
}

void fuzz_data_file(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    RunSettings s;
    set_species_names(s);
    const std::uint8_t choice = in.byte();
    const std::uint8_t flags = in.byte();
    const char delimiters[] = {';', ',', '\t', ' ', '|'};
    s.delimiter = choice % 6 < 5 ? delimiters[choice % 6] : static_cast<char>(in.byte());
    s.merge_delimiters = flags & 1;
    s.english = flags & 2;
    const char* patterns[] = {"dd-mm-yyyy", "yyyy-mm-dd", "mm/dd/yyyy", "ddmmyyyy",
                              "yyyymmdd",   "jjjj-mm-dd", "DD-MM-YYYY", "d"};
    s.date_format_flags = date_flags_of_pattern(patterns[in.byte() % 8]);
    s.sex_code.assign("mM");
    if ((flags & 4) == 0) {
        const int count = in.byte() % (kMaxDataColumns + 1);
        for (int c = 1; c <= count; ++c) s.column_kinds[c] = in.byte() % (kImport + 1);
    }
    s.n_subpopulations = 2;
    s.subpopulation_codes.assign(2, SubpopText{});
    s.subpopulation_codes[1].assign("A");
    s.subpopulation_codes[2].assign("B");
    s.n_colours = 4;
    s.colour_names.assign(4, ColourText{});
    s.colour_names[1].assign("black");
    s.colour_names[2].assign("tan");
    s.colour_names[3].assign("Onbekend");
    s.colour_names[4].assign("niet erkend");
    const std::size_t chunk = kChunkChoices[(flags >> 3) % std::size(kChunkChoices)];
    const std::string_view text = in.rest();

    // The same file read through a small buffer and through the usual one gives the same
    // records and the same console lines.
    const ReadResult small = read_data(s, text, chunk);
    require_crlf_lines(small.console, "console");
    require_free_format_width(small.console, "console");
    if (chunk != LineReader::kDefaultChunk) {
        require(small == read_data(s, text, LineReader::kDefaultChunk),
                "reading through a buffer of " + std::to_string(chunk) +
                    " bytes differs from the usual buffer");
    }
}

void fuzz_whole_run(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::string steer =
        "Fuzz\r\nd.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\nen\r\ny\r\n2\r\nA\r\nB\r\n"
        "1\r\nblack\r\n";
    std::string_view data_file = all;
    const std::size_t split = all.find("\n%%\n");
    if (split != std::string_view::npos) {
        // The data file's name (line 2) stays d.csv, so that the report goes into the run's
        // own directory whatever the input holds.
        const std::string_view head = all.substr(0, split + 1);
        const std::size_t first = head.find('\n');
        const std::size_t second =
            first == std::string_view::npos ? std::string_view::npos : head.find('\n', first + 1);
        steer = std::string(head.substr(0, first == std::string_view::npos ? head.size() : first));
        steer += "\nd.csv\n";
        if (second != std::string_view::npos) steer += head.substr(second + 1);
        data_file = all.substr(split + 4);
    }
    std::filesystem::remove(work_dir() / "d.out");
    put_file("tarmelo.ini", steer);
    put_file("d.csv", data_file);

    const FloatModeGuard float_mode;
    StringSink console;
    std::istringstream input;
    RunIo io{console, input, work_dir(), nullptr};
    RunState run;
    set_species_names(run.settings);
    bool finished = false;
    {
        const FileSizeCap cap(kReportCap);
        finished = run_step([&] {
            read_steer_file(run.settings, io);
            run_from_settings(run, io);
        });
        if (io.report) run_step([&] { io.report->flush(); });
        io.report.reset();
    }

    require_crlf_lines(console.bytes(), "console");
    require_free_format_width(console.bytes(), "console");
    const std::string report = testing::read_file_bytes((work_dir() / "d.out").string());
    // A report cut at the cap may end inside a line.
    if (report.size() < kReportCap) require_crlf_lines(report, "report");
    if (finished) {
        for (int k = 1; k <= run.n_animals; ++k) {
            const AnimalRecord& a = run.animals[k];
            require(a.sire >= 0 && a.sire < k && a.dam >= 0 && a.dam < k,
                    "after the sort record " + std::to_string(k) + " stands before a parent");
        }
    }
}

} // namespace tarmelo::fuzz

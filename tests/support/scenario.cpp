// Runs a whole analysis in a temporary directory (see scenario.hpp).
#include "support/scenario.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/line_sink.hpp"
#include "control/run_analysis.hpp"
#include "support/temp_dir.hpp"

namespace tarmelo::testing {

namespace fs = std::filesystem;

// Binary mode keeps CR LF pairs as they are on disk; an empty file gives the same "" as one that
// cannot be opened.
std::string read_file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

ScenarioResult run_scenario(const std::map<std::string, std::string>& files,
                            const std::string& console_input) {
    // Removed with its contents on return, so everything a test needs from the directory must be
    // copied into the result first.
    const TempDir temp("scenario");
    const fs::path& dir = temp.path();
    for (const auto& [name, bytes] : files) temp.write(name, bytes);

    StringSink console;
    std::istringstream input(console_input);
    RunIo io{console, input, dir, nullptr};
    ScenarioResult r;
    const RunOutcome outcome = run_to_end(io, run_analysis);
    r.end = outcome.end;
    r.exit_status = outcome.exit_status;
    r.failure = outcome.failure;
    r.error_line = standard_error_line(outcome);
    // Destroys any report sink still held before the directory is scanned, so that output written
    // on its destruction is included in the bytes read below.
    io.report.reset();

    r.console = console.bytes();
    r.console_lines = console.lines();
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The report is recognised by elimination, as a regular file whose name is not a key of
        // files; if several qualify, the last one visited is kept, in unspecified order.
        if (files.count(name) == 0 && entry.is_regular_file()) {
            r.has_report = true;
            r.report = read_file_bytes(entry.path().string());
            r.report_lines = split_lines(r.report);
        }
    }
    return r;
}

} // namespace tarmelo::testing

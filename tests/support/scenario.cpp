// Runs a whole analysis in a temporary directory (see scenario.hpp).
#include "support/scenario.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "common/line_sink.hpp"
#include "control/run_analysis.hpp"

namespace tarmelo::testing {

namespace fs = std::filesystem;

std::vector<std::string> split_crlf(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(bytes.substr(start));
            break;
        }
        out.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::string read_file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

ScenarioResult run_scenario(const std::map<std::string, std::string>& files,
                            const std::string& console_input) {
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("tarmelo_scenario_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) {
        std::ofstream f(dir / name, std::ios::binary);
        f << bytes;
    }

    StringSink console;
    std::istringstream input(console_input);
    RunIo io{console, input, dir, nullptr};
    ScenarioResult r;
    const RunOutcome outcome = run_to_end(io, run_analysis);
    r.end = outcome.end;
    r.exit_status = outcome.exit_status;
    r.failure = outcome.failure;
    r.error_line = standard_error_line(outcome);
    io.report.reset();

    r.console = console.bytes();
    r.console_lines = console.lines();
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (files.count(name) == 0 && entry.is_regular_file()) {
            r.has_report = true;
            r.report = read_file_bytes(entry.path().string());
            r.report_lines = split_crlf(r.report);
        }
    }
    fs::remove_all(dir);
    return r;
}

}  // namespace tarmelo::testing

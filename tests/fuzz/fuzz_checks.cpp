// Checks shared by the fuzz targets (see fuzz_checks.hpp).
#include "fuzz/fuzz_checks.hpp"

#include <fstream>
#include <unistd.h>

#include "fuzz/fuzz_targets.hpp"

namespace tarmelo::fuzz {

void require_crlf_lines(std::string_view bytes, std::string_view channel) {
    for (std::size_t i = bytes.find('\n'); i != std::string_view::npos;
         i = bytes.find('\n', i + 1)) {
        // The test i > 0 comes first so that a line feed at the very start fails instead of
        // reading before the view.
        require(i > 0 && bytes[i - 1] == '\r',
                std::string(channel) + ": a line feed without a carriage return");
    }
    // Catches what the loop cannot see: "a\r\nb" has no bare line feed but leaves "b"
    // unterminated. Empty input passes.
    require(bytes.empty() || (bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n"),
            std::string(channel) + ": the last line has no line end");
}

void require_free_format_width(std::string_view bytes, std::string_view channel) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        // An unterminated tail is measured as a line too.
        if (end == std::string_view::npos) end = bytes.size();
        // The line end is not counted: 80 characters plus CR LF pass, 81 fail.
        require(end - start <= 80, std::string(channel) + ": a line longer than 80 characters: " +
                                       std::string(bytes.substr(start, 90)));
        // After an unterminated tail this lands beyond the size, which ends the loop.
        start = end + 2;
    }
}

const std::filesystem::path& work_dir() {
    // Initialised on the first call only; the process id keeps fuzzers running in parallel out of
    // each other's files.
    static const std::filesystem::path dir = [] {
        const auto d =
            std::filesystem::temp_directory_path() / ("tarmelo_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void put_file(const std::string& name, std::string_view bytes) {
    // Truncation keeps the tail of a longer earlier input out of this one, and binary mode leaves
    // line ends as given.
    std::ofstream f(work_dir() / name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tarmelo::fuzz

// The program's entry: runs the analysis in the working directory and is the one place that
// turns the ways a run ends into exit statuses.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "control/run_analysis.hpp"

int main() {
    tarmelo::StdoutSink console;
    tarmelo::RunIo io{console, std::cin, ".", nullptr};
    int status = 0;
    try {
        tarmelo::run_analysis(io);
    } catch (const tarmelo::RunEnded&) {
        status = 0;
    } catch (const tarmelo::IoFailure& e) {
        status = 2;
        std::fflush(stdout);
        std::fprintf(stderr, "tarmelo: input/output failure: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        status = 2;
        std::fflush(stdout);
        std::fprintf(stderr, "tarmelo: out of memory\n");
    } catch (const std::exception& e) {
        status = 2;
        std::fflush(stdout);
        std::fprintf(stderr, "tarmelo: %s\n", e.what());
    }
    try {
        console.flush();
        if (io.report != nullptr) io.report->flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarmelo: %s\n", e.what());
        status = 2;
    }
    std::fflush(stdout);
    return status;
}

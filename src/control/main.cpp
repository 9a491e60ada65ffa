// The program's entry: runs the analysis in the working directory and is the one place that
// turns the ways a run ends into exit statuses: an orderly stop gives 0, an input/output failure
// or any other error one line on standard error and 2. Both channels are flushed first.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "control/run_analysis.hpp"

namespace {

// Flushes the console and the report file; a failure here is itself an input/output failure.
bool flush_channels(tarmelo::RunIo& io, std::string& failure) {
    try {
        io.console.flush();
        if (io.report) io.report->flush();
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

}  // namespace

int main() {
    tarmelo::StdoutSink console;
    tarmelo::RunIo io{console, std::cin, ".", nullptr};
    int status = 0;
    std::string message;
    try {
        tarmelo::run_analysis(io);
    } catch (const tarmelo::RunEnded&) {
        status = 0;
    } catch (const tarmelo::IoFailure& e) {
        status = 2;
        message = std::string("input/output failure: ") + e.what();
    } catch (const std::bad_alloc&) {
        status = 2;
        message = "out of memory";
    } catch (const std::exception& e) {
        status = 2;
        message = e.what();
    }
    std::string flush_failure;
    if (!flush_channels(io, flush_failure) && status == 0) {
        status = 2;
        message = "input/output failure: " + flush_failure;
    }
    std::fflush(stdout);
    if (!message.empty()) std::fprintf(stderr, "tarmelo: %s\n", message.c_str());
    return status;
}

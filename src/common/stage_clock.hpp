// Wall time of each stage of a run, for benchmark builds only. Built with TARMELO_STAGE_TIMES,
// a clock prints one line on standard error when it goes out of scope:
//   "stage times: count 0.123 read 1.234 ..." (seconds per stage, in the order of the laps).
// Without it the clock is empty and every call compiles to nothing; the program then writes
// nothing but its console and report.
#pragma once

#ifdef TARMELO_STAGE_TIMES
#include <chrono>
#include <cstdio>
#include <string>
#endif

namespace tarmelo {

#ifdef TARMELO_STAGE_TIMES
class StageClock {
public:
    StageClock() = default;
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;
    ~StageClock() {
        if (!line_.empty()) std::fprintf(stderr, "stage times:%s\n", line_.c_str());
    }

    // Ends the stage that ran since the previous lap (or since the clock was made).
    void lap(const char* stage) {
        const auto now = std::chrono::steady_clock::now();
        char figure[32];
        std::snprintf(figure, sizeof figure, " %.3f",
                      std::chrono::duration<double>(now - last_).count());
        line_ += ' ';
        line_ += stage;
        line_ += figure;
        last_ = now;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::string line_;
};
#else
class StageClock {
public:
    void lap(const char*) {}
};
#endif

} // namespace tarmelo

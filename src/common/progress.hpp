// The interval of a loop's progress lines, chosen from the number of records. Each loop keeps
// its own thresholds at its call site: progress_interval(n, {{10000, 100}, {25000, 200}}, 500)
// prints every 100 records up to 10000 records, every 200 up to 25000, else every 500.
#pragma once

#include <initializer_list>

namespace tarmelo {

struct ProgressStep {
    int up_to;    // for a count of records of at most this
    int interval; // a line every this many records
};

constexpr int progress_interval(int n_records, std::initializer_list<ProgressStep> steps,
                                int otherwise) {
    for (const ProgressStep& step : steps) {
        if (n_records <= step.up_to) return step.interval;
    }
    return otherwise;
}

} // namespace tarmelo

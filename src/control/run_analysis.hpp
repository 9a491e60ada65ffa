// The main sequence of a run: from the steer file to the closing line, every step in its order.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// The whole run: floating-point set-up, species names, the steer file, then run_from_settings.
// Returns after the closing line; throws RunEnded on an orderly stop and IoFailure on an
// input/output failure (main turns both into exit statuses).
void run_analysis(RunIo& io);

// The run from the banner on, with the settings already in run.settings (the steer file read).
// The caller holds the floating-point guard.
void run_from_settings(RunState& run, RunIo& io);

}  // namespace tarmelo

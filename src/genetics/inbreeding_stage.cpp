// The inbreeding stage: the coefficients first, since every cohort sum reads them.
#include "genetics/inbreeding_stage.hpp"

#include "common/stage_clock.hpp"
#include "genetics/inbreeding.hpp"

namespace tarmelo {

void compute_inbreeding_and_kinship(RunState& run, const RunIo& io, int batch_width) {
    StageClock clock;
    compute_inbreeding_coefficients(run, io);
    clock.lap("walk");
    compute_cohort_kinships(run, io, batch_width);
    clock.lap("kinship");
}

} // namespace tarmelo

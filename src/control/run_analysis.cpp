// Placeholder until the main sequence lands.
#include "control/run_analysis.hpp"
namespace tarmelo {
void run_analysis(RunIo&) {}
void run_from_settings(RunState&, RunIo&) {}
}  // namespace tarmelo

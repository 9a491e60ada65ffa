// libFuzzer entry point of fuzz_inbreeding_walk (see fuzz_targets.hpp).
#include "fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarmelo::fuzz::fuzz_inbreeding_walk(data, size);
    return 0;
}

// libFuzzer entry point of fuzz_steer_file (see fuzz_targets.hpp).
#include "fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarmelo::fuzz::fuzz_steer_file(data, size);
    return 0;
}

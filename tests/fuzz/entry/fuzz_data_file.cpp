// libFuzzer entry point of fuzz_data_file (see fuzz_targets.hpp).
#include "fuzz/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tarmelo::fuzz::fuzz_data_file(data, size);
    return 0;
}

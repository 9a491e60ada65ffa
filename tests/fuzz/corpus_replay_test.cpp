// Replays every file of the fuzz corpus through its target: the seeds and every minimised
// finding stay checked in the ordinary builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.hpp"
#include "support/scenario.hpp"

namespace tarmelo::fuzz {
namespace {

namespace fs = std::filesystem;

using Target = void (*)(const std::uint8_t*, std::size_t);

struct Named {
    // Names the corpus subdirectory and also ends the generated test's name, so it must be unique
    // in the table and hold only letters, digits and underscores.
    const char* name;
    Target target;
};

// A new target needs a row here and a non-empty directory of the same name under
// tests/fuzz/corpus, or its test fails.
const Named kTargets[] = {
    {"steer_file", fuzz_steer_file},
    {"data_file", fuzz_data_file},
    {"whole_run", fuzz_whole_run},
    {"fixed_point", fuzz_fixed_point},
    {"free_format", fuzz_free_format},
    {"sort_sweeps", fuzz_sort_sweeps},
    {"inbreeding_walk", fuzz_inbreeding_walk},
    {"relationship_sums", fuzz_relationship_sums},
    {"litter_counts", fuzz_litter_counts},
    {"top_sires", fuzz_top_sires},
    {"breeders", fuzz_breeders},
    {"colour_counts", fuzz_colour_counts},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Named;
// without it a failing parameter prints as raw bytes.
void PrintTo(const Named& t, std::ostream* os) {
    *os << t.name;
}

class CorpusReplay : public ::testing::TestWithParam<Named> {};

TEST_P(CorpusReplay, EveryFileRunsWithoutAFinding) {
    const fs::path dir = fs::path(TARMELO_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().name;
    // Fatal, because directory_iterator would throw on a missing directory.
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the replay order repeatable.
    std::sort(files.begin(), files.end());
    EXPECT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = testing::read_file_bytes(file.string());
        // Catching per file lets the loop go on, so one run reports every file whose target throws
        // a std::exception.
        try {
            GetParam().target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Named>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tarmelo::fuzz

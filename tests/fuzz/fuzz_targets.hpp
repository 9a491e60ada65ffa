// The fuzz targets: each takes one input and returns normally whatever the bytes hold, unless
// it finds a fault (an exception other than a run's own orderly end or input/output failure, a
// broken invariant, a difference between two ways of computing the same thing), which it throws
// as FuzzFinding. libFuzzer drives them through the entry points in entry/; the ordinary test
// binary replays every file of corpus/<target>/ through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tarmelo::fuzz {

struct FuzzFinding : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws FuzzFinding(what) unless ok.
inline void require(bool ok, const std::string& what) {
    if (!ok) throw FuzzFinding(what);
}

// The steer file as the whole input.
void fuzz_steer_file(const std::uint8_t* data, std::size_t size);
// The first bytes choose the delimiter, the delimiter rule, the date pattern, the column map (or
// a header line) and the reader's buffer size; the rest is the data file, read through column
// resolution and field storage.
void fuzz_data_file(const std::uint8_t* data, std::size_t size);
// A whole run: a steer file and a data file separated by a line "%%" (without one, the input is
// the data file under a fixed steer file with a header line).
void fuzz_whole_run(const std::uint8_t* data, std::size_t size);
// Fixed-point fields against the C library's exact rounding, and the NaN and infinity forms.
void fuzz_fixed_point(const std::uint8_t* data, std::size_t size);
// Free-format lines of random items against the placement rule written out step by step.
void fuzz_free_format(const std::uint8_t* data, std::size_t size);
// The pedigree sort against the sweeps written out as whole-array scans, lines included.
void fuzz_sort_sweeps(const std::uint8_t* data, std::size_t size);
// The inbreeding phase against the literal linked-list walk, bit for bit.
void fuzz_inbreeding_walk(const std::uint8_t* data, std::size_t size);
// The A v sums of the cohort kinship against the row method, within 1e-9 relative.
void fuzz_relationship_sums(const std::uint8_t* data, std::size_t size);
// The litters and distinct sires of a cohort against the literal scans.
void fuzz_litter_counts(const std::uint8_t* data, std::size_t size);
// The fathers, top sire and top-sire shares of every year against literal scans.
void fuzz_top_sires(const std::uint8_t* data, std::size_t size);
// The breeder list and the top breeders against literal scans.
void fuzz_breeders(const std::uint8_t* data, std::size_t size);
// The colour classes of every year against literal scans.
void fuzz_colour_counts(const std::uint8_t* data, std::size_t size);

} // namespace tarmelo::fuzz

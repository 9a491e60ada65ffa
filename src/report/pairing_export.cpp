// The pairing export: three files named from a base name, one line per record in array order,
// so that the father and mother numbers of a pairing line are the line numbers of the parents'
// own lines.
#include "report/pairing_export.hpp"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/run_end.hpp"

namespace tarmelo {

namespace {

// Writes a pairing file with all records and two id files that split the same records by sex.
// write_pairing_files first has check_contract validate the arguments, since later indexing relies
// on it, then builds the three names with pairing_export_file_name and passes each through
// check_not_run_file. Only then are the files opened and filled in a single pass over the records.
// A selected record also gets the mean of its row in the n by n matrix, found through a table of
// selection positions.
constexpr std::size_t kBaseWidth = 30;
constexpr std::size_t kExtensionWidth = 4;

void check_contract(std::int32_t n, std::span<const std::int32_t> selection,
                    std::span<const float> matrix, const Array1<AnimalRecord>& animals,
                    int n_animals) {
    if (n_animals < 0 || n_animals > animals.size())
        throw std::invalid_argument("pairing export: n_animals outside the records");
    // A negative n has to be refused before the casts below, which would turn it into a huge
    // unsigned number.
    if (n < 0) throw std::invalid_argument("pairing export: negative selection size");
    if (selection.size() < static_cast<std::size_t>(n))
        throw std::invalid_argument("pairing export: selection shorter than n");
    // The product is formed in 64 bits because n * n soon leaves the 32-bit range: 50000 squared
    // is 2,500,000,000.
    const std::uint64_t cells = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
    if (matrix.size() < cells) throw std::invalid_argument("pairing export: matrix below n by n");
    for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
        // Selection entries are 1-based record numbers that later index first_position directly.
        // Duplicates are accepted here.
        if (selection[k] < 1 || selection[k] > n_animals)
            throw std::invalid_argument("pairing export: selection entry is not a record number");
    }
}

// An export file must not destroy the run's own files; checked for all three names before the
// first is opened, so a refused export leaves no file behind.
void check_not_run_file(const std::filesystem::path& path, const std::string& name,
                        const RunSettings& settings, const RunIo& io) {
    std::error_code ec;
    // equivalent compares the files themselves, so another spelling of the same path is caught
    // too. With the error code it returns false instead of throwing when a path cannot be
    // resolved, so a new export name passes.
    if (std::filesystem::equivalent(path, io.path_of(settings.data_file_name.view()), ec))
        throw IoFailure("the export file would overwrite the data file", name);
    if (std::filesystem::equivalent(path, io.path_of(settings.report_file_name.view()), ec))
        throw IoFailure("the export file would overwrite the report file", name);
}

} // namespace

std::string pairing_export_file_name(const FixedText<30>& base_name, std::string_view word) {
    const std::string_view base = base_name.trimmed();
    // Right-justifying the base in 30 characters puts its last four at a fixed place, and the word
    // goes in front of them: "plan.txt" with "vader" gives "planvader.txt". Those four count as
    // the extension whatever they are, so "plan" gives "vaderplan".
    std::string adjusted(kBaseWidth - base.size(), ' ');
    adjusted += base;
    std::string name = adjusted.substr(0, kBaseWidth - kExtensionWidth);
    name += word;
    name += adjusted.substr(kBaseWidth - kExtensionWidth);
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return std::string(trim_trailing_blanks(std::string_view(name).substr(first)));
}

void write_pairing_files(const FixedText<30>& base_name, std::int32_t n,
                         std::span<const std::int32_t> selection, std::span<const float> matrix,
                         const Array1<AnimalRecord>& animals, int n_animals,
                         const RunSettings& settings, const RunIo& io) {
    check_contract(n, selection, matrix, animals, n_animals);

    static const Layout kPairingLine =
        Layout::parse("(I8,A1,I8,A1,A20,A1,A50,A1,I1,A1,I3,A1,I2,A1,I4,A1,I4,A1,F9.6,A1,F9.6)");
    static const Layout kIdLine = Layout::parse("(A20)");

    // The order of the words fixes which name and path each of the three sinks below takes.
    constexpr std::array<std::string_view, 3> kWords{"paring", "vader", "moeder"};
    std::array<std::string, 3> names;
    std::array<std::filesystem::path, 3> paths;
    for (std::size_t f = 0; f < kWords.size(); ++f) {
        names[f] = pairing_export_file_name(base_name, kWords[f]);
        paths[f] = io.path_of(names[f]);
        check_not_run_file(paths[f], names[f], settings, io);
    }

    // Each record's first position in the selection (0: not selected), in one pass.
    std::vector<std::int32_t> first_position(static_cast<std::size_t>(n_animals) + 1, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        std::int32_t& slot = first_position[static_cast<std::size_t>(selection[k - 1])];
        // The first position wins for a record selected twice: the selection 7, 3, 7 gives record
        // 7 position 1 and record 3 position 2.
        if (slot == 0) slot = k;
    }

    FileSink pairing(paths[0], names[0]);
    FileSink fathers(paths[1], names[1]);
    FileSink mothers(paths[2], names[2]);
    const auto row_length = static_cast<std::size_t>(n);
    // Each record gets its line, selected or not; skipping one would shift the line numbers that
    // the father and mother numbers refer to.
    for (int i = 1; i <= n_animals; ++i) {
        const AnimalRecord& a = animals[i];
        // -1 marks a record outside the selection and just fills the F9.6 field as -1.000000.
        float mean = -1.0f;
        if (const std::int32_t k = first_position[static_cast<std::size_t>(i)]; k > 0) {
            // The matrix is stored row after row and k counts from 1: with n = 3, position 2
            // covers elements 3 to 5. The mean takes in all n cells, the record's own included, so
            // 0.5, 0.1 and 0 give 0.2.
            const std::span<const float> row =
                matrix.subspan(static_cast<std::size_t>(k - 1) * row_length, row_length);
            float sum = 0.0f;
            for (const float v : row) sum += v;
            mean = sum / static_cast<float>(n);
        }
        write_fixed(pairing, kPairingLine,
                    {a.sire,
                     ";",
                     a.dam,
                     ";",
                     a.id,
                     ";",
                     a.name,
                     ";",
                     a.sex,
                     ";",
                     a.birth_day,
                     ";",
                     a.birth_month,
                     ";",
                     a.birth_year,
                     ";",
                     a.complete_generations,
                     ";",
                     a.inbreeding,
                     ";",
                     mean});
        // Sex code 1 goes to the fathers' file and any other code to the mothers' file, so each
        // record appears in exactly one of them, in array order.
        write_fixed(a.sex == 1 ? fathers : mothers, kIdLine, {a.id});
    }
    pairing.flush();
    fathers.flush();
    mothers.flush();
}

} // namespace tarmelo

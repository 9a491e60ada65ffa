// The parent table of a run, taken once from the records.
#include "genetics/parent_table.hpp"

namespace tarmelo {

ParentTable parent_table_of(const Array1<AnimalRecord>& animals, int n_animals) {
    ParentTable table(n_animals);
    for (int j = 1; j <= n_animals; ++j) {
        table[j] = {known_parent_below(animals[j].sire, j), known_parent_below(animals[j].dam, j)};
    }
    return table;
}

} // namespace tarmelo

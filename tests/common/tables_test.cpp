// The one shape rule of the run's tables: at least the rows and the columns a routine needs.
#include "common/tables.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarmelo {
namespace {

TEST(TableShape, AcceptsWiderTablesAndRejectsSmallerOnes) {
    struct Case {
        int rows, cols;
        bool accepted;
    };
    // A routine that reads 3 years of 6 columns; a section's inbreeding table has 7.
    const Case cases[] = {{3, 6, true},  {3, 7, true},  {5, 6, true},
                          {2, 6, false}, {3, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        const Table<float> table(c.rows, c.cols);
        if (c.accepted) {
            EXPECT_NO_THROW(check_table_shape(table, 3, 6, "routine", "table")) << c.rows << c.cols;
        } else {
            EXPECT_THROW(check_table_shape(table, 3, 6, "routine", "table"), std::logic_error)
                << c.rows << "x" << c.cols;
        }
    }
    // Nothing needed, nothing checked: an empty table of an empty axis passes.
    EXPECT_NO_THROW(check_table_shape(Table<int>(), 0, 0, "routine", "table"));
}

} // namespace
} // namespace tarmelo

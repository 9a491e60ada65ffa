// Placement of items on free-format lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::rep;

std::vector<std::string> lines_of(std::initializer_list<FreeItem> items) {
    StringSink sink;
    write_free(sink, items);
    return sink.lines();
}

TEST(FreeFormatLine, PlacesTextsNumbersAndFlags) {
    const std::string t26 = "abcdefghijklmnopqrstuvwxyz";
    const std::string name40 = "Dogs of the north" + rep(' ', 23);
    struct Case {
        const char* what;
        std::vector<std::string> got;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"text then integer", lines_of({t26, 3}), {" " + t26 + rep(' ', 11) + "3"}},
        {"integer then one-letter text", lines_of({3, "x"}), {rep(' ', 11) + "3 x"}},
        {"two texts stand together", lines_of({"ab", "cd"}), {" abcd"}},
        {"text followed by a number has no blank",
         lines_of({"n=", 5, 6}),
         {" n=" + rep(' ', 11) + "5" + rep(' ', 11) + "6"}},
        {"trailing blanks of a text are kept", lines_of({name40}), {" " + name40}},
        {"flags", lines_of({"Import = ", Flag{true}, Flag{false}}), {" Import =  T F"}},
        {"flag then text", lines_of({Flag{true}, "x"}), {" T x"}},
        {"no items is an empty line", lines_of({}), {""}},
        {"an empty text still takes the leading blank", lines_of({""}), {" "}},
        {"negative integer", lines_of({-42}), {rep(' ', 9) + "-42"}},
        {"the smallest integer fills 11 of its 12 columns",
         lines_of({-2147483647 - 1}),
         {" -2147483648"}},
        // " " and 79 characters fill the line: the flag and the next text start new lines.
        {"flag that does not fit",
         lines_of({rep('k', 79), Flag{true}}),
         {" " + rep('k', 79), " T"}},
        {"text after a full line", lines_of({rep('k', 79), "b"}), {" " + rep('k', 79), " b"}},
        // 1 + 7 + 6 * 12 = 80 columns: no room for the separating blank, the text moves down.
        {"text after numbers that end the line",
         lines_of({"abcdefg", 1, 2, 3, 4, 5, 6, "x"}),
         {" abcdefg" + num12(1) + num12(2) + num12(3) + num12(4) + num12(5) + num12(6), " x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(FreeFormatLine, ListOfIntegersFillsSixFieldsALine) {
    StringSink sink;
    FreeLine line(sink);
    for (int i = 1; i <= 25; ++i) line.num(i);
    line.end();
    const auto lines = sink.lines();
    ASSERT_EQ(lines.size(), 5u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)].size(), 72u);
    EXPECT_EQ(lines[4], rep(' ', 10) + "25");
}

TEST(FreeFormatLine, CutsLongTextsAndBreaksBeforeTextsThatDoNotFit) {
    const std::string t93 = rep('a', 80) + rep('b', 13);
    EXPECT_EQ(lines_of({t93}), (std::vector<std::string>{" " + rep('a', 79), " a" + rep('b', 13)}));

    const std::string t80 = rep('c', 79) + "d";
    EXPECT_EQ(lines_of({t80}), (std::vector<std::string>{" " + rep('c', 79), " d"}));

    // A head line of 80 characters that ends in a blank leaves a line of two blanks.
    const std::string head = rep('h', 79) + " ";
    EXPECT_EQ(lines_of({head}), (std::vector<std::string>{" " + rep('h', 79), "  "}));

    // The 108-character Dutch header message: 80 characters, then a blank and the last 29.
    const std::string dutch = "Data file heeft koppen boven de kolommen, Inhoud van een kolom "
                              "wordt bepaald aan de hand van de "
                              "eerste regel";
    ASSERT_EQ(dutch.size(), 108u);
    EXPECT_EQ(lines_of({dutch}),
              (std::vector<std::string>{" " + dutch.substr(0, 79), " " + dutch.substr(79)}));

    // Two texts of 40: the second does not fit after the first and starts a new line.
    const std::string a40 = rep('x', 40);
    const std::string b30 = rep('y', 30);
    EXPECT_EQ(lines_of({"Data for ", a40, " will be read from ", b30}),
              (std::vector<std::string>{" Data for " + a40 + " will be read from ", " " + b30}));

    // A text after a number that exactly fills the rest: its last character goes to the next
    // line, carried there by the separating blank.
    const std::string fill = rep('z', 80 - 12);
    EXPECT_EQ(lines_of({7, fill}),
              (std::vector<std::string>{rep(' ', 11) + "7 " + rep('z', 67), " z"}));

    // A text after a number that does not fit: the separating blank stays at the line's end.
    EXPECT_EQ(lines_of({7, rep('q', 70)}),
              (std::vector<std::string>{rep(' ', 11) + "7 ", " " + rep('q', 70)}));

    // An integer that does not fit starts a new line in the first column.
    EXPECT_EQ(lines_of({rep('w', 70), 5}),
              (std::vector<std::string>{" " + rep('w', 70), rep(' ', 11) + "5"}));
}

} // namespace
} // namespace tarmelo

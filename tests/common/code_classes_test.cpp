// The code-to-class lookup: every class that carries a text, trailing blanks ignored, leading
// blanks and case significant.
#include "common/code_classes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarmelo {
namespace {

std::vector<int> classes(const CodeClasses& index, std::string_view text) {
    const auto c = index.classes_of(text);
    return {c.begin(), c.end()};
}

TEST(CodeClasses, YieldsEveryClassThatCarriesAText) {
    Array1<SubpopText> codes(4);
    codes[1] = "A";
    codes[2] = "B  ";
    codes[3] = "A";
    codes[4] = "unused"; // beyond the count: not a class
    const CodeClasses index = CodeClasses::of_names(codes, 3);
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"A", {1, 3}}, {"A   ", {1, 3}}, {"B", {2}}, {"B ", {2}},
        {" A", {}},    {"a", {}},        {"", {}},   {"unused", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classes(index, c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(index.classes_of(SubpopText("A")).size(), 2u);
    EXPECT_EQ(index.n_groups(), 2);
    EXPECT_EQ(index.group_of("B"), 1);
    EXPECT_EQ(index.group_of("C"), -1);
    EXPECT_TRUE(CodeClasses::of_names(codes, 0).empty());
}

} // namespace
} // namespace tarmelo

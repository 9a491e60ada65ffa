// Reading lines and the reading rules of the steer file and the data file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/line_input.hpp"
#include "common/run_end.hpp"

namespace tarmelo {
namespace {

// Buffer sizes that put the buffer's end inside every kind of place in a small fixture: between
// a carriage return and its line feed, inside a number, right after a line feed.
constexpr std::size_t kChunks[] = {1, 2, 3, 5, LineReader::kDefaultChunk};

TEST(LineReader, EndsLinesAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
    for (const std::size_t chunk : kChunks) {
        SCOPED_TRACE(chunk);
        LineReader in =
            LineReader::from_text(std::string("a\r\nb\n\nc\rd\r\r\nlast\r"), "t", chunk);
        std::vector<std::string> got;
        std::string_view line;
        while (in.next_line(line)) got.emplace_back(line);
        // Only the carriage return right before a line feed goes; a last line keeps its own.
        EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c\rd\r", "last\r"}));
        EXPECT_EQ(in.line_number(), 5);
    }
}

TEST(LineReader, KeepsTheStartOfALongLineAndSkipsTheRestInBoundedMemory) {
    // A line far longer than the buffer: next_line keeps its first kKeptBytes bytes, the text
    // line rule its first w, and the line after it is read whole.
    const std::string long_line = "head" + std::string(5000, 'x') + "tail";
    for (const std::size_t chunk : {std::size_t{7}, std::size_t{1000}, LineReader::kDefaultChunk}) {
        SCOPED_TRACE(chunk);
        LineReader in = LineReader::from_text(long_line + "\r\nnext\n" + long_line, "t", chunk);
        std::string_view line;
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, long_line.substr(0, LineReader::kKeptBytes));
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, "next");
        std::string v;
        ASSERT_EQ(read_text_line(in, 6, v), ReadStatus::kOk);
        EXPECT_EQ(v, "headxx");
        EXPECT_FALSE(in.next_line(line));
        EXPECT_EQ(in.line_number(), 3);
    }
}

TEST(LineReader, GoesBackToAMarkAfterTheBufferWasRefilled) {
    const std::string text = "first\r\nsecond line\r\n" + std::string(40, 'z') + "\r\nlast\r\n";
    for (const std::size_t chunk : kChunks) {
        SCOPED_TRACE(chunk);
        LineReader in = LineReader::from_text(text, "t", chunk);
        std::string_view line;
        ASSERT_TRUE(in.next_line(line));
        const LineReader::Mark m = in.mark();
        EXPECT_EQ(m.offset, 7u);
        while (in.next_line(line)) {
        }
        in.seek(m);
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, "second line");
        EXPECT_EQ(in.line_number(), 2);
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, std::string(40, 'z'));
        const LineReader::Mark m3 = in.mark();
        in.rewind();
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, "first");
        in.seek(m3);
        ASSERT_TRUE(in.next_line(line));
        EXPECT_EQ(line, "last");
        EXPECT_EQ(in.line_number(), 4);
    }
}

TEST(LineReader, KeepsNulAndHighBytesAndGoesBackToAMark) {
    const std::string text = std::string("x\0y\353\n", 5) + "second\nthird\n";
    // The process id keeps two test runs at the same time (two builds) apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarmelo_line_reader_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(path, std::ios::binary);
        f << text;
    }
    LineReader in(path, "f", 3); // a small buffer, so that the seek follows several refills
    ASSERT_TRUE(in.is_open());
    std::string_view line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, std::string_view("x\0y\353", 4));
    const LineReader::Mark m = in.mark();
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "second");
    in.seek(m);
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "second");
    EXPECT_EQ(in.line_number(), 2);
    in.rewind();
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line.size(), 4u);
    std::filesystem::remove(path);
    EXPECT_FALSE(LineReader(path, "gone").is_open());
}

TEST(LineReader, DropsAByteOrderMarkAtTheStartOfTheFileOnly) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {bom + "id;sire\r\n" + bom + "A;0\r\n", {"id;sire", bom + "A;0"}}, // a second mark stays
        {bom, {}}, // the mark alone: no line
        {bom + "\r\n", {""}},
        {"\xEF\xBB", {"\xEF\xBB"}}, // not the whole mark: text
        {"\xEF\xBBx\n", {"\xEF\xBBx"}},
        {" " + bom + "x", {" " + bom + "x"}}, // not at the start
        {"ab", {"ab"}},
    };
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarmelo_byte_order_mark_" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases) {
        {
            std::ofstream f(path, std::ios::binary);
            f << c.text;
        }
        for (const std::size_t chunk : kChunks) {
            SCOPED_TRACE(c.text + " chunk " + std::to_string(chunk));
            LineReader from_file(path, "f", chunk);
            LineReader from_memory = LineReader::from_text(c.text, "t", chunk);
            for (LineReader* in : {&from_file, &from_memory}) {
                // Read twice from the start, as the data file is: once to count, once to read.
                for (int pass = 1; pass <= 2; ++pass) {
                    std::vector<std::string> got;
                    std::string_view line;
                    while (in->next_line(line)) got.emplace_back(line);
                    EXPECT_EQ(got, c.lines);
                    in->rewind();
                }
            }
        }
    }
    std::filesystem::remove(path);
}

TEST(ReadingRules, TextLinesArePaddedOrCut) {
    LineReader in = LineReader::from_text("0123456789\n\n" + std::string(50, 'x') + "\n", "t");
    std::string v;
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, "0123456789" + std::string(30, ' '));
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, std::string(40, ' '));
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, std::string(40, 'x'));
    v = "kept";
    EXPECT_EQ(read_text_line(in, 40, v), ReadStatus::kEnd);
    EXPECT_EQ(v, "kept");
}

TEST(ReadingRules, NumberLines) {
    struct Case {
        const char* line;
        ReadStatus status;
        std::int32_t value; // 99 = unchanged
    };
    const Case cases[] = {
        {"   3", ReadStatus::kOk, 3},
        {"", ReadStatus::kOk, 0},
        {"1 2", ReadStatus::kOk, 12}, // blanks inside are ignored
        {"-17", ReadStatus::kOk, -17},
        {"3 words", ReadStatus::kBad, 99},
        {"2147483647", ReadStatus::kOk, 2147483647},
        {"2147483648", ReadStatus::kBad, 99}, // outside 32 bits is not a number
        {"-2147483648", ReadStatus::kOk, -2147483647 - 1},
        {"123456789012", ReadStatus::kBad, 99},
        {"           5 then text", ReadStatus::kOk, 5}, // only 12 characters are looked at
        {"\t4", ReadStatus::kBad, 99},
        {"- 5", ReadStatus::kOk, -5},
        {"-", ReadStatus::kBad, 99}, // a sign without digits is not a number
        {"+", ReadStatus::kBad, 99},
        {"5-", ReadStatus::kBad, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineReader in = LineReader::from_text(std::string(c.line) + "\n", "t");
        std::int32_t v = 99;
        EXPECT_EQ(read_number_line(in, v), c.status);
        EXPECT_EQ(v, c.value);
    }
    LineReader empty = LineReader::from_text("", "t");
    std::int32_t v = 99;
    EXPECT_EQ(read_number_line(empty, v), ReadStatus::kEnd);
    EXPECT_EQ(v, 99);
}

TEST(ReadingRules, FreeFormatNumbersContinueOverLines) {
    LineReader in = LineReader::from_text("5 1,2\n 3\n4 7 9\nnext\n", "t");
    std::array<std::int32_t, 6> v{};
    ASSERT_EQ(read_free_numbers(in, v), ReadStatus::kOk);
    EXPECT_EQ(v, (std::array<std::int32_t, 6>{5, 1, 2, 3, 4, 7}));
    std::string rest;
    ASSERT_EQ(read_text_line(in, 4, rest), ReadStatus::kOk);
    EXPECT_EQ(rest, "next"); // the read leaves the file at the line after the last one used

    // Three values wanted; 9 marks a value that the read left as it was.
    struct Case {
        const char* text;
        ReadStatus status;
        std::array<std::int32_t, 3> values;
    };
    const Case cases[] = {
        {"1 , 2,3\n", ReadStatus::kOk, {1, 2, 3}}, // blanks around a comma
        {"1,\n2\n3 x\n",
         ReadStatus::kOk,
         {1, 2, 3}}, // a comma before the line end; the rest unread
        {"-1 +2 -0\n", ReadStatus::kOk, {-1, 2, 0}},
        {"3 a 4\n", ReadStatus::kBad, {3, 9, 9}},
        {"1,,3\n", ReadStatus::kBad, {1, 9, 9}},     // two commas: no value between them
        {",1 2 3\n", ReadStatus::kBad, {9, 9, 9}},   // a comma before the first value
        {"1,\n,2 3\n", ReadStatus::kBad, {1, 9, 9}}, // two commas across a line end
        {"1\t2 3\n", ReadStatus::kBad, {9, 9, 9}},   // a tab is neither a blank nor a digit
        {"1 2/\n", ReadStatus::kBad, {1, 9, 9}},
        {"1 - 3\n", ReadStatus::kBad, {1, 9, 9}}, // a sign alone
        {"1 2147483648 3\n", ReadStatus::kBad, {1, 9, 9}},
        {"1 2\n", ReadStatus::kEnd, {1, 2, 9}},
        {"", ReadStatus::kEnd, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : kChunks) {
            SCOPED_TRACE(std::string(c.text) + " in chunks of " + std::to_string(chunk));
            LineReader r = LineReader::from_text(c.text, "t", chunk);
            std::array<std::int32_t, 3> w{9, 9, 9};
            EXPECT_EQ(read_free_numbers(r, w), c.status);
            EXPECT_EQ(w, c.values);
        }
    }
}

TEST(ReadingRules, FreeFormatNumbersOnALineLongerThanTheBuffer) {
    // The values stand far apart on one line, and a value runs over the buffer's end.
    const std::string text =
        "2" + std::string(3000, ' ') + "1234567" + std::string(3000, ' ') + ",-8 9\r\nnext\r\n";
    LineReader in = LineReader::from_text(text, "t", 16);
    std::array<std::int32_t, 3> v{};
    ASSERT_EQ(read_free_numbers(in, v), ReadStatus::kOk);
    EXPECT_EQ(v, (std::array<std::int32_t, 3>{2, 1234567, -8}));
    std::string rest;
    ASSERT_EQ(read_text_line(in, 4, rest), ReadStatus::kOk);
    EXPECT_EQ(rest, "next");
}

TEST(ReadingRules, NumberFromTextFailsAsAnInputConversionError) {
    EXPECT_EQ(number_from_text("  12", "data.csv", 4), 12);
    EXPECT_EQ(number_from_text("", "data.csv", 4), 0);
    EXPECT_EQ(number_from_text("0000000000019999", "data.csv", 4), 1); // first 12 characters only
    try {
        number_from_text("12a", "data.csv", 4);
        FAIL() << "expected an input/output failure";
    } catch (const IoFailure& e) {
        EXPECT_STREQ(e.what(), "input conversion error (file data.csv, line 4)");
    }
}

} // namespace
} // namespace tarmelo

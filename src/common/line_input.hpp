// Reading the steer file and the data file: lines end at LF (a CR before it is not part of the
// line; a last line without LF still counts), in bounded memory however long a line is, and a
// UTF-8 byte-order mark as the file's first three bytes is dropped each time the file is read
// from its start. On top of it the reading rules: a text line of width w, a number line of 12
// characters, free-format numbers over several lines, a number from a text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.hpp"

namespace tarmelo {

// Outcome of a read that carries a status: 0 success, negative at the end of the file,
// positive for any other failure. At the end of the file the target keeps its value.
enum class ReadStatus : int { kOk = 0, kEnd = -1, kBad = 1 };

class LineReader {
public:
    // Bytes read from the file at a time. A line longer than the buffer is taken in pieces, so
    // memory stays bounded whatever the length of a line.
    static constexpr std::size_t kDefaultChunk = std::size_t{1} << 16;
    // What next_line keeps of a line: no reading rule looks past the first 600 characters of a
    // line except free-format numbers, which see the whole line through next_line_pieces.
    static constexpr std::size_t kKeptBytes = 1024;

    // Opens a file for reading; is_open() tells whether that worked.
    LineReader(const std::filesystem::path& path, std::string display_name,
               std::size_t chunk_size = kDefaultChunk);
    // Reads from memory (tests), through the same buffer as a file.
    static LineReader from_text(std::string text, std::string display_name,
                                std::size_t chunk_size = kDefaultChunk);
    ~LineReader();
    LineReader(LineReader&&) noexcept;
    LineReader& operator=(LineReader&&) = delete;
    LineReader(const LineReader&) = delete;

    bool is_open() const { return open_; }
    const std::string& name() const { return name_; }

    // The next line without its line end, cut to its first kKeptBytes bytes (the rest is
    // skipped up to the line feed); false at the end of the file. The view stays valid until
    // the next call.
    bool next_line(std::string_view& line);
    // The next line handed to take in pieces, in order, without its line end; once take returns
    // false the rest of the line is skipped. False at the end of the file (take not called).
    bool next_line_pieces(const std::function<bool(std::string_view)>& take);
    // Lines taken so far (the number of the line last returned).
    std::int64_t line_number() const { return line_number_; }

    // A place in the file to come back to: the start of the next line.
    struct Mark {
        std::uint64_t offset = 0;
        std::int64_t line_number = 0;
    };
    Mark mark() const;
    // Goes back to a mark; throws IoFailure when the file cannot be positioned.
    void seek(const Mark& m);
    void rewind() { seek(Mark{}); }

private:
    explicit LineReader(std::size_t chunk_size);
    void skip_byte_order_mark();
    bool fill();
    template <class Take> bool scan_line(Take&& take);

    std::FILE* file_ = nullptr;
    bool open_ = false;
    bool from_memory_ = false;
    std::string text_; // the whole input of a reader from memory
    std::size_t text_pos_ = 0;
    std::string name_;
    std::size_t chunk_ = kDefaultChunk;
    std::vector<char> buffer_;        // chunk_ + 1 bytes: a chunk after a carriage return held back
    std::size_t buf_pos_ = 0;         // first byte not yet consumed
    std::size_t buf_end_ = 0;         // end of the bytes read
    std::uint64_t buffer_offset_ = 0; // file offset of buffer_[0]
    bool eof_ = false;
    std::string line_; // a line that crossed the end of the buffer, cut to kKeptBytes
    std::int64_t line_number_ = 0;
};

// A text line: the first w characters of the next line, blank-padded to w.
ReadStatus read_text_line(LineReader& in, int width, std::string& value);
template <std::size_t N> ReadStatus read_text_line(LineReader& in, FixedText<N>& value) {
    std::string s;
    const ReadStatus st = read_text_line(in, static_cast<int>(N), s);
    if (st == ReadStatus::kOk) value.assign(s);
    return st;
}

// A number line: a 32-bit integer from the first 12 characters of the next line. Blanks are
// ignored, an all-blank field is 0; anything else but a sign and digits, or a number outside
// 32 bits, is kBad and leaves value unchanged.
ReadStatus read_number_line(LineReader& in, std::int32_t& value);

// Free-format numbers: values.size() integers separated by blanks or by one comma, over as
// many lines as needed; afterwards the reader stands at the line after the last one used, the
// rest of that line unread. Anything else where a value is due (a letter, a tab, a slash, a
// second comma) is kBad. On kBad or kEnd the values read so far are kept, the rest keep theirs.
ReadStatus read_free_numbers(LineReader& in, std::span<std::int32_t> values);

// The number field of a number line, applied to a text (blanks ignored, all blank = 0, an
// optional sign before the digits). Returns false for a field that is not a 32-bit number, a
// sign without digits included.
bool parse_number_field(std::string_view field, std::int32_t& value);

// A number from a text (its first 12 characters). A field that is not a number is an
// input conversion error: IoFailure naming the file and line given.
std::int32_t number_from_text(std::string_view text, std::string_view file_name, std::int64_t line);

// Turns a failed read without a status into an IoFailure naming the file and the line.
void require_read(ReadStatus status, const LineReader& in);

} // namespace tarmelo

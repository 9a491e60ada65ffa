// Line-by-line reading of the steer file and the data file, and the reading rules built on it.
#include "common/line_input.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/run_end.hpp"

namespace tarmelo {

// The buffer holds at least the three bytes looked at for a byte-order mark.
LineReader::LineReader(std::size_t chunk_size)
    : chunk_(std::max<std::size_t>(chunk_size, 1)), buffer_(std::max<std::size_t>(chunk_, 3) + 1) {}

LineReader::LineReader(const std::filesystem::path& path, std::string display_name,
                       std::size_t chunk_size)
    : LineReader(chunk_size) {
    name_ = std::move(display_name);
    std::error_code ec;
    // A directory opens as a FILE* on some systems but cannot be read: treat it as absent.
    if (std::filesystem::is_directory(path, ec)) return;
    file_ = std::fopen(path.c_str(), "rb");
    open_ = file_ != nullptr;
    if (open_) skip_byte_order_mark();
}

LineReader LineReader::from_text(std::string text, std::string display_name,
                                 std::size_t chunk_size) {
    LineReader r(chunk_size);
    r.name_ = std::move(display_name);
    r.text_ = std::move(text);
    r.from_memory_ = true;
    r.open_ = true;
    r.skip_byte_order_mark();
    return r;
}

// Spreadsheets that save "CSV UTF-8", and some editors, put the UTF-8 byte-order mark before
// the first line. Those three bytes are no part of the text: taken as text they would make the
// first header cell, the first identifier or the population name another one. They are dropped
// at the very start of the file only; no other encoding is guessed. Called with the reader at
// the start of the file and its buffer empty.
void LineReader::skip_byte_order_mark() {
    static constexpr char kMark[] = {'\xEF', '\xBB', '\xBF'};
    constexpr std::size_t kLength = sizeof kMark;
    if (from_memory_) {
        if (text_.compare(0, kLength, kMark, kLength) == 0) {
            text_pos_ = kLength;
            buffer_offset_ = kLength;
        }
        return;
    }
    const std::size_t got = std::fread(buffer_.data(), 1, kLength, file_);
    if (got == kLength && std::memcmp(buffer_.data(), kMark, kLength) == 0) {
        buffer_offset_ = kLength;
        return;
    }
    if (std::ferror(file_)) throw IoFailure("read error", name_, 1);
    // Not a mark: the bytes read are the start of the first line.
    buf_end_ = got;
    if (got < kLength) eof_ = true;
}

LineReader::~LineReader() {
    if (file_ != nullptr) std::fclose(file_);
}

LineReader::LineReader(LineReader&& o) noexcept
    : file_(o.file_), open_(o.open_), from_memory_(o.from_memory_), text_(std::move(o.text_)),
      text_pos_(o.text_pos_), name_(std::move(o.name_)), chunk_(o.chunk_),
      buffer_(std::move(o.buffer_)), buf_pos_(o.buf_pos_), buf_end_(o.buf_end_),
      buffer_offset_(o.buffer_offset_), eof_(o.eof_), line_(std::move(o.line_)),
      line_number_(o.line_number_) {
    o.file_ = nullptr;
    o.open_ = false;
}

// Moves the bytes not yet consumed (never more than a held-back carriage return) to the front
// and reads the next chunk after them. False when nothing more could be read.
bool LineReader::fill() {
    if (eof_) return false;
    const std::size_t kept = buf_end_ - buf_pos_;
    if (kept > 0 && buf_pos_ > 0) std::memmove(buffer_.data(), buffer_.data() + buf_pos_, kept);
    buffer_offset_ += buf_pos_;
    buf_pos_ = 0;
    buf_end_ = kept;
    std::size_t got = 0;
    if (from_memory_) {
        got = std::min(chunk_, text_.size() - text_pos_);
        std::memcpy(buffer_.data() + kept, text_.data() + text_pos_, got);
        text_pos_ += got;
        if (text_pos_ == text_.size()) eof_ = true;
    } else {
        got = std::fread(buffer_.data() + kept, 1, chunk_, file_);
        if (got < chunk_) {
            if (std::ferror(file_)) throw IoFailure("read error", name_, line_number_ + 1);
            eof_ = true;
        }
    }
    buf_end_ += got;
    return got > 0;
}

// The core of both line reads: hands the line's bytes to take piece by piece (a line feed and
// the carriage return before it excluded) until take returns false, then skips to the line feed.
// A carriage return at the end of the buffer is held back until the next byte shows whether a
// line feed follows it.
template <class Take> bool LineReader::scan_line(Take&& take) {
    if (!open_) return false;
    if (buf_pos_ == buf_end_ && !fill()) return false;
    bool wanted = true;
    while (true) {
        const char* b = buffer_.data();
        const void* hit = std::memchr(b + buf_pos_, '\n', buf_end_ - buf_pos_);
        if (hit != nullptr) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(hit) - b);
            std::size_t end = lf;
            if (end > buf_pos_ && b[end - 1] == '\r') --end;
            if (wanted && end > buf_pos_) take(std::string_view(b + buf_pos_, end - buf_pos_));
            buf_pos_ = lf + 1;
            break;
        }
        std::size_t end = buf_end_;
        if (end > buf_pos_ && b[end - 1] == '\r') --end;
        if (wanted && end > buf_pos_) wanted = take(std::string_view(b + buf_pos_, end - buf_pos_));
        buf_pos_ = end;
        if (!fill()) {
            // A last line without a line feed: a carriage return held back belongs to it.
            if (wanted && buf_end_ > buf_pos_)
                take(std::string_view(buffer_.data() + buf_pos_, buf_end_ - buf_pos_));
            buf_pos_ = buf_end_;
            break;
        }
    }
    ++line_number_;
    return true;
}

bool LineReader::next_line(std::string_view& line) {
    // Most lines lie whole in the buffer: hand out a view of them.
    if (open_ && buf_pos_ < buf_end_) {
        const char* b = buffer_.data();
        const void* hit = std::memchr(b + buf_pos_, '\n', buf_end_ - buf_pos_);
        if (hit != nullptr) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(hit) - b);
            std::size_t end = lf;
            if (end > buf_pos_ && b[end - 1] == '\r') --end;
            line = std::string_view(b + buf_pos_, std::min(end - buf_pos_, kKeptBytes));
            buf_pos_ = lf + 1;
            ++line_number_;
            return true;
        }
    }
    line_.clear();
    const bool got = scan_line([this](std::string_view piece) {
        line_.append(piece.substr(0, std::min(piece.size(), kKeptBytes - line_.size())));
        return line_.size() < kKeptBytes;
    });
    if (got) line = line_;
    return got;
}

bool LineReader::next_line_pieces(const std::function<bool(std::string_view)>& take) {
    return scan_line(take);
}

LineReader::Mark LineReader::mark() const {
    return Mark{buffer_offset_ + buf_pos_, line_number_};
}

void LineReader::seek(const Mark& m) {
    if (!open_) throw IoFailure("cannot position file", name_);
    if (from_memory_) {
        text_pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(m.offset, text_.size()));
    } else if (std::fseek(file_, static_cast<long>(m.offset), SEEK_SET) != 0) {
        throw IoFailure("cannot position file", name_);
    }
    buf_pos_ = 0;
    buf_end_ = 0;
    buffer_offset_ = from_memory_ ? text_pos_ : m.offset;
    eof_ = false;
    line_number_ = m.line_number;
    if (buffer_offset_ == 0) skip_byte_order_mark(); // read again from the start
}

ReadStatus read_text_line(LineReader& in, int width, std::string& value) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    std::string got;
    const bool read = in.next_line_pieces([&](std::string_view piece) {
        got.append(piece.substr(0, std::min(piece.size(), w - got.size())));
        return got.size() < w;
    });
    if (!read) return ReadStatus::kEnd;
    value = std::move(got);
    value.resize(w, ' ');
    return ReadStatus::kOk;
}

bool parse_number_field(std::string_view field, std::int32_t& value) {
    bool negative = false;
    bool seen_sign = false;
    bool seen_digit = false;
    std::int64_t v = 0;
    for (const char c : field) {
        if (c == ' ') continue;
        if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
            seen_sign = true;
            negative = c == '-';
            continue;
        }
        if (c < '0' || c > '9') return false;
        seen_digit = true;
        v = v * 10 + (c - '0');
        if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (seen_sign && !seen_digit) return false; // a sign alone is not a number
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max() ||
        v < std::numeric_limits<std::int32_t>::min())
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

ReadStatus read_number_line(LineReader& in, std::int32_t& value) {
    std::string field;
    const ReadStatus st = read_text_line(in, 12, field);
    if (st != ReadStatus::kOk) return st;
    std::int32_t v = 0;
    if (!parse_number_field(field, v)) return ReadStatus::kBad;
    value = v;
    return ReadStatus::kOk;
}

ReadStatus read_free_numbers(LineReader& in, std::span<std::int32_t> values) {
    if (values.empty()) {
        // A read with nothing to fill still takes its line.
        std::string_view line;
        return in.next_line(line) ? ReadStatus::kOk : ReadStatus::kEnd;
    }
    std::size_t next = 0;
    // Values are separated by blanks, by the end of a line, or by one comma (blanks around it
    // allowed). A second comma, or a comma before the first value, stands where a value is due
    // and is not a number; so is any character other than a blank, a comma, a sign or a digit.
    // The line is scanned as it comes, so that a long line costs no memory: a value is taken
    // digit by digit as the number field would take it.
    bool comma_allowed = false;
    bool bad = false;
    bool in_value = false;
    bool negative = false, seen_sign = false, seen_digit = false;
    std::int64_t v = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const auto end_value = [&] {
        in_value = false;
        const std::int64_t signed_v = negative ? -v : v;
        if (!seen_digit || signed_v > std::numeric_limits<std::int32_t>::max()) return false;
        values[next++] = static_cast<std::int32_t>(signed_v);
        comma_allowed = true;
        return true;
    };
    const auto take = [&](std::string_view piece) {
        for (const char c : piece) {
            if (in_value && (c == ' ' || c == ',')) {
                if (!end_value()) return !(bad = true);
            }
            if (!in_value) {
                if (next == values.size()) return false; // the rest of the line is left unread
                if (c == ' ') continue;
                if (c == ',') {
                    if (!comma_allowed) return !(bad = true);
                    comma_allowed = false;
                    continue;
                }
                in_value = true;
                negative = seen_sign = seen_digit = false;
                v = 0;
            }
            if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
                seen_sign = true;
                negative = c == '-';
                continue;
            }
            if (c < '0' || c > '9') return !(bad = true);
            seen_digit = true;
            v = v * 10 + (c - '0');
            if (v > kLimit) return !(bad = true);
        }
        return true;
    };
    while (next < values.size()) {
        in_value = false;
        if (!in.next_line_pieces(take)) return ReadStatus::kEnd;
        if (!bad && in_value) bad = !end_value(); // a line end closes a value
        if (bad) return ReadStatus::kBad;
    }
    return ReadStatus::kOk;
}

std::int32_t number_from_text(std::string_view text, std::string_view file_name,
                              std::int64_t line) {
    std::string field(text.substr(0, std::min<std::size_t>(12, text.size())));
    std::int32_t v = 0;
    if (!parse_number_field(field, v)) throw IoFailure("input conversion error", file_name, line);
    return v;
}

void require_read(ReadStatus status, const LineReader& in) {
    if (status == ReadStatus::kEnd) throw IoFailure("end of file", in.name(), in.line_number() + 1);
    if (status == ReadStatus::kBad)
        throw IoFailure("input conversion error", in.name(), in.line_number());
}

} // namespace tarmelo

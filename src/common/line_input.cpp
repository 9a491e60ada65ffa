// Line-by-line reading of the steer file and the data file, and the reading rules built on it.
#include "common/line_input.hpp"

#include <cstdio>
#include <limits>

#include "common/run_end.hpp"

namespace tarmelo {

namespace {
constexpr std::size_t kChunk = 1 << 20;
} // namespace

LineReader::LineReader(const std::filesystem::path& path, std::string display_name)
    : name_(std::move(display_name)) {
    std::error_code ec;
    // A directory opens as a FILE* on some systems but cannot be read: treat it as absent.
    if (std::filesystem::is_directory(path, ec)) return;
    file_ = std::fopen(path.c_str(), "rb");
    open_ = file_ != nullptr;
}

LineReader LineReader::from_text(std::string text, std::string display_name) {
    LineReader r;
    r.name_ = std::move(display_name);
    r.buffer_ = std::move(text);
    r.from_memory_ = true;
    r.open_ = true;
    r.eof_ = true;
    return r;
}

LineReader::~LineReader() {
    if (file_ != nullptr) std::fclose(file_);
}

LineReader::LineReader(LineReader&& o) noexcept
    : file_(o.file_), open_(o.open_), from_memory_(o.from_memory_), name_(std::move(o.name_)),
      buffer_(std::move(o.buffer_)), buf_pos_(o.buf_pos_), buffer_offset_(o.buffer_offset_),
      eof_(o.eof_), line_(std::move(o.line_)), line_number_(o.line_number_) {
    o.file_ = nullptr;
    o.open_ = false;
}

bool LineReader::fill() {
    if (eof_ || file_ == nullptr) return false;
    // Drop what has been consumed, then append the next chunk.
    if (buf_pos_ > 0) {
        buffer_.erase(0, buf_pos_);
        buffer_offset_ += buf_pos_;
        buf_pos_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    const std::size_t got = std::fread(buffer_.data() + old, 1, kChunk, file_);
    buffer_.resize(old + got);
    if (got < kChunk) {
        if (std::ferror(file_)) throw IoFailure("read error", name_, line_number_ + 1);
        eof_ = true;
    }
    return got > 0;
}

bool LineReader::next_line(std::string_view& line) {
    if (!open_) return false;
    std::size_t scan_from = buf_pos_;
    while (true) {
        const std::size_t lf = buffer_.find('\n', scan_from);
        if (lf != std::string::npos) {
            std::size_t end = lf;
            if (end > buf_pos_ && buffer_[end - 1] == '\r') --end;
            line_.assign(buffer_, buf_pos_, end - buf_pos_);
            buf_pos_ = lf + 1;
            ++line_number_;
            line = line_;
            return true;
        }
        const std::size_t consumed = buf_pos_;
        scan_from = buffer_.size();
        if (!fill()) break;
        scan_from -= consumed; // fill() moved the unconsumed bytes to the front
    }
    if (buf_pos_ < buffer_.size()) { // a last line without a line feed
        line_.assign(buffer_, buf_pos_, std::string::npos);
        buf_pos_ = buffer_.size();
        ++line_number_;
        line = line_;
        return true;
    }
    return false;
}

LineReader::Mark LineReader::mark() const {
    return Mark{buffer_offset_ + buf_pos_, line_number_};
}

void LineReader::seek(const Mark& m) {
    if (!open_) throw IoFailure("cannot position file", name_);
    if (from_memory_) {
        buf_pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(m.offset, buffer_.size()));
    } else {
        if (std::fseek(file_, static_cast<long>(m.offset), SEEK_SET) != 0)
            throw IoFailure("cannot position file", name_);
        buffer_.clear();
        buf_pos_ = 0;
        buffer_offset_ = m.offset;
        eof_ = false;
    }
    line_number_ = m.line_number;
}

ReadStatus read_text_line(LineReader& in, int width, std::string& value) {
    std::string_view line;
    if (!in.next_line(line)) return ReadStatus::kEnd;
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    value.assign(line.substr(0, std::min(w, line.size())));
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
    std::string_view line;
    if (values.empty()) {
        // A read with nothing to fill still takes its line.
        return in.next_line(line) ? ReadStatus::kOk : ReadStatus::kEnd;
    }
    std::size_t next = 0;
    // Values are separated by blanks, by the end of a line, or by one comma (blanks around it
    // allowed). A second comma, or a comma before the first value, stands where a value is due
    // and is not a number; so is any character other than a blank, a comma, a sign or a digit.
    bool comma_allowed = false;
    while (next < values.size()) {
        if (!in.next_line(line)) return ReadStatus::kEnd;
        std::size_t i = 0;
        while (i < line.size() && next < values.size()) {
            const char c = line[i];
            if (c == ' ') {
                ++i;
                continue;
            }
            if (c == ',') {
                if (!comma_allowed) return ReadStatus::kBad;
                comma_allowed = false;
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != ',') ++j;
            std::int32_t v = 0;
            if (!parse_number_field(line.substr(i, j - i), v)) return ReadStatus::kBad;
            values[next++] = v;
            comma_allowed = true;
            i = j;
        }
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

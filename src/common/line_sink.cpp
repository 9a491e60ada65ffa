// Output channels: in-memory lines, files and standard output, each line ended by CR LF.
#include "common/line_sink.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "common/fixed_text.hpp"
#include "common/run_end.hpp"

namespace tarmelo {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kFileBufferBytes = 1 << 20;
} // namespace

void StringSink::write_line(std::string_view bytes) {
    bytes_.append(bytes);
    bytes_.append(kLineEnd);
}

// A line end closes a line and does not open another: "a\r\n\r\nb\r\n" gives "a", "" and "b", and
// empty input gives no lines. A last piece without a line end still counts, and a lone LF stays
// inside its line.
std::vector<std::string> split_lines(std::string_view bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find(kLineEnd, start);
        if (end == std::string_view::npos) {
            out.emplace_back(bytes.substr(start));
            break;
        }
        out.emplace_back(bytes.substr(start, end - start));
        start = end + kLineEnd.size();
    }
    return out;
}

std::vector<std::string> StringSink::lines() const {
    return split_lines(bytes_);
}

FileSink::FileSink(const std::filesystem::path& path, std::string display_name)
    : name_(std::move(display_name)) {
    // Binary mode keeps the library from translating the LF of the line end; an existing file is
    // emptied.
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) throw IoFailure("cannot create file", name_);
    // Must come before any other operation on the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kFileBufferBytes);
}

FileSink::~FileSink() {
    // The result is dropped because a destructor must not throw; call close() first to learn of a
    // failed final write.
    if (file_ != nullptr) std::fclose(file_);
}

void FileSink::write_line(std::string_view bytes) {
    if (file_ == nullptr) throw IoFailure("cannot write to a closed file", name_);
    // Success may only mean that the buffer took the bytes; a full disk can show as late as
    // flush() or close().
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), file_) != kLineEnd.size()) {
        throw IoFailure("cannot write to file", name_);
    }
}

void FileSink::flush() {
    if (file_ == nullptr) return;
    if (std::fflush(file_) != 0) throw IoFailure("cannot write to file", name_);
}

void FileSink::close() {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    // Cleared before anything can throw, so neither a second close() nor the destructor closes the
    // stream again.
    file_ = nullptr;
    const bool flushed = std::fflush(file) == 0;
    // Runs even after a failed flush, so the handle is released before either failure is reported.
    const bool closed = std::fclose(file) == 0;
    if (!flushed) throw IoFailure("cannot write to file", name_);
    if (!closed) throw IoFailure("cannot close file", name_);
}

StdoutSink::StdoutSink() {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

void StdoutSink::write_line(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), stdout) != kLineEnd.size()) {
        throw IoFailure("cannot write", "standard output");
    }
}

// Standard output is fully buffered, so a full disk or a closed pipe may first show here.
void StdoutSink::flush() {
    if (std::fflush(stdout) != 0) throw IoFailure("cannot write", "standard output");
}

LineSink& RunIo::report_sink() const {
    if (!report) throw std::logic_error("the report file is not open yet");
    return *report;
}

void RunIo::wait_for_enter() const {
    // Buffered prompts must go out before the read blocks.
    console.flush();
    std::string ignored;
    // End of input also ends the wait.
    std::getline(console_in, ignored);
}

std::filesystem::path RunIo::path_of(std::string_view file_name) const {
    // Blanks padding a fixed-width name would otherwise become part of the path. An absolute name
    // replaces work_dir altogether.
    return work_dir / std::filesystem::path(std::string(trim_trailing_blanks(file_name)));
}

} // namespace tarmelo

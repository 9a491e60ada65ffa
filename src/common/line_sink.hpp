// The two output channels (console and report file) and console input. Every line a channel
// receives ends in CR LF; bytes are Windows-1252 and pass unchanged.
#pragma once

#include <cstdio>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo {

// The lines of bytes split at CR LF, without their line ends; a last line without CR LF counts
// too.
std::vector<std::string> split_lines(std::string_view bytes);

class LineSink {
public:
    virtual ~LineSink() = default;
    // Writes the bytes of one line followed by CR LF. A failed write throws IoFailure.
    virtual void write_line(std::string_view bytes) = 0;
    // Hands buffered lines on; a failure throws IoFailure like a failed write.
    virtual void flush() {}
    // Flushes and releases the channel at the end of a run; a failure (a write error that shows
    // only now) throws IoFailure. Nothing is written after it.
    virtual void close() { flush(); }
};

// Collects the lines in memory (tests, and anything that wants the bytes).
class StringSink : public LineSink {
public:
    void write_line(std::string_view bytes) override;
    const std::string& bytes() const { return bytes_; }
    // The lines without their CR LF.
    std::vector<std::string> lines() const;
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

// Both channels at once, for the blocks that the console and the report file receive alike:
// each line goes to the first sink, then to the second.
class TeeSink : public LineSink {
public:
    TeeSink(LineSink& first, LineSink& second) : first_(first), second_(second) {}
    void write_line(std::string_view bytes) override {
        first_.write_line(bytes);
        second_.write_line(bytes);
    }
    void flush() override {
        first_.flush();
        second_.flush();
    }

private:
    LineSink& first_;
    LineSink& second_;
};

// A file created or overwritten by name; a buffered stream of its own.
class FileSink : public LineSink {
public:
    // Throws IoFailure ("cannot create file") when the file cannot be created.
    FileSink(const std::filesystem::path& path, std::string display_name);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void write_line(std::string_view bytes) override;
    void flush() override;
    // Flushes and closes the file; a failed close (a deferred write error) is an input/output
    // failure naming the file. A second close does nothing.
    void close() override;

private:
    std::FILE* file_ = nullptr;
    std::string name_;
};

// Standard output, fully buffered; flushed at the end of a run and before waiting for input.
class StdoutSink : public LineSink {
public:
    StdoutSink();
    void write_line(std::string_view bytes) override;
    void flush() override;
};

// What a run prints to and reads from. The report channel exists once the report file is open
// (run_analysis sets it; a unit test may put a StringSink there).
struct RunIo {
    LineSink& console;
    std::istream& console_in;
    std::filesystem::path work_dir = ".";
    std::unique_ptr<LineSink> report;

    // The report channel; a logic error when asked before the report file is open.
    LineSink& report_sink() const;
    // The console and the report channel together (the report must be open).
    TeeSink both_channels() const { return TeeSink(console, report_sink()); }
    // Flushes the console and reads one line from console input, which is ignored; the end of
    // input counts as that line.
    void wait_for_enter() const;
    // A file name of the steer file taken relative to the working directory.
    std::filesystem::path path_of(std::string_view file_name) const;
};

} // namespace tarmelo

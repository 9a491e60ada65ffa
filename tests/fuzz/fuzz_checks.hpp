// Checks shared by the fuzz targets: the line ends of a channel, the 80-column rule, and a
// working directory for whole runs, made once per process and reused for every input.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarmelo::fuzz {

// Every line of bytes ends in CR LF: no line feed without its carriage return, nothing after
// the last line end.
void require_crlf_lines(std::string_view bytes, std::string_view channel);

// No line of bytes (lines ending in CR LF) is longer than 80 characters.
void require_free_format_width(std::string_view bytes, std::string_view channel);

// A directory of this process for the files of a whole run.
const std::filesystem::path& work_dir();

// Writes bytes to the file name in work_dir().
void put_file(const std::string& name, std::string_view bytes);

} // namespace tarmelo::fuzz

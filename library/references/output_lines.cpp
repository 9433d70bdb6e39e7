/*
 * Creates the result file and writes UTF-8 to it, as lines ended by a line feed or as text without
 * one. UTF-32 lines are encoded in a per-thread buffer and go out through write_utf8_line. A
 * failed stream becomes an OutputError.
 */
#include "references/output_lines.hpp"

#include <string>

#include "text/utf.hpp"

namespace bramblet {

std::ofstream create_output_file(const std::filesystem::path& output_dir) {
  const auto path = output_dir / kOutputFileName;
  // Binary mode keeps '\n' one byte on Windows too; trunc drops an earlier result.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) throw OutputError("cannot create " + path.string());
  return file;
}

namespace {

// The bytes of the line being written, in memory used again for every line.
std::string& line_buffer(std::u32string_view prefix, std::u32string_view line) {
  // The returned reference holds these bytes only until the next call on the same thread.
  thread_local std::string bytes;
  bytes.clear();
  append_utf8(bytes, prefix);
  append_utf8(bytes, line);
  return bytes;
}

}  // namespace

void write_line(OutputTarget& target, std::u32string_view line) {
  write_utf8_line(target, line_buffer(U"", line));
}

void write_utf8_line(OutputTarget& target, std::string_view line) {
  target.stream.write(line.data(), static_cast<std::streamsize>(line.size()));
  target.stream.put('\n');
  if (target.flush_each_line) target.stream.flush();
  // Stream failure is sticky, so one check covers write, put and flush.
  if (!target.stream) throw OutputError("cannot write the result");
}

void write_text(OutputTarget& target, std::u32string_view text) {
  write_utf8(target, to_utf8(text));
}

void write_utf8(OutputTarget& target, std::string_view bytes) {
  target.stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (target.flush_each_line) target.stream.flush();
  if (!target.stream) throw OutputError("cannot write the result");
}

void write_unrecognised_line(OutputTarget& target, std::u32string_view line) {
  write_utf8_line(target, line_buffer(U"* ", line));
}

void finish_output(OutputTarget& target) {
  // Without per-line flushing, a full disk may show only here, and the stream's destructor would
  // not report it.
  target.stream.flush();
  if (!target.stream) throw OutputError("cannot write the result");
}

}  // namespace bramblet

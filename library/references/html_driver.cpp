#include "references/html_driver.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "html/inline_markup.hpp"
#include "references/drivers.hpp"
#include "references/formatter.hpp"
#include "references/reference.hpp"
#include "text/line_reader.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Line breaks and tabs in the text of an HTML document are plain spaces to a
// reader: word processors wrap their HTML at any space, even inside an author
// list or a journal name. The parser sees them as spaces; one character for
// one keeps every tag position valid.
void unwrap_lines(std::u32string& plain) {
  for (char32_t& c : plain) {
    if (c == U'\n' || c == U'\t' || c == U'\r' || c == U'\f') c = U' ';
  }
}

ListEntry process_entry(const ListEntry& entry, const OptionsDict& options,
                        const JournalFinder* matcher, DoiLookup* doi) {
  auto [plain, tags] = extract_tags(entry.content);
  unwrap_lines(plain);
  const auto reference = Reference::parse(plain, matcher);
  if (!reference) {
    // Kept exactly as read: its markup and character references are already
    // HTML, so it is neither decoded nor escaped again.
    return {entry.decoration, U"*" + entry.content};
  }
  return {entry.decoration, format_reference(*reference, options, &tags, doi)};
}

void write_chunk(OutputTarget& output, std::u32string_view chunk) {
  std::string line = to_utf8(chunk);
  line.push_back('\n');
  output.stream.write(line.data(), static_cast<std::streamsize>(line.size()));
  if (output.flush_each_line) output.stream.flush();
  if (!output.stream) throw std::runtime_error("could not write the output");
}

}  // namespace

LazySequence<ListEntry> processed_references(HTMLList& list, const OptionsDict& options,
                                             const JournalFinder* matcher, DoiLookup* doi,
                                             RunControl* control) {
  // A stopped run ends the list early; the document around it is still closed.
  return LazySequence<ListEntry>(
      [&list, &options, matcher, doi, control]() -> std::optional<ListEntry> {
        if (!may_go_on(control)) return std::nullopt;
        auto entry = list.next();
        if (!entry) return std::nullopt;
        ListEntry processed = process_entry(*entry, options, matcher, doi);
        item_done(control);
        return processed;
      });
}

void process_reference_html(std::istream& input, OutputTarget output, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi, RunControl* control) {
  HTMLList list(read_all_text(input));
  for (const auto& chunk :
       list.assemble_html(processed_references(list, options, matcher, doi, control))) {
    write_chunk(output, chunk);
  }
  output.stream.flush();
  if (!output.stream) throw std::runtime_error("could not write the output");
}

void process_reference_html(std::istream& input, const std::filesystem::path& output_dir,
                            const OptionsDict& options, const JournalFinder* matcher,
                            DoiLookup* doi, RunControl* control) {
  // The file is created (and emptied) before the input is read, so that a
  // failure part-way leaves what was written before it.
  const auto path = output_dir / kOutputFileName;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("could not create " + path.string());
  process_reference_html(input, OutputTarget{file}, options, matcher, doi, control);
  file.close();
  if (!file) throw std::runtime_error("could not write " + path.string());
}

}  // namespace bramblet

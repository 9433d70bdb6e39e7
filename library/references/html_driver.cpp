#include "references/html_driver.hpp"

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "html/inline_markup.hpp"
#include "references/drivers.hpp"
#include "references/formatter.hpp"
#include "references/output_lines.hpp"
#include "references/reference.hpp"
#include "text/line_reader.hpp"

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
    // HTML, so it is neither decoded nor escaped again. An opening tag whose
    // element closes inside the entry («<b>Smith</b>, J.») is written as it
    // stands, with no second closing tag after it.
    if (entry.decoration &&
        entry.content.find(_close_tag(*entry.decoration)) != std::u32string::npos)
      return {std::nullopt, U"*" + entry.content};
    return {entry.decoration, U"*" + entry.content};
  }
  return {entry.decoration, format_reference(*reference, options, &tags, doi)};
}

}  // namespace

LazySequence<ListEntry> processed_references(HTMLList& list, const OptionsDict& options,
                                             const JournalFinder* matcher, DoiLookup* doi,
                                             RunControl* control) {
  // A stopped run ends the list early; the rest of the document follows as
  // read. An entry abandoned half-way (a lookup stopped under way) stays as
  // read too, so that the document is never cut off.
  auto abandoned = std::make_shared<bool>(false);
  return LazySequence<ListEntry>(
      [&list, &options, matcher, doi, control, abandoned]() -> std::optional<ListEntry> {
        if (*abandoned || !may_go_on(control)) return std::nullopt;
        auto entry = list.next();
        if (!entry) return std::nullopt;
        try {
          ListEntry processed = process_entry(*entry, options, matcher, doi);
          item_done(control);
          return processed;
        } catch (const RunAbandoned&) {
          *abandoned = true;
          if (control != nullptr) control->stop();
          return ListEntry{entry->decoration, entry->content};
        }
      });
}

void process_reference_html(std::istream& input, OutputTarget output, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi, RunControl* control) {
  // The document is written out again as it was read, line ends included,
  // with only the entries changed.
  HTMLList list(read_all_utf8_as_written(input));
  for (const auto& chunk :
       list.assemble_html(processed_references(list, options, matcher, doi, control))) {
    write_utf8(output, chunk);
  }
  finish_output(output);
}

void process_reference_html(std::istream& input, const std::filesystem::path& output_dir,
                            const OptionsDict& options, const JournalFinder* matcher,
                            DoiLookup* doi, RunControl* control) {
  // The file is created (and emptied) before the input is read, so that a
  // failure part-way leaves what was written before it.
  std::ofstream file = create_output_file(output_dir);
  process_reference_html(input, OutputTarget{file}, options, matcher, doi, control);
}

}  // namespace bramblet

/*
 * Turns each input line into a DOI, a reference or neither, then joins a DOI line to the reference
 * before it and writes the results in input order. The reader keeps one reference pending, since
 * only the next non-blank line or the end of input can settle it. One line may thus yield two
 * items, so the second waits in a slot that the next call empties first. The driver pulls items
 * until the list ends or its control stops it.
 */
#include "references/plain_list.hpp"

#include <utility>

#include "references/drivers.hpp"
#include "references/formatter.hpp"
#include "references/output_lines.hpp"
#include "references/parser.hpp"
#include "text/positioned_string.hpp"
#include "text/text_utils.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {

namespace {

// A DOI-only line starts with the DOI or its link.
bool may_be_doi_only(std::u32string_view line) {
  // The test is case-sensitive and wants the prefix at the very first character, so an indented
  // DOI line fails it.
  return line.starts_with(U"doi:") || line.starts_with(U"http:") || line.starts_with(U"https:");
}

}  // namespace

std::u32string prepare_line(std::u32string_view raw) {
  return normalize_space(trim_end(without_byte_order_mark(raw)));
}

ParsedLine parse_line(std::u32string_view prepared, const JournalFinder* matcher) {
  if (may_be_doi_only(prepared)) {
    const PositionedString whole(std::u32string(prepared), 0, prepared.size());
    // A link passes the prefix test without being a DOI; unless a DOI starts at 0, the line goes
    // on to the reference parser.
    if (auto doi = parse_doi(whole).second; doi && doi->start == 0)
      return DoiLine{std::u32string(prepared)};
  }
  if (auto reference = Reference::parse(prepared, matcher)) return std::move(*reference);
  return NotAReference{};
}

ReferenceReader::ReferenceReader(std::istream& input, const JournalFinder* matcher)
    : lines_(input), matcher_(matcher) {}

std::optional<ListItem> ReferenceReader::next() {
  std::optional<LocatedItem> located = next_located();
  if (!located) return std::nullopt;
  return std::move(located->item);
}

std::optional<LocatedItem> ReferenceReader::next_located() {
  // The exchange empties the slot, so the held line comes out once and before more input is read.
  if (held_back_) return std::exchange(held_back_, std::nullopt);
  while (lines_.next(raw_)) {
    ++line_number_;
    std::u32string prepared = prepare_line(raw_);
    if (prepared.empty()) continue;
    ParsedLine parsed = parse_line(prepared, matcher_);
    if (auto* doi = std::get_if<DoiLine>(&parsed); doi && pending_) {
      std::u32string appended = U"\n";
      appended += doi->text;
      LocatedItem item{pending_->append_doi(appended), pending_line_, line_number_};
      // With nothing pending now, a second DOI line in a row comes out as unrecognised.
      pending_.reset();
      return item;
    }
    if (auto* reference = std::get_if<Reference>(&parsed)) {
      // The pending reference goes straight into the item: a reference is
      // large, and each move of it costs.
      std::optional<LocatedItem> settled;
      // The old reference must leave with its own line number before the next two lines overwrite
      // both.
      if (pending_) settled = LocatedItem{std::move(*pending_), pending_line_, std::nullopt};
      pending_ = std::move(*reference);
      pending_line_ = line_number_;
      if (settled) return settled;
      continue;
    }
    // Any other line settles the pending reference without a DOI; it comes
    // out first, so that the list keeps its order.
    LocatedItem line{UnrecognisedLine{std::move(prepared)}, line_number_, std::nullopt};
    if (!pending_) return line;
    held_back_ = std::move(line);
    return settled_pending();
  }
  if (pending_) return settled_pending();
  return std::nullopt;
}

LocatedItem ReferenceReader::settled_pending() {
  LocatedItem item{std::move(*pending_), pending_line_, std::nullopt};
  // Moving the value out leaves the optional engaged; without the reset the emptied reference
  // would be delivered again.
  pending_.reset();
  return item;
}

void process_reference_file(std::istream& input, OutputTarget output, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi, RunControl* control) {
  ReferenceReader reader = txt_to_references(input, matcher);
  while (may_go_on(control)) {
    auto located = reader.next_located();
    if (!located) break;
    const ListItem& item = located->item;
    if (auto* reference = std::get_if<Reference>(&item))
      write_line(output, format_reference(*reference, options, nullptr, doi));
    else
      write_unrecognised_line(output, std::get<UnrecognisedLine>(item).text);
    item_done(control);
  }
  // Runs after an early stop too; a reference still pending then is not written.
  finish_output(output);
}

void process_reference_file(std::istream& input, const std::filesystem::path& output_dir,
                            const OptionsDict& options, const JournalFinder* matcher,
                            DoiLookup* doi, RunControl* control) {
  std::ofstream file = create_output_file(output_dir);
  process_reference_file(input, OutputTarget{file}, options, matcher, doi, control);
}

}  // namespace bramblet

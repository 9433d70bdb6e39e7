/*
 * Turns each item of a plain-text reference list into one line of JSON. list_parts pulls items
 * from the reader one by one and parts_json renders each, choosing between an unrecognised line, a
 * plain reference and a reference with an attached DOI line. Small helpers build the nested
 * objects from the stored spans and texts. The same journal list must serve the reading and the
 * rendering, since the style is found by reading the line again.
 */
#include "references/parts_listing.hpp"

#include <nlohmann/json.hpp>
#include <variant>

#include "references/output_lines.hpp"
#include "references/readers.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

using Json = nlohmann::ordered_json;  // keys in the order written

Json span_json(const Span& span) { return Json::array({span.start, span.stop}); }

Json spanned(const Span& span) { return Json{{"span", span_json(span)}}; }

// An "et al" entry never becomes a name: it only sets the flag, so its place in the list is not
// shown. Smith followed by "et al" gives one name and "et_al" true.
Json authors_json(const AuthorsField& authors) {
  Json names = Json::array();
  bool et_al = false;
  for (const Author& author : authors.list) {
    if (author.is_et_al()) {
      et_al = true;
      continue;
    }
    names.push_back({{"surname", to_utf8(author.surname())},
                     {"initials", to_utf8(author.initials())},
                     {"span", span_json(author.span())}});
    // back() is the name just pushed, so these optional keys must be added before the next author.
    if (author.is_organisation()) names.back()["organisation"] = true;
    if (!author.suffix().empty()) names.back()["suffix"] = to_utf8(author.suffix());
  }
  return {{"span", span_json(authors.span)}, {"names", std::move(names)}, {"et_al", et_al}};
}

// A field may have a span but no journal behind it; then only the span is shown.
Json journal_json(const JournalField& field) {
  Json journal = spanned(field.span);
  if (field.journal) {
    journal["full"] = to_utf8(field.journal->in_form(NameForm::FullName));
    journal["abbreviation"] = to_utf8(field.journal->in_form(NameForm::Abbrev));
  }
  return journal;
}

Json volume_json(const VolumeField& field) {
  Json volume = spanned(field.span);
  volume["value"] = to_utf8(field.volume);
  if (field.issue) volume["issue"] = to_utf8(*field.issue);
  return volume;
}

// `with_doi` is false when the DOI span points at an attached line.
Json reference_json(const Reference& r, bool with_doi) {
  Json parts = Json::object();
  if (r.numbering) parts["numbering"] = spanned(*r.numbering);
  parts["authors"] = authors_json(r.authors);
  parts["year"] = {{"span", span_json(r.year.span)}};
  // A work without a date has no year, only what stands in its place.
  if (!r.year.text.empty()) parts["year"]["value"] = to_utf8(r.year.text);
  if (!r.year.date.empty()) parts["year"]["date"] = to_utf8(r.year.date);
  parts["article"] = spanned(r.article);
  if (r.journal) parts["journal"] = journal_json(*r.journal);
  if (r.volume) parts["volume"] = volume_json(*r.volume);
  if (r.page_range)
    parts["pages"] = {{"span", span_json(r.page_range->span)},
                      {"first", to_utf8(r.page_range->first)},
                      {"last", to_utf8(r.page_range->last)}};
  if (r.doi && with_doi) parts["doi"] = spanned(*r.doi);
  return parts;
}

// The name of the style the line was read in: the reader tells it again
// for the same line (the reading is a pure function of the line and the list).
std::string_view style_of(std::u32string_view line, const JournalFinder* matcher) {
  // This costs a second full reading for each reference.
  auto reading = read_reference(line, matcher);
  return reading ? reading->style : std::string_view("unknown");
}

Json located_json(const LocatedItem& located, const JournalFinder* matcher) {
  Json object{{"line", located.line}};
  if (const auto* line = std::get_if<UnrecognisedLine>(&located.item)) {
    object["text"] = to_utf8(line->text);
    object["reference"] = nullptr;
    return object;
  }
  const Reference& r = std::get<Reference>(located.item);
  // Both values are dereferenced below, so an item lacking either takes the plain form.
  if (!located.attached_doi_line || !r.doi) {
    object["text"] = to_utf8(r.unparsed);
    object["style"] = style_of(r.unparsed, matcher);
    object["reference"] = reference_json(r, true);
    return object;
  }
  // The attached text is a line break and the DOI-only line (append_doi).
  const std::u32string_view whole = r.unparsed;
  // The DOI span starts at the line break itself. With "Smith 2001." and an attached line, start
  // is 11: the text is the first 11 code points and the attached text begins at 12.
  object["text"] = to_utf8(whole.substr(0, r.doi->start));
  object["style"] = style_of(whole.substr(0, r.doi->start), matcher);
  object["reference"] = reference_json(r, false);
  object["attached_doi"] = {{"line", *located.attached_doi_line},
                            {"text", to_utf8(whole.substr(r.doi->start + 1))}};
  return object;
}

}  // namespace

std::string parts_json(const LocatedItem& item, const JournalFinder* matcher) {
  // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
  // Invalid UTF-8 is replaced instead of making dump throw.
  return located_json(item, matcher)
      .dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

void list_parts(std::istream& input, OutputTarget output, const JournalFinder* matcher,
                RunControl* control) {
  ReferenceReader reader = txt_to_references(input, matcher);
  // The control is asked before each read, and an item counts as done only once written. A stop
  // still reaches finish_output.
  while (may_go_on(control)) {
    auto item = reader.next_located();
    if (!item) break;
    write_utf8_line(output, parts_json(*item, matcher));
    item_done(control);
  }
  finish_output(output);
}

}  // namespace bramblet

// Writing a reference in the bracketed form and reading it back.
#include <algorithm>
#include <vector>

#include "references/form_fields.hpp"
#include "references/two_step.hpp"
#include "text/unicode.hpp"

namespace bramblet {
namespace {

constexpr char32_t kPresent = U'1';
constexpr char32_t kAbsent = U'0';
constexpr char32_t kMedialLetter = U'm';
constexpr char32_t kTerminalLetter = U't';
constexpr char32_t kAfterJournalLetter = U'j';
constexpr char32_t kAfterVolumeLetter = U'v';
// Written before a brace of the text, and before a backslash that a brace or
// a backslash follows.
constexpr char32_t kEscape = U'\\';

// `brackets` holds the opening bracket at index 0 and the closing one at index 1. Both are read
// without a length check, so callers must pass two characters.
bool is_form_character(char32_t c, std::u32string_view brackets) {
  return c == brackets[0] || c == brackets[1] || c == kEscape;
}

// Appends text of the reference, a brace of it written as "\{" or "\}". A
// backslash is doubled only where a brace or a backslash follows it
// (`next_out` follows the piece), so text without braces is written as it is.
void append_escaped(std::u32string& form, std::u32string_view piece, char32_t next_out,
                    std::u32string_view brackets) {
  for (std::size_t k = 0; k < piece.size(); ++k) {
    const char32_t c = piece[k];
    // The last character has to look at what the caller writes next. With braces as brackets, a
    // piece ending in `a\` before a part becomes `a\\{`; with a single backslash the reader would
    // take `\{` for a brace of the text and miss the start of the part.
    const char32_t next = k + 1 < piece.size() ? piece[k + 1] : next_out;
    if (c == brackets[0] || c == brackets[1] || (c == kEscape && is_form_character(next, brackets)))
      form.push_back(kEscape);
    form.push_back(c);
  }
}

char32_t position_letter(YearPosition position) {
  switch (position) {
    case YearPosition::Medial:
      return kMedialLetter;
    case YearPosition::Terminal:
      return kTerminalLetter;
    case YearPosition::AfterJournal:
      return kAfterJournalLetter;
    case YearPosition::AfterVolume:
      return kAfterVolumeLetter;
  }
  return kMedialLetter;
}

std::optional<YearPosition> position_of_letter(char32_t letter) {
  // Searching through position_letter keeps the two directions in agreement. A new YearPosition
  // must be added to this list as well, or its letter would be written but not recognised on
  // reading.
  for (auto p : {YearPosition::Medial, YearPosition::Terminal, YearPosition::AfterJournal,
                 YearPosition::AfterVolume})
    if (position_letter(p) == letter) return p;
  return std::nullopt;
}

// The number of fields reported present must equal the number of spans from collect_slices,
// because read_form hands out the parts one per raised flag and rejects a line where the counts
// differ.
bool is_present(const Reference& r, FormField field) {
  switch (field) {
    case FormField::Numbering:
      return r.numbering.has_value();
    case FormField::Authors:
    case FormField::Year:
    case FormField::Article:
      return true;
    case FormField::JournalSeparator:
      return r.journal_separator.has_value();
    case FormField::Journal:
      return r.journal.has_value();
    case FormField::VolumeSeparator:
      return r.volume_separator.has_value();
    case FormField::Volume:
      return r.volume.has_value();
    case FormField::PageRange:
      return r.page_range.has_value();
    case FormField::Doi:
      return r.doi.has_value();
  }
  return false;
}

bool is_required(FormField field) {
  return field == FormField::Authors || field == FormField::Year || field == FormField::Article;
}

}  // namespace

// Each order lists the fields as they stand from left to right in the text; only the year moves.
// The flags carry no names, so serialize and from_slices must both use this table, and changing an
// order would make lines already written read back with their parts in the wrong fields.
const FormFieldOrder& form_field_order(YearPosition position) {
  using enum FormField;
  static constexpr FormFieldOrder kMedial = {
      Numbering, Authors,         Year,   Article,   JournalSeparator,
      Journal,   VolumeSeparator, Volume, PageRange, Doi};
  static constexpr FormFieldOrder kTerminal = {
      Numbering, Authors, Article, JournalSeparator, Journal, VolumeSeparator, Volume,
      PageRange, Year,    Doi};
  static constexpr FormFieldOrder kAfterJournal = {
      Numbering, Authors,         Article, JournalSeparator, Journal,
      Year,      VolumeSeparator, Volume,  PageRange,        Doi};
  static constexpr FormFieldOrder kAfterVolume = {
      Numbering,       Authors, Article, JournalSeparator, Journal,
      VolumeSeparator, Volume,  Year,    PageRange,        Doi};
  switch (position) {
    case YearPosition::Terminal:
      return kTerminal;
    case YearPosition::AfterJournal:
      return kAfterJournal;
    case YearPosition::AfterVolume:
      return kAfterVolume;
    case YearPosition::Medial:
      break;
  }
  return kMedial;
}

std::u32string serialize(const Reference& reference, std::u32string_view brackets) {
  const auto spans = reference.collect_slices();
  // The order has to hold before the loop starts: `span.start - at` is unsigned and would wrap
  // around if a span began before the end of the previous one.
  Reference::assert_parts_order(spans);
  const std::u32string_view text = reference.unparsed;
  std::u32string form;
  // Room for two brackets per span, the flags and the letter. Escapes are not counted, so a text
  // with braces may make the string grow.
  form.reserve(text.size() + 2 * spans.size() + REFERENCE_FIELD_COUNT + 1);
  // The spans follow one another, so the brackets can be written left to right.
  std::size_t at = 0;
  for (const Span& span : spans) {
    append_escaped(form, text.substr(at, span.start - at), brackets[0], brackets);
    form.push_back(brackets[0]);
    append_escaped(form, text.substr(span.start, span.length()), brackets[1], brackets);
    form.push_back(brackets[1]);
    at = span.stop;
  }
  // kPresent stands in for whichever flag comes next. Neither flag is a brace or a backslash, so a
  // backslash that ends the text stays single.
  append_escaped(form, text.substr(at), kPresent, brackets);
  // With only authors, a medial year and a title, the flags and letter come out as `0111000000m`.
  for (FormField field : form_field_order(reference.year.position))
    form.push_back(is_present(reference, field) ? kPresent : kAbsent);
  form.push_back(position_letter(reference.year.position));
  return form;
}

bool ends_with_open_bracket(std::u32string_view line, std::u32string_view brackets) {
  if (line.empty() || line.back() != brackets[0]) return false;
  // An odd run of backslashes before it makes it a brace of the text.
  std::size_t escapes = 0;
  // `a\\{` counts two backslashes, an escaped backslash and then a part that opens; `a\{` counts
  // one, so its brace belongs to the text.
  for (std::size_t k = line.size() - 1; k > 0 && line[k - 1] == kEscape; --k) ++escapes;
  return escapes % 2 == 0;
}

// Takes out the first bracket pair and reports where its content lies in the text that remains. A
// backslash has no special meaning here, unlike in read_marked_text.
std::optional<Slice> extract_slice(std::u32string_view text, std::u32string_view brackets) {
  const std::size_t open = text.find(brackets[0]);
  if (open == std::u32string_view::npos) return std::nullopt;
  // Searching for either bracket makes a second opening one stop the search, so `{a{b}` yields
  // nothing instead of a part with a bracket inside.
  const std::size_t close = text.find_first_of(brackets, open + 1);
  if (close == std::u32string_view::npos || text[close] != brackets[1]) return std::nullopt;
  Slice slice;
  slice.text.reserve(text.size() - 2);
  slice.text.append(text.substr(0, open));
  slice.text.append(text.substr(open + 1, close - open - 1));
  slice.text.append(text.substr(close + 1));
  // Removing the opening bracket shifts the content left by one. In `ab{cd}e` the brackets are at
  // 2 and 5, the text becomes `abcde`, and the span is 2 to 4.
  slice.span = Span{open, close - 1};
  return slice;
}

Reference from_slices(const FormSpans& spans, std::u32string text, const JournalFinder* matcher,
                      YearPosition position) {
  Reference r;
  // `spans[k]` belongs to `order[k]`, so `position` must be the one the line was written with.
  const FormFieldOrder& order = form_field_order(position);
  for (std::size_t k = 0; k < REFERENCE_FIELD_COUNT; ++k) {
    const FormField field = order[k];
    if (!spans[k]) {
      if (is_required(field)) throw MalformedForm("the authors, year or article are missing");
      continue;
    }
    const Span span = *spans[k];
    // Checked before any field is read, since the field readers cut `text` at these positions. A
    // start beyond the end would make substr throw std::out_of_range, which deserialize does not
    // catch as a malformed line.
    if (span.start > span.stop || span.stop > text.size())
      throw MalformedForm("a part lies outside the text");
    switch (field) {
      case FormField::Numbering:
        r.numbering = _numbering_from_slice(span, text, matcher);
        break;
      case FormField::Authors:
        r.authors = _authors_from_slice(span, text, matcher, position);
        break;
      case FormField::Year:
        r.year = _year_from_slice(span, text, matcher, position);
        break;
      case FormField::Article:
        r.article = _article_from_slice(span, text, matcher);
        break;
      case FormField::JournalSeparator:
        r.journal_separator = _journal_separator_from_slice(span, text, matcher);
        break;
      case FormField::Journal:
        // Without a matcher, or when it finds no name, the field keeps its span and merely lacks
        // the name's forms.
        r.journal = _journal_from_slice(span, text, matcher);
        break;
      case FormField::VolumeSeparator:
        r.volume_separator = _volume_separator_from_slice(span, text, matcher);
        break;
      case FormField::Volume:
        r.volume = _volume_from_slice(span, text, matcher);
        break;
      case FormField::PageRange:
        r.page_range = _page_range_from_slice(span, text, matcher);
        break;
      case FormField::Doi:
        r.doi = _doi_from_slice(span, text, matcher);
        break;
    }
  }
  // Moved last because the field readers above still need the text; the spans are positions, so
  // they stay valid after the move.
  r.unparsed = std::move(text);
  return r;
}

namespace {

struct MarkedText {
  std::u32string text;      // without the brackets of the parts, escapes resolved
  std::vector<Span> parts;  // the parts in order, in positions of `text`
};

// A backslash before a brace or a backslash stands for that character; any
// other backslash stands for itself, as a hand-written line may hold one.
MarkedText read_marked_text(std::u32string_view body, std::u32string_view brackets) {
  MarkedText marked;
  marked.text.reserve(body.size());
  bool inside = false;
  std::size_t start = 0;  // of the part being read
  for (std::size_t k = 0; k < body.size(); ++k) {
    const char32_t c = body[k];
    // Tested before the brackets, so an escaped brace never opens or closes a part. A backslash at
    // the very end has nothing after it and is kept as text.
    if (c == kEscape && k + 1 < body.size() && is_form_character(body[k + 1], brackets)) {
      marked.text.push_back(body[++k]);
    } else if (c == brackets[0]) {
      if (inside) throw MalformedForm("a part opens inside a part");
      inside = true;
      // Positions are taken from the text built so far, not from `body`, so removed brackets and
      // escapes do not shift them: `{a\{b}` gives the text `a{b` with a part from 0 to 3.
      start = marked.text.size();
    } else if (c == brackets[1]) {
      if (!inside) throw MalformedForm("a part closes that was not opened");
      marked.parts.push_back(Span{start, marked.text.size()});
      inside = false;
    } else {
      marked.text.push_back(c);
    }
  }
  if (inside) throw MalformedForm("a part is not closed");
  if (marked.parts.empty()) throw MalformedForm("the line holds no part");
  // Only white space stands before the first part.
  for (char32_t c : std::u32string_view(marked.text).substr(0, marked.parts.front().start))
    if (!unicode::is_space(c)) throw MalformedForm("text stands before the first part");
  return marked;
}

Reference read_form(std::u32string_view line, std::u32string_view brackets,
                    const JournalFinder* matcher) {
  if (line.empty()) throw MalformedForm("the line is empty");
  // The line is taken apart from its end, where the letter and flags have a fixed length. The
  // letter must be the very last character; even a trailing space makes the line malformed.
  const char32_t letter = line.back();
  const auto known_position = position_of_letter(letter);
  if (!known_position) throw MalformedForm("the line does not end with the year-position letter");
  const YearPosition position = *known_position;
  line.remove_suffix(1);
  // This check must precede the subtraction below, which would wrap around on a shorter line.
  if (line.size() < REFERENCE_FIELD_COUNT) throw MalformedForm("the presence flags are missing");
  const std::u32string_view flags = line.substr(line.size() - REFERENCE_FIELD_COUNT);
  line.remove_suffix(REFERENCE_FIELD_COUNT);
  if (!std::all_of(flags.begin(), flags.end(),
                   [](char32_t c) { return c == kPresent || c == kAbsent; }))
    throw MalformedForm("the presence flags are not flags");

  MarkedText marked = read_marked_text(line, brackets);
  FormSpans spans;
  std::size_t part = 0;
  for (std::size_t k = 0; k < REFERENCE_FIELD_COUNT; ++k) {
    if (flags[k] != kPresent) continue;
    // Guards the index into `parts`. With flags `0111000000` the three parts go to slots 1, 2 and
    // 3, and the other slots stay empty.
    if (part == marked.parts.size())
      throw MalformedForm("more parts are flagged than the line holds");
    spans[k] = marked.parts[part++];
  }
  if (part != marked.parts.size()) throw MalformedForm("the line holds more parts than flags");
  return from_slices(spans, std::move(marked.text), matcher, position);
}

}  // namespace

Reference deserialize(std::u32string_view line, std::u32string_view brackets,
                      const JournalFinder* matcher, std::size_t line_number) {
  try {
    // Errors from the field readers, such as a year without a digit, arrive here too and are
    // reported just like broken brackets, with the number of the line in place of the detailed
    // message.
    return read_form(line, brackets, matcher);
  } catch (const MalformedForm&) {
    throw StepOrderViolated(line_number);
  }
}

}  // namespace bramblet

// A parsed reference: the unchanged line and the span of every part in it.
// The record never copies the text of a part; text in no span is carried
// through formatting untouched.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "references/author.hpp"
#include "references/journal.hpp"
#include "text/span.hpp"

namespace bramblet {

class JournalFinder;

// Where the year stands in the line. Wherever it stands, formatting writes
// it after the authors; a year that stands after the title moves there.
enum class YearPosition {
  Medial = 0,        // after the authors, before the title
  Terminal = 1,      // at the end, after the page range (only a DOI may follow)
  AfterJournal = 2,  // after the journal name, before the volume («J Zool. 2001;12:1-5»)
  AfterVolume = 3,   // after the volume, before the pages («J Zool 11 (1997) 119»)
};

// The number of fields other than `unparsed`.
inline constexpr std::size_t REFERENCE_FIELD_COUNT = 10;

// Spans handed to the formatter are out of order.
class PartsOrderError : public std::logic_error {
 public:
  PartsOrderError() : std::logic_error("reference parts are out of order") {}
};

struct AuthorsField {
  std::vector<Author> list;
  Span span;
  // «et», «und»: «and» in another language before the last name, written as
  // it stands; empty for «and», «&» or commas only.
  std::u32string conjunction;
  friend bool operator==(const AuthorsField&, const AuthorsField&) = default;
};

struct YearField {
  // Digits and at most one lower-case letter; empty for a work without a
  // date («n.d.», «in press»), whose mark is the date.
  std::u32string text;
  Span span;
  YearPosition position = YearPosition::Medial;
  // The whole date when the brackets of the year hold more than the year
  // («2014, December 12»); written in the year's place. Empty otherwise.
  std::u32string date{};
  friend bool operator==(const YearField&, const YearField&) = default;
};

struct JournalField {
  std::optional<Journal> journal;  // missing only when read back and not recognised again
  Span span;
  friend bool operator==(const JournalField&, const JournalField&) = default;
};

struct VolumeField {
  std::u32string volume;
  std::optional<std::u32string> issue;
  Span span;
  friend bool operator==(const VolumeField&, const VolumeField&) = default;
};

struct PageRangeField {
  std::u32string first;
  std::u32string last;
  Span span;
  friend bool operator==(const PageRangeField&, const PageRangeField&) = default;
};

struct Reference {
  std::optional<Span> numbering;
  AuthorsField authors;
  YearField year;
  Span article;
  std::optional<Span> journal_separator;
  std::optional<JournalField> journal;
  std::optional<Span> volume_separator;
  std::optional<VolumeField> volume;
  std::optional<PageRangeField> page_range;
  std::optional<Span> doi;
  std::u32string unparsed;

  friend bool operator==(const Reference&, const Reference&) = default;

  // A copy whose text ends with `text` and whose DOI is exactly that text.
  Reference append_doi(std::u32string_view text) const;
  // Between the authors and the article: where a terminal year is written.
  Span year_gap() const;
  // The spans of all present parts in reading order.
  std::vector<Span> collect_slices() const;
  // Throws PartsOrderError when a span ends after the next one starts.
  static void assert_parts_order(const std::vector<Span>& spans);

  // Whether the line is a reference, and its parts when it is.
  static std::optional<Reference> parse(std::u32string_view line,
                                        const JournalFinder* matcher = nullptr);
};

}  // namespace bramblet

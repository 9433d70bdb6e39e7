// One entry of an author list: a named author, or the et-al author.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "text/span.hpp"

namespace bramblet {

class Author {
 public:
  // A named author when both surname and initials are given, otherwise the
  // et-al author (the span is then dropped). Spaces between short initials
  // are removed («J. K.» becomes «J.K.»); see `tidy_initials`.
  Author(std::optional<Span> span, std::optional<std::u32string> surname,
         std::optional<std::u32string> initials);
  static Author et_al() { return Author(std::nullopt, std::nullopt, std::nullopt); }
  // A mark that stands for authors: a rule («———.») for those of the
  // reference before, an ellipsis («…») for those left out of a long list.
  // Its text is the surname and is written as it stands; the initials are empty.
  static Author mark(Span span, std::u32string text);
  // A body named as the author («Department of the Navy (DON)»): its name is
  // the surname, written as it stands; it has no initials.
  static Author organisation(Span span, std::u32string name);

  bool is_et_al() const { return is_et_al_; }
  bool is_mark() const { return is_mark_; }
  bool is_organisation() const { return is_organisation_; }
  const std::u32string& surname() const { return surname_; }
  const std::u32string& initials() const { return initials_; }
  // «Jr.», «Sr», «III» after the name, as written; empty when there is none.
  const std::u32string& suffix() const { return suffix_; }
  void set_suffix(std::u32string suffix) { suffix_ = std::move(suffix); }
  // The span of the surname in the reference's text.
  const Span& span() const { return span_; }

  friend bool operator==(const Author& a, const Author& b);

 private:
  bool is_et_al_ = true;
  bool is_mark_ = false;
  bool is_organisation_ = false;
  std::u32string surname_;
  std::u32string initials_;
  std::u32string suffix_;
  Span span_;
};

// Spaces are removed from initials only when every space-separated part has at
// most three letters and starts with a capital («J. K.» becomes «J.K.»); longer
// words, short given names without a point and particles are not initials
// («Richard N.», «Jay H.» and «F. de» stay as written), and gluing them would
// corrupt the text.
std::u32string tidy_initials(std::u32string_view initials);

// «Jr», «Sr», «II», «III», «IV», with a point or a colon after them: the
// suffixes that follow a name.
bool is_name_suffix(std::u32string_view word);
// The suffixes that only follow a name: a Roman numeral may be initials
// («Ahmed II»).
bool is_junior_or_senior(std::u32string_view word);

// Two or more dashes or underscores and nothing else but spaces («———»,
// «---», «_____», «– – –»): how lists repeat the authors of the line before.
bool is_author_rule(std::u32string_view text);

// «u. a.», «u.a.» (German), «и др.» (Russian): «and others» as lists in
// other languages write it after the last name.
inline constexpr std::array<std::u32string_view, 3> kOthersMarks = {U"u. a.", U"u.a.", U"и др."};

// The length of the ellipsis («...», «…») that `text` opens with, or 0.
std::size_t ellipsis_length(std::u32string_view text);

}  // namespace bramblet

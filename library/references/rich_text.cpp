/*
 * Builds a text in which each character can carry a flag telling markup from text. While no markup
 * has been added the flag vector stays empty and the edits touch the characters alone. The first
 * markup fills in zeros for what is already there, and from then on both sequences must change at
 * the same offsets. Rendering reads the flags to escape the text runs and copy the markup runs, so
 * escaping happens there and not while appending.
 */
#include "references/rich_text.hpp"

#include <algorithm>
#include <utility>

#include "html/html_text.hpp"
#include "html/inline_markup.hpp"
#include "html/markup_units.hpp"
#include "text/text_utils.hpp"
#include "text/white_space_rule.hpp"

namespace bramblet {

void RichText::mark_all_as_text() {
  // Text «abc» added while plain has no flags; three zeros go in here, so that the flags of a tag
  // added next start at index 3.
  if (markup_.size() < chars_.size()) markup_.resize(chars_.size(), 0);
}

RichText& RichText::append_text(std::u32string_view text) {
  chars_.append(text);
  if (!is_plain()) markup_.insert(markup_.end(), text.size(), 0);
  return *this;
}

RichText& RichText::append_markup(std::u32string_view markup) {
  // Going on with empty markup would create flags for a text that has no markup, and it would no
  // longer count as plain.
  if (markup.empty()) return *this;
  mark_all_as_text();
  chars_.append(markup);
  markup_.insert(markup_.end(), markup.size(), 1);
  return *this;
}

RichText& RichText::append(const RichText& other) {
  if (other.is_plain()) return append_text(other.chars_);
  mark_all_as_text();
  chars_ += other.chars_;
  markup_.insert(markup_.end(), other.markup_.begin(), other.markup_.end());
  return *this;
}

void RichText::replace(Span span, const RichText& with) {
  // Both ends are held inside the text, and the stop is never before the start: in 10 characters,
  // 8-15 becomes 8-10, and 12-3 becomes an insertion at 10.
  const std::size_t a = std::min(span.start, chars_.size());
  const std::size_t b = std::min(std::max(span.stop, a), chars_.size());
  if (is_plain() && with.is_plain()) {
    chars_.replace(a, b - a, with.chars_);
    return;
  }
  // Must come before the characters change: the flags are sized from the current length, and the
  // erase below uses offsets of the old text.
  mark_all_as_text();
  chars_.replace(a, b - a, with.chars_);
  markup_.erase(markup_.begin() + static_cast<std::ptrdiff_t>(a),
                markup_.begin() + static_cast<std::ptrdiff_t>(b));
  if (with.is_plain())
    markup_.insert(markup_.begin() + static_cast<std::ptrdiff_t>(a), with.chars_.size(), 0);
  else
    markup_.insert(markup_.begin() + static_cast<std::ptrdiff_t>(a), with.markup_.begin(),
                   with.markup_.end());
}

void RichText::normalize_and_trim() {
  if (is_plain()) {
    normalize_space_and_trim_in_place(chars_);
    return;
  }
  // Characters and flags are rebuilt side by side: each kept character brings the flag of the
  // index it came from.
  std::u32string chars;
  std::vector<std::uint8_t> markup;
  chars.reserve(chars_.size());
  markup.reserve(chars_.size());
  // A run of white space keeps the markup flag of its first character; the
  // white space inside a tag is never dropped.
  white_space::normalize(
      std::u32string_view(chars_),
      [&](std::size_t i, char32_t c) {
        chars.push_back(c);
        markup.push_back(markup_[i]);
      },
      [&](std::size_t i) { return !markup_[i]; });
  chars_ = std::move(chars);
  markup_ = std::move(markup);
  // The trimmed view points into the characters, so its distance from their start also locates the
  // range in the flags: « ab » gives 1 to 3.
  const std::u32string_view kept = trim(chars_);
  const auto b = static_cast<std::size_t>(kept.data() - chars_.data());
  const std::size_t e = b + kept.size();
  chars_ = chars_.substr(b, e - b);
  markup_ = std::vector<std::uint8_t>(markup_.begin() + static_cast<std::ptrdiff_t>(b),
                                      markup_.begin() + static_cast<std::ptrdiff_t>(e));
}

// Copies the content into a new text while a stack holds the elements still open. «<i>a<b>c</i>»
// becomes «<i>a<b>c</b></i>»: the closing «i» finds its partner below «b», so «b» is closed first.
// A lone «</b>» is left out.
void RichText::balance_tags() {
  if (is_plain()) return;
  RichText out;
  struct Open {
    std::u32string name;    // lower case, for matching closing tags
    std::u32string closer;  // the closing tag, with the name as written
  };
  std::vector<Open> open;
  const auto take_tag = [&](std::u32string_view tag) {
    if (auto name = opened_element(tag)) {
      open.push_back({std::move(*name), _close_tag(tag)});
      out.append_markup(tag);
    } else if (auto closed = closed_element(tag)) {
      auto at = std::find_if(open.rbegin(), open.rend(),
                             [&](const Open& o) { return o.name == *closed; });
      if (at == open.rend()) return;  // nothing to close: dropped
      // Elements opened inside it end with it.
      while (open.back().name != *closed) {
        out.append_markup(open.back().closer);
        open.pop_back();
      }
      open.pop_back();
      out.append_markup(tag);
    } else {
      // Markup that neither opens nor closes an element leaves the stack as it is.
      out.append_markup(tag);
    }
  };
  for (std::size_t i = 0; i < chars_.size();) {
    if (!markup_[i]) {
      std::size_t j = i;
      while (j < chars_.size() && !markup_[j]) ++j;
      // Text is copied without being scanned, so a «<» typed by the user is not taken for a tag.
      out.append_text(std::u32string_view(chars_.data() + i, j - i));
      i = j;
      continue;
    }
    // A run of markup, read as the entry's tags were read: a comment or
    // CDATA section is one unit whatever it holds.
    std::size_t j = i;
    while (j < chars_.size() && markup_[j]) ++j;
    const std::u32string_view run(chars_.data() + i, j - i);
    MarkupScanner scanner(run);
    // End of the part of the run already copied; markup between units and after the last one is
    // copied too, so that nothing but unmatched closing tags is lost.
    std::size_t done = 0;
    for (auto unit = scanner.next(0); unit; unit = scanner.next(done)) {
      out.append_markup(run.substr(done, unit->start - done));
      // A raw-text element's tags arrive apart, as the entry's tags.
      const std::size_t end =
          unit->kind == MarkupUnit::RawTextElement ? unit->inert_start : unit->end;
      take_tag(run.substr(unit->start, end - unit->start));
      done = end;
    }
    out.append_markup(run.substr(done));
    i = j;
  }
  // Innermost first: «<i><b>x» gets «</b></i>».
  for (auto it = open.rbegin(); it != open.rend(); ++it) out.append_markup(it->closer);
  *this = std::move(out);
}

// Steps back over trailing markup: for «end.</i>» the answer is the full stop.
char32_t RichText::last_text_character() const {
  if (is_plain()) return chars_.empty() ? 0 : chars_.back();
  for (std::size_t i = chars_.size(); i > 0; --i)
    if (!markup_[i - 1]) return chars_[i - 1];
  return 0;
}

std::u32string RichText::render(bool escape_text) && {
  // The flags stay behind when the characters are moved out, so the object must not be read
  // afterwards.
  if (!escape_text) return std::move(chars_);
  return std::as_const(*this).render(escape_text);
}

std::u32string RichText::render(bool escape_text) const& {
  if (!escape_text) return chars_;
  if (is_plain()) return escape_html(chars_);
  std::u32string out;
  // An eighth extra leaves room for entities, 900 for 800 characters; the string still grows when
  // that is too little.
  out.reserve(chars_.size() + chars_.size() / 8);
  std::size_t i = 0;
  while (i < chars_.size()) {
    std::size_t j = i;
    while (j < chars_.size() && markup_[j] == markup_[i]) ++j;
    const std::u32string_view run(chars_.data() + i, j - i);
    if (markup_[i])
      out += run;
    else
      append_escaped_html(out, run);
    i = j;
  }
  return out;
}

}  // namespace bramblet

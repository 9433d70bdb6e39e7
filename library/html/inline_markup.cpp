#include "html/inline_markup.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "html/html_text.hpp"
#include "html/markup_units.hpp"
#include "text/unicode.hpp"
#include "text/utf.hpp"

namespace bramblet {
namespace {

// Elements that never have content: a closing tag for them is never due.
constexpr std::array<std::u32string_view, 13> kVoidElements = {
    U"area",  U"base", U"br",   U"col",    U"embed", U"hr",  U"img",
    U"input", U"link", U"meta", U"source", U"track", U"wbr",
};

// The run of word characters after optional white space at `i`, if any.
std::optional<std::u32string_view> name_at(std::u32string_view tag, std::size_t i) {
  while (i < tag.size() && unicode::is_space(tag[i])) ++i;
  const std::size_t start = i;
  while (i < tag.size() && unicode::is_word(tag[i])) ++i;
  if (i == start) return std::nullopt;
  return tag.substr(start, i - start);
}

// The element name of "<name ...>", white space allowed around the "<";
// nothing for comments, declarations, processing instructions, closing tags
// and stray less-than signs that no name follows.
std::optional<std::u32string_view> element_name(std::u32string_view tag) {
  std::size_t i = 0;
  while (i < tag.size() && unicode::is_space(tag[i])) ++i;
  if (i == tag.size() || tag[i] != U'<') return std::nullopt;
  return name_at(tag, i + 1);
}

char32_t ascii_lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c; }

std::u32string ascii_lowercase(std::u32string_view name) {
  std::u32string out(name);
  for (auto& c : out) c = ascii_lower(c);
  return out;
}

bool is_void_element(std::u32string_view name) {
  for (const std::u32string_view candidate : kVoidElements) {
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i) {
      same = ascii_lower(name[i]) == candidate[i];
    }
    if (same) return true;
  }
  return false;
}

// A closing tag for a void element ("</br>") closes nothing: browsers read it
// as a line break of its own.
bool closes_void_element(std::u32string_view closing_tag) {
  const auto name = name_at(closing_tag, 2);
  return name && is_void_element(*name);
}

// Whether the tag opens an element that a later closing tag ends.
bool holds_open(std::u32string_view tag) {
  const auto name = element_name(tag);
  if (!name || is_void_element(*name)) return false;
  const bool self_closing = tag.size() >= 2 && tag.substr(tag.size() - 2) == U"/>";
  return !self_closing;
}

}  // namespace

std::optional<std::u32string> opened_element(std::u32string_view tag) {
  if (!holds_open(tag)) return std::nullopt;
  return ascii_lowercase(*element_name(tag));
}

std::optional<std::u32string> closed_element(std::u32string_view tag) {
  if (!is_closing(tag)) return std::nullopt;
  const auto name = name_at(tag, 2);
  if (!name || is_void_element(*name)) return std::nullopt;
  return ascii_lowercase(*name);
}

TagError::TagError(std::u32string tag)
    : std::runtime_error(to_utf8(tag) + " is not an opening tag"), tag_(std::move(tag)) {}

ExtractedTags::ExtractedTags(const std::vector<std::u32string>& pieces,
                             const std::vector<std::u32string>& tags) {
  if (pieces.size() != tags.size() + 1) {
    throw std::invalid_argument("a tag record needs one more text piece than tags");
  }
  pairs.reserve(tags.size());
  for (std::size_t k = 0; k < tags.size(); ++k) pairs.emplace_back(pieces[k].size(), tags[k]);
}

std::vector<std::u32string_view> ExtractedTags::open_tags(std::size_t position) const {
  std::vector<std::u32string_view> open;
  std::size_t total = 0;
  for (const auto& [length, tag] : pairs) {
    total += length;
    if (total > position) break;
    if (is_closing(tag)) {
      // Closing tags are not matched by name: they end the latest element.
      if (!open.empty() && !closes_void_element(tag)) open.pop_back();
    } else if (holds_open(tag)) {
      open.push_back(tag);
    }
  }
  // The innermost tags that fit, in their order; the others are left out.
  std::size_t kept = 0;
  std::size_t room = kMaxEnclosingMarkup;
  for (auto it = open.rbegin(); it != open.rend() && kept < kMaxEnclosingTags; ++it) {
    if (it->size() > room) continue;
    room -= it->size();
    open[open.size() - 1 - kept++] = *it;
  }
  open.erase(open.begin(), open.end() - static_cast<std::ptrdiff_t>(kept));
  return open;
}

std::u32string ExtractedTags::surround_tags(std::u32string_view text, std::size_t position) const {
  const auto open = open_tags(position);
  std::u32string out;
  for (const auto tag : open) out += tag;
  out += text;
  for (auto it = open.rbegin(); it != open.rend(); ++it) out += _close_tag(*it);
  return out;
}

std::vector<std::pair<std::size_t, std::u32string_view>> ExtractedTags::tags_within(
    std::size_t length, std::size_t position) const {
  std::vector<std::pair<std::size_t, std::u32string_view>> inside;
  // The position of the tag last looked at, relative to the start of the piece.
  auto r = -static_cast<std::ptrdiff_t>(position);
  for (const auto& [n_unsigned, tag] : pairs) {
    const auto n = static_cast<std::ptrdiff_t>(n_unsigned);
    r += n;
    if (r < 0) continue;
    if (r > static_cast<std::ptrdiff_t>(length)) break;
    inside.emplace_back(static_cast<std::size_t>(r), tag);
  }
  return inside;
}

std::u32string ExtractedTags::insert_tags(std::u32string_view piece, std::size_t position) const {
  const auto inside = tags_within(piece.size(), position);
  if (inside.empty()) return std::u32string(piece);
  std::u32string out;
  std::size_t done = 0;
  for (const auto& [at, tag] : inside) {
    append_escaped_html(out, piece.substr(done, at - done));
    out += tag;
    done = at;
  }
  out += piece.substr(done);
  return out;
}

std::pair<std::u32string, ExtractedTags> extract_tags(std::u32string_view content) {
  std::u32string plain;
  ExtractedTags record;
  std::size_t done = 0;
  const auto add_tag = [&](std::size_t start, std::size_t end) {
    const std::u32string piece = decode_html_references(content.substr(done, start - done));
    plain += piece;
    record.pairs.emplace_back(piece.size(), content.substr(start, end - start));
    done = end;
  };
  MarkupScanner scanner(content);
  for (auto unit = scanner.next(0); unit; unit = scanner.next(unit->end)) {
    if (unit->kind != MarkupUnit::RawTextElement) {
      add_tag(unit->start, unit->end);
      continue;
    }
    // The content of a raw-text element is text, whatever it looks like: the
    // element's tags are tags, and what lies between them stays text.
    add_tag(unit->start, unit->inert_start);
    const std::u32string_view raw = content.substr(done, unit->inert_end - done);
    const std::u32string text =
        unit->references_in_content ? decode_html_references(raw) : std::u32string(raw);
    plain += text;
    done = unit->inert_end;
    if (unit->end > unit->inert_end) {
      record.pairs.emplace_back(text.size(),
                                content.substr(unit->inert_end, unit->end - unit->inert_end));
      done = unit->end;
    }
  }
  plain += decode_html_references(content.substr(done));
  return {std::move(plain), std::move(record)};
}

bool is_closing(std::u32string_view tag) { return tag.starts_with(U"</"); }

std::u32string _close_tag(std::u32string_view tag) {
  const auto name = element_name(tag);
  if (!name) throw TagError(std::u32string(tag));
  return U"</" + std::u32string(*name) + U">";
}

}  // namespace bramblet

#include "references/kept_markup.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "html/markup_units.hpp"

namespace bramblet {
namespace {

// The tags of an element whose content is raw text (script, textarea, ...):
// its content is the entry's text, escaped, so the element itself cannot be
// written around it.
bool is_raw_text_tag(std::u32string_view tag) {
  std::size_t i = 1;
  if (i < tag.size() && tag[i] == U'/') ++i;
  std::size_t end = i;
  while (end < tag.size() && tag[end] != U'>' && tag[end] != U'/' && tag[end] != U' ' &&
         tag[end] != U'\t' && tag[end] != U'\n')
    ++end;
  return is_raw_text_element(tag.substr(i, end - i));
}

}  // namespace

KeptMarkup::KeptMarkup(const ExtractedTags& tags) {
  tags_.reserve(tags.pairs.size());
  std::size_t position = 0;
  std::size_t markup = 0;  // length of the tags before the current one
  // Start tags not yet ended, with their names, innermost last.
  std::vector<std::pair<std::size_t, std::u32string>> open;
  for (const auto& [length, text] : tags.pairs) {
    position += length;
    if (is_raw_text_tag(text)) continue;
    Tag tag{text, position, position + markup};
    const std::size_t k = tags_.size();
    if (auto name = opened_element(text)) {
      tag.opens = true;
      open.emplace_back(k, std::move(*name));
    } else if (const auto closed = closed_element(text)) {
      const auto match = std::find_if(open.rbegin(), open.rend(),
                                      [&](const auto& o) { return o.second == *closed; });
      if (match != open.rend()) {
        // Elements started inside it and never ended end with it, unpaired.
        const auto keep = static_cast<std::size_t>(open.rend() - match) - 1;
        tag.closes = true;
        tag.partner = open[keep].first;
        tags_[open[keep].first].partner = k;
        open.resize(keep);
      }
    }
    tags_.push_back(tag);
    markup += text.size();
  }
}

RichText KeptMarkup::with_tags(std::u32string_view plain) const {
  RichText out;
  std::size_t done = 0;
  for (const Tag& tag : tags_) {
    const std::size_t at = std::min(tag.position, plain.size());
    out.append_text(plain.substr(done, at - done));
    out.append_markup(tag.text);
    done = at;
  }
  out.append_text(plain.substr(done));
  return out;
}

KeptMarkup::Range KeptMarkup::inside(Span span) const {
  const std::size_t n = tags_.size();
  std::size_t first = 0;
  while (first < n && tags_[first].position < span.start) ++first;
  if (span.empty()) {
    // An insertion goes after the elements that end there, before those
    // that begin there.
    while (first < n && tags_[first].position == span.start && is_closing(tags_[first].text))
      ++first;
    return {first, first};
  }
  // At the start, an element that ends inside the part belongs to it; one
  // that reaches its end or beyond encloses it, and so does any other tag.
  const auto belongs_from_start = [&](const Tag& t) {
    return t.opens && t.partner != kNone && tags_[t.partner].position < span.stop;
  };
  while (first < n && tags_[first].position == span.start && !belongs_from_start(tags_[first]))
    ++first;
  std::size_t last = first;
  while (last < n && tags_[last].position < span.stop) ++last;
  // At the end, the tags up to the last one that ends an element of the part.
  for (std::size_t k = last; k < n && tags_[k].position == span.stop; ++k) {
    const Tag& t = tags_[k];
    if (t.closes && t.partner >= first) last = k + 1;
  }
  return {first, last};
}

void KeptMarkup::replace(RichText& text, Span span, RichText replacement) {
  Range range = inside(span);
  range.last = std::min(range.last, limit_);
  range.first = std::min(range.first, range.last);
  const auto index_of = [&](std::size_t position, std::size_t tag) {
    // The tags before `tag` all stand at `position` or before it.
    return position + (tag < tags_.size()
                           ? tags_[tag].index - tags_[tag].position
                           : (tags_.empty() ? 0
                                            : tags_.back().index - tags_.back().position +
                                                  tags_.back().text.size()));
  };
  const std::size_t from = index_of(span.start, range.first);
  const std::size_t to = index_of(span.stop, range.last);

  // Elements that reach into the part from outside take in its new text.
  RichText out;
  RichText ends;
  for (std::size_t k = range.first; k < range.last; ++k) {
    const Tag& t = tags_[k];
    const bool partner_inside =
        t.partner != kNone && t.partner >= range.first && t.partner < range.last;
    if (partner_inside) continue;
    if (t.opens)
      out.append_markup(t.text);
    else if (t.closes)
      ends.append_markup(t.text);
  }
  out.append(replacement).append(ends);
  text.replace(Span{from, std::max(from, to)}, out);
  limit_ = range.first;
}

std::vector<std::u32string_view> KeptMarkup::open_inside(Span span, std::size_t position) const {
  const Range range = inside(span);
  std::vector<std::size_t> open;
  for (std::size_t k = range.first; k < range.last && tags_[k].position <= position; ++k) {
    const Tag& t = tags_[k];
    if (t.opens) {
      open.push_back(k);
    } else if (t.closes) {
      const auto at = std::find(open.begin(), open.end(), t.partner);
      if (at != open.end()) open.erase(at);
    }
  }
  // The innermost ones, as many as may be put around one text.
  const std::size_t skip = open.size() > kMaxEnclosingTags ? open.size() - kMaxEnclosingTags : 0;
  std::vector<std::u32string_view> texts;
  for (std::size_t i = skip; i < open.size(); ++i) texts.push_back(tags_[open[i]].text);
  return texts;
}

}  // namespace bramblet

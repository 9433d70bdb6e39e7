// Finding the journal name of a reference where a journal name belongs: last
// in the article part, right after the punctuation that ends the title, and
// followed by nothing but punctuation, the volume or the end. A name of the
// journal list found anywhere else (inside a title, or as the tail of a longer
// journal name) is not the journal.
#pragma once

#include <optional>

#include "ports/journal_finder.hpp"
#include "references/reference.hpp"
#include "text/positioned_string.hpp"

namespace bramblet {

struct JournalPlacement {
  JournalField journal;  // spans here and below are positions of the line
  Span separator;        // the punctuation and white space before the name; may be empty
  std::optional<Span> volume_separator;
  std::optional<VolumeField> volume;
  PositionedString title;  // the article text before the separator, stripped
};

// `pages_follow`: a page range was cut from the end of the article. A name
// followed by neither a volume nor pages must open a sentence: after «City,
// ST:» or a comma it is a publisher or a place.
std::optional<JournalPlacement> place_journal(const PositionedString& article,
                                              const JournalFinder& finder, bool pages_follow);

}  // namespace bramblet

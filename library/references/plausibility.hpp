// Checks that a reading of a line makes sense before the line is rewritten.
// A reading that fails them is no reading: the line is passed through
// unchanged, which is always safer than rewriting a title as author names.
#pragma once

#include <string_view>
#include <vector>

#include "references/author.hpp"
#include "text/positioned_string.hpp"
#include "text/span.hpp"

namespace bramblet {

// «van», «de», «von»: a lower-case word that belongs to a surname.
bool is_name_particle(std::u32string_view word);

// Four digits that can be a year of publication, with at most one lower-case
// letter after them («2001», «1998b»).
bool is_plausible_year(std::u32string_view year_text);

// The authors text is a list of names and nothing else: every word is a
// capitalised word, an initial, a name particle («van», «de», «O'»), a
// connective («and», «&», «et al.») or a suffix («Jr»); no digits, quotes,
// brackets or other signs of running text.
bool reads_as_name_list(std::u32string_view authors_text);

// «Department of the Navy (DON).», «Alliance for Excellent Education.»: the
// name of a body as the sole author. Capitalised words joined by short
// lower-case words, closed by a point or by its abbreviation in brackets, or
// by the year in brackets that follows (`closed_by_year`); no digits or other
// signs of running text, and commas only before an abbreviation.
bool reads_as_organisation(std::u32string_view authors_text, bool closed_by_year);

// «ACI», «UNHCR,», «U.S.», «Plato»: one word alone before the year, a body's
// abbreviation or a name that stands alone; a capital, then letters, points,
// hyphens or apostrophes, a comma perhaps closing it.
bool reads_as_one_word_author(std::u32string_view authors_text);

// «Association», «Department», «Institut»: a word that names a kind of body.
// A text that reads both as names and as a body's name is the body's when it
// holds one («American Psychiatric Association», not «Association, American
// Psychiatric»).
bool names_a_body(std::u32string_view text);

// «End of an era», «Pillars of an institution»: words in sentence case (a
// lower-case word besides the small words that join a name's words) that
// name no kind of body: a title, where a body's name could stand.
bool reads_as_title(std::u32string_view name);

// «Jean-Christophe», «Élaine»: a given name written out, a capital and
// lower-case letters in each part that a hyphen joins («GARCíA» and
// «Nord-Pas-de-Calais» are none).
bool is_written_out_given_name(std::u32string_view word);

// Each author is a name of a few words, and «et al.» stands only last.
// `authors` is the text the names were read from. `closed_by_full_stop`: the
// name patterns found the list's end at a full stop after the last name,
// where a given name after an initial ends the name («Ansoff, H. Igor.»); in
// a text cut before a year, or before a comma, that word may be the next part
// («Turner, P. Cell 1978», «Ayer, A. J. Language, Truth, and Logic»).
bool is_plausible_author_list(const std::vector<Author>& authors, const PositionedString& text,
                              bool closed_by_full_stop = false);

// The text after a list of names goes on with another name: «dan Wlezien, C.»,
// «und Torsten Ziebertz», «And Card, S. K.», «*Cook, N.» (a marked name),
// «Roee Admon, Avraham Bleich, and Talma Hendler».
// The list was read short and the line is no reading.
bool continues_name_list(std::u32string_view after);

// «Kenneth H. F.» then «Dyson, The State…»: the list ends with initials and
// points, and the text after it opens with a surname closed by a comma. The
// initials stood before the surname and the list was read short.
bool surname_follows_initials(std::u32string_view authors, std::u32string_view after);

// A list that begins «Surname, I.» and goes on with «I. Surname» is two
// things read as one: «Nienhuis, A. W. Cell 1978» reads a journal as a name.
bool mixes_name_orders(const std::vector<Author>& authors, std::u32string_view line,
                       Span authors_span);

}  // namespace bramblet

// The journal abbreviation list: reading the tab-separated file, filling its
// missing cells, and turning it into the four name forms and a matcher.
//
// The file is UTF-8 text, one row per line, cells separated by tabs, no
// quoting. The first row names the columns; the three name columns may stand
// anywhere and other columns may exist. Cells are taken as written (not
// trimmed); a cell is missing when it is empty or is exactly "N/A" (nothing
// else: "NA" or "None" can be real abbreviations), and a row shorter than the
// header has its trailing cells missing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "journals/journal_table.hpp"
#include "journals/mapped_file.hpp"
#include "journals/multi_pattern_matcher.hpp"
#include "ports/name_form.hpp"

namespace bramblet {

// The list cannot be used; the message names the file and what is wrong.
class JournalListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace journal_list {

inline constexpr std::string_view kResourceName = "Journal_abbreviations.csv";
// The script that builds the list shipped with the program.
inline constexpr std::string_view kMakeScript = "scripts/make-journal-list";

// The headers of the name columns, in NameForm order (the fourth form is derived).
inline constexpr std::array<std::u32string_view, 3> kHeaders = {
    U"Full name accepted", U"Abbreviation with periods accepted",
    U"Abbreviation without periods accepted"};

// The list as read, reduced to what the names need: for each row, the cells
// of the three name columns and what would fill them. Other columns are not
// kept, nor are rows with nothing in them, so that a file of many columns and
// many short or empty lines takes memory in proportion to its size. The
// cells stay UTF-8 and are pieces of the mapped file (decoded, the whole file
// would take four times the memory).
struct ListFile {
  // A piece of the file; an empty piece is a missing cell.
  struct Cell {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };

  struct Row {
    std::array<Cell, 3> names;  // the cells of the name columns, in kHeaders order
    // For each name, the nearest present cell to its left in the file's
    // column order (any column), which fills it when it is missing.
    std::array<Cell, 3> left;
    std::uint32_t line = 0;           // the file line (the header is line 1)
    bool first_cell_missing = false;  // nothing stands left of the row's first cell to fill it
  };

  std::filesystem::path path;
  std::unique_ptr<const MappedFile> file;
  std::vector<std::u32string> header;
  std::array<std::size_t, 3> name_columns{};  // the column of each header of kHeaders
  std::vector<Row> rows;

  std::size_t width() const { return header.size(); }
  std::size_t row_count() const { return rows.size(); }
  // The name of form 0, 1 or 2 (kHeaders order) in a row.
  std::string_view name(std::size_t row, std::size_t form) const {
    const Cell c = rows[row].names[form];
    return file->bytes().substr(c.begin, c.size);
  }
};

struct Built {
  // Pattern number 4 × row + form.
  MultiPatternMatcher matcher;
  JournalTable table() const { return JournalTable(matcher); }
};

// Reads the file, leaving out rows whose cells are all missing. Fails when
// it is missing or unreadable, when a named header is missing, when a column
// of the header has no name, or when a row has more cells than the header.
ListFile load(const std::filesystem::path& path);

// Gives every missing name the value of the nearest present cell to its left,
// in the file's column order. (Rows whose cells are all missing, which the
// fill drops, were left out by `load`.)
ListFile& fill_missing(ListFile& list);

// Normalises the white space of every name, puts one space after each full
// stop inside an abbreviation with periods, derives the form without those
// spaces, and builds the matcher. Fails on a row with a missing cell (after
// the fill, a row whose first cell is missing), naming its line.
Built make_matcher(const ListFile& list);

}  // namespace journal_list
}  // namespace bramblet

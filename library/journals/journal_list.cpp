#include "journals/journal_list.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "journals/name_rules.hpp"
#include "text/utf.hpp"

namespace bramblet::journal_list {
namespace fs = std::filesystem;
namespace {

std::string describe(const fs::path& path) { return "Journal list \"" + path.string() + "\""; }

std::string describe(const fs::path& path, std::size_t line) {
  return describe(path) + ", line " + std::to_string(line);
}

[[noreturn]] void fail(std::string message) { throw JournalListError(std::move(message)); }

std::unique_ptr<const MappedFile> read(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec)
    fail(describe(path) + " not found. Create it with " + std::string(kMakeScript) +
         " BUILD_DIR, which writes it into BUILD_DIR/resources (scripts/build runs it).");
  try {
    return std::make_unique<const MappedFile>(path);
  } catch (const std::system_error& e) {
    fail(describe(path) + " cannot be read: " + e.code().message());
  }
}

// Takes the next line off the front of the text, without its line end ("\n"
// or "\r\n"). Tabs and line ends are single bytes in UTF-8 and never part of
// another character, so the file can be cut before it is decoded.
std::string_view next_line(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

template <typename Visit>
void for_each_cell(std::string_view line, Visit&& visit) {
  for (;;) {
    std::size_t tab = line.find('\t');
    visit(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

bool is_missing(std::string_view cell) { return cell.empty() || cell == "N/A"; }

}  // namespace

ListFile load(const fs::path& path) {
  ListFile list;
  list.path = path;
  list.file = read(path);
  const std::string_view bytes = list.file->bytes();
  if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
    fail(describe(path) + " cannot be read: larger than 4 GB");
  std::string_view rest = without_byte_order_mark(bytes);

  if (!rest.empty())
    for_each_cell(next_line(rest),
                  [&](std::string_view h) { list.header.push_back(from_utf8(h)); });
  for (std::size_t form = 0; form < kHeaders.size(); ++form) {
    auto it = std::find(list.header.begin(), list.header.end(), kHeaders[form]);
    if (it == list.header.end())
      fail(describe(path) + ": no column headed \"" + to_utf8(kHeaders[form]) +
           "\" in its first line");
    list.name_columns[form] = static_cast<std::size_t>(it - list.header.begin());
  }
  for (std::size_t column = 0; column < list.width(); ++column)
    if (list.header[column].empty())
      fail(describe(path) + ": column " + std::to_string(column + 1) +
           " of the first line has no name (a stray tab?); every column needs one");

  // The name each column holds, if any.
  constexpr int kOther = -1;
  std::vector<int> form_of_column(list.width(), kOther);
  for (std::size_t form = 0; form < kHeaders.size(); ++form)
    form_of_column[list.name_columns[form]] = static_cast<int>(form);

  const std::size_t width = list.width();
  auto piece = [&](std::string_view cell) -> ListFile::Cell {
    return {static_cast<std::uint32_t>(cell.data() - bytes.data()),
            static_cast<std::uint32_t>(cell.size())};
  };
  // At most one row per line; a line that is kept holds at least one
  // character besides its line end.
  list.rows.reserve(std::min<std::size_t>(
      static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1,
      rest.size() / 2 + 1));
  for (std::uint32_t line = 2; !rest.empty(); ++line) {
    ListFile::Row row;
    row.line = line;
    ListFile::Cell last_present;  // in this row so far
    std::size_t count = 0;
    for_each_cell(next_line(rest), [&](std::string_view cell) {
      const std::size_t column = count++;
      if (count > width)
        fail(describe(path, line) + ": more cells than the " + std::to_string(width) +
             " columns of the header");
      const bool missing = is_missing(cell);
      if (column == 0) row.first_cell_missing = missing;
      if (const int form = form_of_column[column]; form != kOther) {
        const auto index = static_cast<std::size_t>(form);
        row.left[index] = last_present;
        if (!missing) row.names[index] = piece(cell);
      }
      if (!missing) last_present = piece(cell);
    });
    if (last_present.size == 0) continue;  // nothing in it: the fill would drop it
    // The name columns after the row's last cell are missing; all its
    // present cells stand to their left.
    for (std::size_t form = 0; form < kHeaders.size(); ++form)
      if (list.name_columns[form] >= count) row.left[form] = last_present;
    list.rows.push_back(row);
  }
  return list;
}

ListFile& fill_missing(ListFile& list) {
  for (ListFile::Row& row : list.rows)
    for (std::size_t form = 0; form < kHeaders.size(); ++form)
      if (row.names[form].size == 0) row.names[form] = row.left[form];
  return list;
}

Built make_matcher(const ListFile& list) {
  auto missing_cell = [&](const ListFile::Row& row, std::size_t column) {
    fail(describe(list.path, row.line) + ": the cell in column \"" + to_utf8(list.header[column]) +
         "\" is missing" + (column == 0 ? " and nothing stands to its left to fill it" : ""));
  };
  for (const ListFile::Row& row : list.rows) {
    if (row.first_cell_missing) missing_cell(row, 0);
    for (std::size_t form = 0; form < kHeaders.size(); ++form)
      if (row.names[form].size == 0) missing_cell(row, list.name_columns[form]);
  }

  // Most names are their cells unchanged and are handed to the matcher as
  // pieces of the mapped file; the others are written into `changed`, which
  // is reserved for the most they can take (normalising may triple invalid
  // bytes, spacing may double a name), so that it never moves.
  std::size_t most = 0;
  for (std::size_t row = 0; row < list.row_count(); ++row)
    most +=
        3 * list.name(row, 0).size() + 15 * list.name(row, 1).size() + 3 * list.name(row, 2).size();
  std::string changed;
  changed.reserve(most);
  std::string normalized, spaced;  // reused for every cell
  auto keep = [&](std::string_view original, const std::string& made) -> std::string_view {
    if (made == original) return original;
    if (changed.size() + made.size() > changed.capacity())
      throw std::logic_error("journal list: names outgrew their buffer");
    changed += made;
    return std::string_view(changed).substr(changed.size() - made.size());
  };
  auto normalize = [&](std::string_view cell) {
    normalized.clear();
    append_normalized(cell, normalized);
    return keep(cell, normalized);
  };

  std::array<std::string_view, N_NAME_FORMS> names;
  auto name = [&](std::size_t number) {
    const std::size_t row = number / N_NAME_FORMS;
    if (number % N_NAME_FORMS == 0) {
      auto form = [&](NameForm f) -> std::string_view& {
        return names[static_cast<std::size_t>(f)];
      };
      const auto written_with_periods = list.name(row, 1);
      form(NameForm::FullName) = normalize(list.name(row, 0));
      form(NameForm::Abbrev) = normalize(list.name(row, 2));
      const auto with_periods = normalize(written_with_periods);
      spaced.clear();
      append_spaced_periods(with_periods, spaced);
      form(NameForm::WithPeriods) = keep(written_with_periods, spaced);
      spaced.clear();
      append_unspaced_periods(form(NameForm::WithPeriods), spaced);
      form(NameForm::WithPeriodsNoSpace) = keep(form(NameForm::WithPeriods), spaced);
    }
    return names[number % N_NAME_FORMS];
  };
  return Built{MultiPatternMatcher(list.row_count() * N_NAME_FORMS, name)};
}

}  // namespace bramblet::journal_list

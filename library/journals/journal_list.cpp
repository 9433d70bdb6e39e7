#include "journals/journal_list.hpp"

#include <algorithm>
#include <limits>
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
  if (!fs::exists(path, ec))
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
  std::string_view rest = bytes;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark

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

  const std::size_t width = list.width();
  const auto rows = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
  list.cells.reserve(rows * width);
  list.lines.reserve(rows);
  for (std::uint32_t line = 2; !rest.empty(); ++line) {
    std::size_t count = 0;
    for_each_cell(next_line(rest), [&](std::string_view cell) {
      if (++count > width)
        fail(describe(path, line) + ": more cells than the " + std::to_string(width) +
             " columns of the header");
      if (is_missing(cell))
        list.cells.emplace_back();
      else
        list.cells.push_back({static_cast<std::uint32_t>(cell.data() - bytes.data()),
                              static_cast<std::uint32_t>(cell.size())});
    });
    list.cells.resize(list.cells.size() + (width - count));
    list.lines.push_back(line);
  }
  return list;
}

ListFile& fill_missing(ListFile& list) {
  const std::size_t width = list.width();
  std::size_t kept = 0;
  for (std::size_t row = 0; row < list.row_count(); ++row) {
    auto* cells = list.cells.data() + row * width;
    ListFile::Cell left;
    bool any = false;
    for (std::size_t column = 0; column < width; ++column) {
      if (cells[column].size == 0)
        cells[column] = left;
      else
        left = cells[column], any = true;
    }
    if (!any) continue;
    if (kept != row) {
      std::copy(cells, cells + width, list.cells.data() + kept * width);
      list.lines[kept] = list.lines[row];
    }
    ++kept;
  }
  list.cells.resize(kept * width);
  list.lines.resize(kept);
  return list;
}

Built make_matcher(const ListFile& list) {
  Built built;
  std::size_t bytes = 0;  // enough for the names unless the file holds invalid UTF-8
  for (std::size_t row = 0; row < list.row_count(); ++row)
    bytes += list.cell(row, list.name_columns[0]).size() +
             4 * list.cell(row, list.name_columns[1]).size() +
             list.cell(row, list.name_columns[2]).size();
  built.table.reserve(list.row_count(), bytes);

  std::string full, written_with_periods, with_periods, abbrev, no_space;  // reused for every row
  for (std::size_t row = 0; row < list.row_count(); ++row) {
    for (std::size_t column = 0; column < list.width(); ++column)
      if (list.cell(row, column).empty())
        fail(describe(list.path, list.lines[row]) + ": the cell in column \"" +
             to_utf8(list.header[column]) + "\" is missing" +
             (column == 0 ? " and nothing stands to its left to fill it" : ""));
    for (auto* name : {&full, &written_with_periods, &with_periods, &abbrev, &no_space})
      name->clear();
    append_normalized(list.cell(row, list.name_columns[0]), full);
    append_normalized(list.cell(row, list.name_columns[1]), written_with_periods);
    append_spaced_periods(written_with_periods, with_periods);
    append_normalized(list.cell(row, list.name_columns[2]), abbrev);
    append_unspaced_periods(with_periods, no_space);
    built.table.push_back_utf8({full, with_periods, abbrev, no_space});
  }

  // A form equal to an earlier form of its row adds nothing: the earlier one
  // has the smaller number and wins anyway.
  const JournalTable& table = built.table;
  built.matcher = MultiPatternMatcher(table.size() * N_NAME_FORMS, [&](std::size_t number) {
    const auto text = table.name_utf8(number);
    for (std::size_t earlier = number - number % N_NAME_FORMS; earlier < number; ++earlier)
      if (table.name_utf8(earlier) == text) return std::string_view{};
    return text;
  });
  return built;
}

}  // namespace bramblet::journal_list

/*
 * Estimates the number of items by reading the input once, before any parsing. The run kind and
 * the HTML option choose between counting opening tags in the whole document and counting lines
 * that are not blank. Failure to open or read the file ends as an absent count, not as an error.
 */
#include "runs/expected_items.hpp"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace bramblet {
namespace {

// An empty line is blank, and so is one holding only the «\r» that a binary read leaves.
bool blank(std::string_view line) {
  for (const char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

std::size_t count_lines_with_text(std::istream& input) {
  std::size_t count = 0;
  for (std::string line; std::getline(input, line);)
    if (!blank(line)) ++count;
  return count;
}

// Opening tags "<name" followed by white space, ">" or "/", any letter case.
std::size_t count_tags(std::string_view document, std::string_view name) {
  // The name must be given in lower case, as only the document's letters are lowered.
  std::size_t count = 0;
  for (std::size_t at = document.find('<'); at != std::string_view::npos;
       at = document.find('<', at + 1)) {
    const std::string_view rest = document.substr(at + 1);
    // The name and one character after it must fit; later tails are shorter still, so the search
    // can end.
    if (rest.size() <= name.size()) break;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(rest[i])) == name[i];
    // The next character keeps longer names out: «<link>» has «n» after «li» and is not counted,
    // while «<LI class» is.
    const char after = rest[name.size()];
    if (same && (after == '>' || after == '/' || std::isspace(static_cast<unsigned char>(after))))
      ++count;
  }
  return count;
}

std::optional<std::size_t> count_in(RunKind kind, const OptionsDict& options,
                                    const std::filesystem::path& input) {
  std::ifstream file(input, std::ios::binary);
  if (!file.is_open()) return std::nullopt;
  if (kind == RunKind::Format && options.flag(Options::HtmlFormat)) {
    const std::string document{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    const std::size_t items = count_tags(document, "li");
    return items > 0 ? items : count_tags(document, "p");
  }
  const std::size_t lines = count_lines_with_text(file);
  // Reaching the end of the file is normal; only a read error discards the count.
  if (file.bad()) return std::nullopt;
  return lines;
}

}  // namespace

std::optional<std::size_t> count_expected_items(RunKind kind, const OptionsDict& options,
                                                const std::filesystem::path& input) {
  try {
    return count_in(kind, options, input);
  } catch (const std::exception&) {
    // The run itself reports a file that cannot be read.
    return std::nullopt;
  }
}

}  // namespace bramblet

/*
 * Counts the items of a finished result by scanning its text, then turns the counts into one
 * sentence. count_result picks a line scan for plain text or a tag scan for HTML, and run_summary
 * formats the counts it is handed. The HTML scan searches for opening tags and does not parse, so
 * nesting and closing tags play no part.
 */
#include "runs/run_summary.hpp"

#include <cctype>

namespace bramblet {
namespace {

constexpr std::string_view kPlainMarker = "* ";

// A final newline ends the last line and opens no further one: "a\n* b\n" gives 2 items, 1 not
// recognised. An empty line in between counts as an item.
ResultCounts count_lines(std::string_view result) {
  ResultCounts counts;
  while (!result.empty()) {
    const std::size_t end = result.find('\n');
    const std::string_view line = result.substr(0, end);
    ++counts.items;
    if (line.starts_with(kPlainMarker)) ++counts.not_recognised;
    if (end == std::string_view::npos) break;
    result.remove_prefix(end + 1);
  }
  return counts;
}

bool opens_tag(std::string_view text, std::size_t at, std::string_view name) {
  // Leaves room for "<", the name and one character after it, so the reads below stay in range.
  if (text.size() < at + 1 + name.size() + 1) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + 1 + i])) != name[i]) return false;
  }
  const char after = text[at + 1 + name.size()];
  // The name must end here: "<li>" and "<li class" match "li", "<link>" does not.
  return after == '>' || std::isspace(static_cast<unsigned char>(after));
}

// Items opened by <name ...>, and those whose content starts with the marker.
ResultCounts count_elements(std::string_view html, std::string_view name) {
  ResultCounts counts;
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    if (!opens_tag(html, at, name)) continue;
    ++counts.items;
    std::size_t content = html.find('>', at);
    // A tag that is never closed still counts as an item, but nothing can follow it.
    if (content == std::string_view::npos) break;
    ++content;
    while (content < html.size() && std::isspace(static_cast<unsigned char>(html[content])))
      ++content;
    if (content < html.size() && html[content] == '*') ++counts.not_recognised;
  }
  return counts;
}

std::string counted(std::size_t number, std::string_view one, std::string_view many) {
  return with_thousands_separators(number) + " " + std::string(number == 1 ? one : many);
}

}  // namespace

ResultCounts count_result(std::string_view result, bool html) {
  if (!html) return count_lines(result);
  const ResultCounts items = count_elements(result, "li");
  return items.items > 0 ? items : count_elements(result, "p");
}

std::string with_thousands_separators(std::size_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so positions still to come do not shift: 1234567 gets a comma at 4, then
  // at 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string run_summary(RunKind kind, const ResultCounts& counts, bool html,
                        std::optional<std::size_t> dois_added) {
  // Unsigned, so not_recognised must not exceed items; count_result keeps to that.
  const std::size_t recognised = counts.items - counts.not_recognised;
  std::string text =
      html ? counted(counts.items, "entry", "entries") : counted(counts.items, "line", "lines");
  text += ": " + with_thousands_separators(recognised);
  text += kind == RunKind::Step1 ? " split into parts" : " rewritten";
  text += ", " + with_thousands_separators(counts.not_recognised) + " not recognised";
  if (kind != RunKind::Step1)
    text += ", " + counted(dois_added.value_or(0), "DOI", "DOIs") + " added";
  return text;
}

}  // namespace bramblet

// The two drivers of the two-step mode.
#include "references/two_step.hpp"

#include <string>
#include <variant>

#include "references/formatter.hpp"
#include "references/output_lines.hpp"
#include "references/plain_list.hpp"
#include "text/line_reader.hpp"
#include "text/text_utils.hpp"

namespace bramblet {
namespace {

std::string step_order_message(std::size_t line_number) {
  const std::string what = "is not in the bracketed form that step 1 writes";
  if (line_number == 0) return "the line " + what;
  return "line " + std::to_string(line_number) + " " + what;
}

}  // namespace

StepOrderViolated::StepOrderViolated(std::size_t line_number)
    : std::runtime_error(step_order_message(line_number)), line_number_(line_number) {}

void txt_first_step(std::istream& input, OutputTarget output, const OptionsDict&,
                    const JournalFinder* matcher, RunControl* control) {
  ReferenceReader reader = txt_to_references(input, matcher);
  // The control is asked before an item is read and told after its line is written, so a stop
  // falls between items. The output is finished after a stop as well as at the end of the input.
  while (may_go_on(control)) {
    auto item = reader.next();
    if (!item) break;
    if (auto* reference = std::get_if<Reference>(&*item))
      write_line(output, serialize(*reference));
    else
      write_unrecognised_line(output, std::get<UnrecognisedLine>(*item).text);
    item_done(control);
  }
  finish_output(output);
}

void txt_first_step(std::istream& input, const std::filesystem::path& output_dir,
                    const OptionsDict& options, const JournalFinder* matcher, RunControl* control) {
  // The stream is a local of this overload and has to live until the inner call has finished the
  // output.
  std::ofstream file = create_output_file(output_dir);
  txt_first_step(input, OutputTarget{file}, options, matcher, control);
}

std::optional<StepOneItem> StepOneReader::next() {
  constexpr char32_t kMarker = U'*';
  if (!lines_.next(line_)) return std::nullopt;
  // Trimmed before the tests below, so that white space at the end cannot hide an opening brace.
  // The number is raised here for marked lines and forms alike.
  StepOneItem item{std::u32string(trim_end(line_)), ++line_number_, false};
  if (!item.text.empty() && item.text.front() == kMarker) {
    item.marked = true;
    return item;
  }
  // A form that ends with an opening brace goes on after the line break
  // of an attached DOI.
  if (ends_with_open_bracket(item.text) && lines_.next(continuation_)) {
    ++line_number_;
    // The break belongs to the text of the attached DOI, so it is put back between the two trimmed
    // lines.
    item.text.push_back(U'\n');
    item.text.append(trim_end(continuation_));
  }
  return item;
}

std::u32string second_step_line(const StepOneItem& item, const OptionsDict& options,
                                const JournalFinder* matcher, DoiLookup* doi) {
  // A marked line is returned with its marker and is not parsed, since it holds no bracketed form.
  if (item.marked) return item.text;
  const Reference reference = deserialize(item.text, kFormBrackets, matcher, item.line);
  return format_reference(reference, options, nullptr, doi);
}

// A malformed form throws out of the loop: the lines before it have been handed to the output, and
// the final finish is not reached.
void txt_second_step(std::istream& input, OutputTarget output, const OptionsDict& options,
                     const JournalFinder* matcher, DoiLookup* doi, RunControl* control) {
  StepOneReader items(input);
  while (may_go_on(control)) {
    const std::optional<StepOneItem> item = items.next();
    if (!item) break;
    write_line(output, second_step_line(*item, options, matcher, doi));
    item_done(control);
  }
  finish_output(output);
}

void txt_second_step(std::istream& input, const std::filesystem::path& output_dir,
                     const OptionsDict& options, const JournalFinder* matcher, DoiLookup* doi,
                     RunControl* control) {
  std::ofstream file = create_output_file(output_dir);
  txt_second_step(input, OutputTarget{file}, options, matcher, doi, control);
}

}  // namespace bramblet

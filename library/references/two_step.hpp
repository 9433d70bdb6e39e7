// The two-step mode. Step 1 writes every reference of a plain-text list in
// its bracketed form: the line with each recognised part wrapped in braces,
// then one presence flag per field ("1" or "0") and the year-position letter
// ("m" medial, "t" terminal), for instance
//   {1. }{Smith J, Jones K.} {(2001)} {A study of frogs. Zootaxa 12:}{ 100-105.}1111000010m
// Step 2 reads such a file back, re-reading every part from the text between
// its braces, and formats the references.
//
// Two kinds of reference need care:
// - A DOI attached from the following line starts with a line break, so its
//   form takes two lines: the first ends with the "{" that opens the DOI, the
//   second holds the DOI, its "}", the flags and the letter. Step 2 reads a
//   line that ends with "{" together with the line after it.
// - A brace of the reference's own text is written "\{" or "\}", so that it
//   is not read back as a part boundary; a backslash that a brace or another
//   backslash follows is written "\\". Text without braces or such
//   backslashes is written as it is.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ports/journal_finder.hpp"
#include "references/drivers.hpp"
#include "references/reference.hpp"
#include "text/line_reader.hpp"

namespace bramblet {

// The bracket pair of the form: opening, closing.
inline constexpr std::u32string_view kFormBrackets = U"{}";

// The fields in the order of their presence flags.
enum class FormField {
  Numbering,
  Authors,
  Year,
  Article,
  JournalSeparator,
  Journal,
  VolumeSeparator,
  Volume,
  PageRange,
  Doi
};
using FormFieldOrder = std::array<FormField, REFERENCE_FIELD_COUNT>;

// The year stands third when it is medial and ninth when it is terminal.
const FormFieldOrder& form_field_order(YearPosition position);

// The bracketed form, without a line end. Throws PartsOrderError for a
// record whose spans are out of order.
std::u32string serialize(const Reference& reference, std::u32string_view brackets = kFormBrackets);

// Whether a line of the step-1 file ends with the opening bracket of a part
// rather than with a brace of the text: the first of the two lines of a form
// with an attached DOI.
bool ends_with_open_bracket(std::u32string_view line, std::u32string_view brackets = kFormBrackets);

struct Slice {
  std::u32string text;  // the text without the two brackets
  Span span;            // what stood between them, in positions of `text`
};

// Removes the first opening bracket and the first closing bracket after it.
// Nothing when either is missing or another opening bracket stands between
// them. Knows no escapes: a text without braces of its own.
std::optional<Slice> extract_slice(std::u32string_view text,
                                   std::u32string_view brackets = kFormBrackets);

// A form whose parts cannot be read back. deserialize turns it into
// StepOrderViolated with the line's number.
class MalformedForm : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One span per flag, in flag order; absent for a field that is absent.
using FormSpans = std::array<std::optional<Span>, REFERENCE_FIELD_COUNT>;

// The record whose parts are read from the spans of the text. Authors, year
// and article must be present. Throws MalformedForm.
Reference from_slices(const FormSpans& spans, std::u32string text, const JournalFinder* matcher,
                      YearPosition position);

// The record a bracketed line stands for. The line has no line end; a form
// with an attached DOI holds its line break. Throws StepOrderViolated naming
// `line_number` (0 when unknown) for anything step 1 would not have written.
Reference deserialize(std::u32string_view line, std::u32string_view brackets,
                      const JournalFinder* matcher, std::size_t line_number = 0);

// One item of a step-1 file as step 2 reads it: a marked line (an
// unrecognised line of step 1, passed through), or a form together with the
// line of its attached DOI. Line ends are trimmed.
struct StepOneItem {
  std::u32string text;
  std::size_t line = 0;  // the number of its first line, from 1
  bool marked = false;
};

// The items of a step-1 file in order, read as they are asked for.
class StepOneReader {
 public:
  explicit StepOneReader(std::istream& input) : lines_(input) {}
  // Nothing at the end of the input. Throws InputReadError.
  std::optional<StepOneItem> next();

 private:
  LineReader lines_;
  std::u32string line_, continuation_;
  std::size_t line_number_ = 0;
};

// The line step 2 writes for an item. Throws StepOrderViolated.
std::u32string second_step_line(const StepOneItem& item, const OptionsDict& options,
                                const JournalFinder* matcher, DoiLookup* doi);

}  // namespace bramblet

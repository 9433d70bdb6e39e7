/*
 * Turns the argument list into an Arguments value, or throws UsageError at the first thing that
 * cannot be accepted. A cursor hands out the arguments from left to right; the loop splits each
 * option into a name and a possible inline value, and the cursor supplies the next argument when a
 * value is needed and none was inline. Plain arguments are only collected in the loop. They are
 * judged after it, because the options that just print something need no INPUT.
 */
#include "arguments.hpp"

#include <charconv>
#include <string_view>

namespace bramblet::cli {
namespace {

// "--name=value" gives the value; "--name value" takes the next argument.
class ArgumentCursor {
 public:
  // Keeps a reference, and take() returns views into the same strings, so the vector must outlive
  // the cursor and those views.
  explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return at_ >= args_.size(); }
  // Call only while done() is false; there is no bounds check here.
  std::string_view take() { return args_[at_++]; }
  // An inline value counts even when empty, so "--output=" yields an empty string and leaves the
  // next argument alone. Otherwise the next argument is taken whatever it looks like: "--output
  // --html" names a file "--html".
  std::string value_of(std::string_view option, std::optional<std::string_view> inline_value) {
    if (inline_value) return std::string(*inline_value);
    if (done()) throw UsageError("option " + std::string(option) + " needs a value");
    return std::string(take());
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t at_ = 0;
};

// from_chars accepts neither a plus sign nor leading spaces, and stops at the first character that
// is no digit. The comparison of `end` with the end of the text therefore rejects "4x", the error
// code rejects "abc" and numbers too large for the type, and the limit rejects 1025. "0" passes.
std::size_t job_count(std::string_view text) {
  std::size_t jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs > 1024)
    throw UsageError("--jobs: " + std::string(text) + " is not a number of threads (0 to 1024)");
  return jobs;
}

// Format is the initial value and stands for "none chosen yet", so the first choice is always
// accepted. Repeating the same option passes; a different one throws.
void set_kind(Arguments& parsed, RunKind kind) {
  if (parsed.kind != RunKind::Format && parsed.kind != kind)
    throw UsageError("--step1, --step2 and --parts exclude each other");
  parsed.kind = kind;
}

}  // namespace

Arguments parse_arguments(const std::vector<std::string>& args) {
  Arguments parsed;
  std::vector<std::string> inputs;
  ArgumentCursor cursor(args);
  bool options_ended = false;
  while (!cursor.done()) {
    std::string_view arg = cursor.take();
    // A lone "-" is an INPUT although it starts with a dash, and after "--" everything is, so a
    // file named "-x" can still be given.
    if (options_ended || arg == kStandardStream || !arg.starts_with('-')) {
      inputs.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::optional<std::string_view> inline_value;
    std::string_view name = arg;
    if (arg.starts_with("--")) {
      // Splits at the first '=' only, so "--set=NAME=VALUE" gives the name "--set" and the value
      // "NAME=VALUE".
      if (auto eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inline_value = arg.substr(eq + 1);
      }
    } else if (arg.starts_with("-o") && arg.size() > 2) {  // "-oPATH"
      name = arg.substr(0, 2);
      inline_value = arg.substr(2);
    }
    const bool takes_value = name == "-o" || name == "--output" || name == "--set" ||
                             name == "--journals" || name == "--crossref-url" ||
                             name == "--email" || name == "--jobs";
    if (inline_value && !takes_value)
      throw UsageError("option " + std::string(name) + " takes no value");

    if (name == "-o" || name == "--output") {
      parsed.output = cursor.value_of(name, inline_value);
    } else if (name == "--set") {
      parsed.assignments.push_back(cursor.value_of(name, inline_value));
    } else if (name == "--journals") {
      parsed.journals = cursor.value_of(name, inline_value);
    } else if (name == "--crossref-url") {
      parsed.crossref_url = cursor.value_of(name, inline_value);
    } else if (name == "--email") {
      parsed.email = cursor.value_of(name, inline_value);
      // Only the presence of an '@' is checked, nothing more about the address.
      if (parsed.email->find('@') == std::string::npos)
        throw UsageError("--email: " + *parsed.email + " is no e-mail address");
    } else if (name == "--no-cache") {
      parsed.no_cache = true;
    } else if (name == "--jobs") {
      parsed.jobs = job_count(cursor.value_of(name, inline_value));
    } else if (name == "--html") {
      parsed.html = true;
    } else if (name == "--step1") {
      set_kind(parsed, RunKind::Step1);
    } else if (name == "--step2") {
      set_kind(parsed, RunKind::Step2);
    } else if (name == "--parts") {
      set_kind(parsed, RunKind::Parts);
    } else if (name == "--no-journals") {
      parsed.no_journals = true;
    } else if (name == "--list-options") {
      parsed.list_options = true;
    } else if (name == "-h" || name == "--help") {
      parsed.help = true;
    } else if (name == "--version") {
      parsed.version = true;
    } else {
      throw UsageError("unknown option " + std::string(arg));
    }
  }
  if (parsed.journals && parsed.no_journals)
    throw UsageError("--journals and --no-journals exclude each other");
  // Returns before the INPUT checks but after the loop, so "--help" works without an INPUT while
  // "--help --bogus" still throws.
  if (parsed.help || parsed.version || parsed.list_options) return parsed;
  if (inputs.empty()) throw UsageError("no INPUT given");
  if (inputs.size() > 1) throw UsageError("more than one INPUT given: " + inputs[1]);
  parsed.input = inputs.front();
  return parsed;
}

}  // namespace bramblet::cli

/*
 * Builds the messages that carry a name, a reason or a count by joining fixed wording with the
 * caller's values. Text passed in goes into the sentence unchanged, and numbers are written
 * without thousands separators.
 */
#include "runs/user_texts.hpp"

namespace bramblet::user_texts {

std::string missing_email_warning(std::string_view where_to_give_it) {
  return "CrossRef API asks polite users to provide their email.\n\n" +
         std::string(where_to_give_it);
}

// The full stop is added here, so the argument comes without one.
std::string step_order_message(std::string_view what_went_wrong) {
  return std::string(what_went_wrong) + ".\nPerhaps you didn't run step 1 before step 2";
}

std::string lookup_summary(std::size_t references, const LookupCounts& counts) {
  return std::to_string(references) + " references, " + std::to_string(counts.added) +
         " DOIs added, " + std::to_string(counts.not_found) + " not found, " +
         std::to_string(counts.failed) + " lookups failed";
}

std::string lookup_failure_question(std::string_view reason) {
  return "DOI lookup failed: " + std::string(reason) + ".";
}

std::string lookup_failure_report(const LookupCounts& counts) {
  // One failure reads "1 DOI lookup failed", two read "2 DOI lookups failed"; a missing
  // first_failure becomes "unknown reason".
  std::string report = std::to_string(counts.failed) + " DOI lookup" +
                       (counts.failed == 1 ? "" : "s") +
                       " failed: " + counts.first_failure.value_or("unknown reason");
  // With nothing skipped the report ends after the reason; with 4 skipped it goes on "; the 4
  // later lookups were not made".
  if (counts.skipped > 0)
    report += "; the " + std::to_string(counts.skipped) +
              " later lookups were not made and those references were written without DOIs";
  return report;
}

std::string not_a_text_file(std::string_view name) {
  return std::string(name) +
         " is not a text file. Save your reference list as plain text (.txt) or as a web page "
         "(.html) and open that.";
}

std::string not_an_html_list(std::string_view name) {
  return std::string(name) +
         " holds no HTML list or paragraphs. Turn \"HTML format\" off to read it as plain text.";
}

}  // namespace bramblet::user_texts

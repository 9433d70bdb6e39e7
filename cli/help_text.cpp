/*
 * Prints the three texts that run() shows instead of processing a list: the usage, the version and
 * the table of options. Each function only writes to the stream it is given. The caller,
 * print_information(), clears errno first, then flushes and tests the stream, so a full disk or
 * closed pipe becomes exit status 1. The usage text is fixed, while the version and the options
 * are taken from build_config and kOptions when printed.
 */
#include "help_text.hpp"

#include "options/option_names.hpp"
#include "support/build_config.hpp"

namespace bramblet::cli {

// Keeps the void(std::ostream&) shape that print_information() takes as a function pointer.
// Nothing here is computed, so facts settled elsewhere are repeated by hand and must be changed in
// both places: the exit statuses of run.hpp, 130 and 143 from exit_status_after() (128 + 2 and 128
// + 15), the option names used in the examples, the default of one job and the 30 days that
// answers are kept.
void print_usage(std::ostream& out) {
  // A raw string goes out exactly as typed: a backslash or a quote needs no escape, but a closing
  // parenthesis directly followed by a double quote would end the text early. It starts right
  // after the opening parenthesis so that no empty line comes first, and the line break before the
  // closing one ends the last line. Descriptions start after 24 characters, counted in spaces, not
  // tabs; a name too long for that, such as Journal_abbreviations.csv with its indent (27), has
  // its description on the next line.
  out << R"(Usage: bramblet-cli [options] INPUT

Rewrites the reference list INPUT (a file, or - for standard input) in the
chosen citation style and writes the result to standard output, one line as
soon as it is ready.

Options:
  -o, --output PATH     write the result to PATH instead of standard output;
                        each line goes to a hidden file beside PATH as soon as
                        it is made, which takes PATH's place when the run ends,
                        fails or is interrupted
  --html                the input is an HTML list (turns HtmlFormat on)
  --step1               write each reference in the bracketed form, which
                        shows how the line was split
  --step2               read a --step1 result back and format it
  --parts               list how each line was read instead of formatting
                        it: one JSON object per line (see below)
  --set NAME=VALUE      set an option; repeatable. VALUE is true or false for
                        a switch, or one of the option's values
                        (--set YearFormat=Period --set InitialsBefore=true)
  --journals PATH       the journal abbreviation list to load
  --no-journals         load no journal list
  --crossref-url URL    base address of the Crossref REST API
  --email ADDRESS       the contact address Crossref asks polite clients to
                        send (default: the environment variable
                        BRAMBLET_EMAIL, else the file beside the program)
  --no-cache            ask Crossref again what it answered before; answers
                        are otherwise kept for 30 days in
                        $XDG_CACHE_HOME/bramblet (~/.cache/bramblet)
  --jobs N              run a plain-text list, in one step or either of
                        the two, on N threads (0: one per core; default
                        1); the result is the same
  --list-options        list every option with its values and default
  -h, --help            show this help
  --version             show the program's version

Without --journals or --no-journals the list that ships with the program is
loaded when ProcessJournalName is on.

--parts writes, for every item in input order, {"line":N,"text":"..."} with
"reference":null for a line that is not a reference, or with "style" and
"reference":{"numbering","authors","year","article","journal","volume",
"pages","doi"} where each part found has its "span" [start, end) in code
points of "text"; authors carry "names" (surname, initials, span, "suffix"
for «Jr.», «III» and the like, and "organisation" for a body named as the
author or one word alone before the year, written as it stands) and
"et_al", the year its
"value" (and its "date" when a month, a day or a second year goes with it,
or when the work has no date), the journal its "full" name and
"abbreviation", the volume its "value" and "issue", the pages "first" and
"last". A DOI-only line attached to the reference adds
"attached_doi":{"line":N,"text":"..."}.

While DOIs are looked up, a progress line is shown on standard error when
it is a terminal, and a summary follows the run. A lookup that fails does
not end the run: the remaining references are formatted without lookups,
and the exit status is 1. Answers are kept for 30 days in
$XDG_CACHE_HOME/bramblet (~/.cache/bramblet) unless --no-cache.

Ctrl+C (SIGINT) or SIGTERM stops the run between two references; the lines
written so far are kept, and standard error says how far the run got.

Exit status:
  0                     success
  1                     processing failed, or a DOI lookup failed (what was
                        written stays written)
  2                     wrong usage or an input that cannot be opened
  130, 143              interrupted by SIGINT, by SIGTERM

Files:
  Journal_abbreviations.csv
                        the journal list that ships with the program: full
                        names and abbreviations, tab-separated
  config.json           the fuzzy-match threshold of DOI lookups
  crossref_etiquette_email.txt
                        the contact e-mail sent to Crossref with each lookup,
                        unless --email or BRAMBLET_EMAIL gives one
  All three lie in the resources folder, found from the program's own
  folder: ../share/bramblet/resources once installed, never the working
  directory.

Examples:
  bramblet-cli refs.txt -o formatted.txt
                        format refs.txt with the default options
  bramblet-cli --set YearFormat=Period --set InitialsBefore=true refs.txt
                        the year followed by a period, initials before names
  bramblet-cli --html list.html -o list-formatted.html
                        format an HTML list, keeping its markup
  bramblet-cli --step1 refs.txt > split.txt
                        show how each line was read; edit split.txt if need
                        be, then format it with --step2 split.txt
)";
}

// Writes one line, the program's name, a space and the version. When --help is given as well,
// run() tests that first and this is not reached.
void print_version(std::ostream& out) {
  out << "bramblet-cli " << build_config::kProjectVersion << '\n';
}

// One entry per option, in the order of kOptions, so an option added there is listed without a
// change here. describe_option() supplies the text and this loop the line end after it.
void print_options(std::ostream& out) {
  for (Options option : kOptions) out << describe_option(option) << '\n';
}

}  // namespace bramblet::cli

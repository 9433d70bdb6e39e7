#include "runs/parallel_blocks.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "references/formatter.hpp"
#include "references/output_lines.hpp"
#include "references/plain_list.hpp"
#include "runs/concurrent_lookup.hpp"
#include "support/diagnostics.hpp"
#include "text/line_reader.hpp"

namespace bramblet {
namespace {

using Block = std::vector<std::u32string>;

// What decides the fate of the reference the blocks before left pending: the
// first non-blank line of this block. A DOI-only line is attached to it; any
// other line settles it without a DOI.
struct NoOpening {};
struct OpeningDoiLine {
  std::u32string text;
};
struct OpeningOtherLine {};
using Opening = std::variant<NoOpening, OpeningDoiLine, OpeningOtherLine>;

// A block read and formatted as far as it can be without its neighbours.
struct FormattedBlock {
  Opening opening;
  // Everything settled from the opening on, a DOI-only opening excepted.
  std::string body;
  std::size_t body_items = 0;
  // The parser's diagnostics of the block, in line order.
  std::string diagnostics;
  // The last reference, waiting for a DOI-only line of a later block.
  std::optional<Reference> tail;
  // A failure part-way: `body` holds what was written before it.
  std::exception_ptr failure;
};

class BlockWriter {
 public:
  explicit BlockWriter(std::string& into) : into_(into) {}
  ~BlockWriter() { into_ = std::move(stream_).str(); }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  OutputTarget& target() { return target_; }

 private:
  std::string& into_;
  std::ostringstream stream_;
  OutputTarget target_{stream_, false};
};

// The state machine of ReferenceReader, run over one block.
FormattedBlock format_block(const Block& lines, const OptionsDict& options,
                            const JournalFinder* matcher, DoiLookup* doi) {
  FormattedBlock result;
  std::ostringstream diagnostics;
  const ThreadDiagnostics collected(diagnostics);
  BlockWriter body(result.body);
  bool opened = false;
  try {
    for (const std::u32string& raw : lines) {
      std::u32string prepared = prepare_line(raw);
      if (prepared.empty()) continue;
      ParsedLine parsed = parse_line(prepared, matcher);
      if (!opened) {
        opened = true;
        if (auto* doi_line = std::get_if<DoiLine>(&parsed)) {
          result.opening = OpeningDoiLine{std::move(doi_line->text)};
          continue;
        }
        result.opening = OpeningOtherLine{};
      }
      if (auto* doi_line = std::get_if<DoiLine>(&parsed); doi_line && result.tail) {
        std::u32string appended = U"\n";
        appended += doi_line->text;
        const Reference with_doi = result.tail->append_doi(appended);
        result.tail.reset();
        write_line(body.target(), format_reference(with_doi, options, nullptr, doi));
        ++result.body_items;
      } else if (auto* reference = std::get_if<Reference>(&parsed)) {
        std::optional<Reference> settled = std::exchange(result.tail, std::move(*reference));
        if (settled) {
          write_line(body.target(), format_reference(*settled, options, nullptr, doi));
          ++result.body_items;
        }
      } else {
        // Any other line settles the pending reference first.
        if (result.tail) {
          const Reference settled = std::move(*result.tail);
          result.tail.reset();
          write_line(body.target(), format_reference(settled, options, nullptr, doi));
          ++result.body_items;
        }
        write_unrecognised_line(body.target(), prepared);
        ++result.body_items;
      }
    }
  } catch (...) {
    result.failure = std::current_exception();
  }
  result.diagnostics = std::move(diagnostics).str();
  return result;
}

Block read_block(LineReader& reader, const BlockLimits& limits) {
  Block block;
  std::size_t code_points = 0;
  std::u32string line;
  while (block.size() < limits.lines && code_points < limits.code_points && reader.next(line)) {
    code_points += line.size() + 1;
    block.push_back(std::move(line));
    line = std::u32string();
  }
  return block;
}

// Writes the blocks in input order and carries the pending reference from one
// to the next.
class BlockStitcher {
 public:
  BlockStitcher(OutputTarget output, const OptionsDict& options, DoiLookup* doi,
                RunControl* control)
      : output_(output), options_(options), doi_(doi), control_(control) {}

  void write(FormattedBlock block) {
    if (!block.diagnostics.empty()) diagnostic_stream() << block.diagnostics;
    if (auto* doi_line = std::get_if<OpeningDoiLine>(&block.opening)) {
      if (carried_) {
        std::u32string appended = U"\n";
        appended += doi_line->text;
        const Reference with_doi = carried_->append_doi(appended);
        carried_.reset();
        write_reference(with_doi);
      } else {
        write_unrecognised_line(output_, doi_line->text);
        item_done(control_);
      }
    } else if (std::holds_alternative<OpeningOtherLine>(block.opening) && carried_) {
      const Reference settled = std::move(*carried_);
      carried_.reset();
      write_reference(settled);
    }
    write_bytes(block.body, block.body_items);
    if (block.failure) std::rethrow_exception(block.failure);
    if (!std::holds_alternative<NoOpening>(block.opening)) carried_ = std::move(block.tail);
  }

  void finish() {
    if (carried_) write_reference(*carried_);
    carried_.reset();
  }

 private:
  void write_reference(const Reference& reference) {
    write_line(output_, format_reference(reference, options_, nullptr, doi_));
    item_done(control_);
  }

  void write_bytes(const std::string& bytes, std::size_t items) {
    if (bytes.empty()) return;
    output_.stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (output_.flush_each_line) output_.stream.flush();
    if (!output_.stream) throw OutputError("cannot write the result");
    for (std::size_t i = 0; i < items; ++i) item_done(control_);
  }

  OutputTarget output_;
  const OptionsDict& options_;
  DoiLookup* doi_;
  RunControl* control_;
  std::optional<Reference> carried_;
};

}  // namespace

std::size_t thread_count(std::size_t requested) {
  if (requested != 0) return requested;
  return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

void process_reference_file_in_blocks(std::istream& input, OutputTarget output,
                                      const OptionsDict& options, const JournalFinder* matcher,
                                      DoiLookup* doi, std::size_t threads, RunControl* control,
                                      BlockLimits limits) {
  threads = std::max<std::size_t>(threads, 1);
  std::optional<ConcurrentLookup> shared_doi;
  if (doi != nullptr) shared_doi.emplace(*doi, threads);
  DoiLookup* lookup = shared_doi ? &*shared_doi : nullptr;

  LineReader reader(input);
  BlockStitcher stitcher(output, options, lookup, control);
  std::deque<std::future<FormattedBlock>> in_flight;
  const auto write_oldest = [&] {
    FormattedBlock block = in_flight.front().get();
    in_flight.pop_front();
    stitcher.write(std::move(block));
  };

  bool stopped = false;
  std::exception_ptr read_failure;
  while (true) {
    // At most `threads` blocks exist at once, the one being read included.
    if (in_flight.size() == threads) write_oldest();
    if (!may_go_on(control)) {
      stopped = true;
      break;
    }
    Block block;
    try {
      block = read_block(reader, limits);
    } catch (...) {
      // The lines read before the failure are written, as on one thread.
      read_failure = std::current_exception();
      break;
    }
    if (block.empty()) break;
    in_flight.push_back(
        std::async(std::launch::async, [block = std::move(block), &options, matcher, lookup] {
          return format_block(block, options, matcher, lookup);
        }));
  }
  if (stopped) {
    finish_output(output);
    return;  // the blocks in flight end unwritten
  }
  while (!in_flight.empty()) write_oldest();
  if (read_failure) std::rethrow_exception(read_failure);
  stitcher.finish();
  finish_output(output);
}

}  // namespace bramblet

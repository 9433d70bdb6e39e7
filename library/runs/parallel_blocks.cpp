#include "runs/parallel_blocks.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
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
#include "references/two_step.hpp"
#include "runs/concurrent_lookup.hpp"
#include "runs/worker_threads.hpp"
#include "support/diagnostics.hpp"
#include "text/line_reader.hpp"

namespace bramblet {
namespace {

using Block = std::vector<std::u32string>;

// The line a reference of the list is written as: formatted, or in the
// bracketed form of step 1.
using ReferenceLine = std::function<std::u32string(const Reference&)>;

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

// Runs `work` over a block, collecting the parser's diagnostics and any
// failure part-way in the result.
template <class Work>
FormattedBlock collect_block(Work&& work) {
  FormattedBlock result;
  std::ostringstream diagnostics;
  const ThreadDiagnostics collected(diagnostics);
  {
    BlockWriter body(result.body);
    try {
      work(result, body.target());
    } catch (...) {
      result.failure = std::current_exception();
    }
  }
  result.diagnostics = std::move(diagnostics).str();
  return result;
}

// The state machine of ReferenceReader, run over one block.
FormattedBlock format_list_block(const Block& lines, const JournalFinder* matcher,
                                 const ReferenceLine& line_of) {
  return collect_block([&](FormattedBlock& result, OutputTarget& body) {
    bool opened = false;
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
        write_line(body, line_of(with_doi));
        ++result.body_items;
      } else if (auto* reference = std::get_if<Reference>(&parsed)) {
        std::optional<Reference> settled = std::exchange(result.tail, std::move(*reference));
        if (settled) {
          write_line(body, line_of(*settled));
          ++result.body_items;
        }
      } else {
        // Any other line settles the pending reference first.
        if (result.tail) {
          const Reference settled = std::move(*result.tail);
          result.tail.reset();
          write_line(body, line_of(settled));
          ++result.body_items;
        }
        write_unrecognised_line(body, prepared);
        ++result.body_items;
      }
    }
  });
}

// Step 2 over one block of step-1 items: nothing is carried between blocks.
FormattedBlock format_step_two_block(const std::vector<StepOneItem>& items,
                                     const OptionsDict& options, const JournalFinder* matcher,
                                     DoiLookup* doi) {
  return collect_block([&](FormattedBlock& result, OutputTarget& body) {
    for (const StepOneItem& item : items) {
      write_line(body, second_step_line(item, options, matcher, doi));
      ++result.body_items;
    }
  });
}

// Step-1 items never straddle two blocks: a form and its DOI line stay together.
std::vector<StepOneItem> read_step_one_block(StepOneReader& reader, const BlockLimits& limits) {
  std::vector<StepOneItem> block;
  std::size_t code_points = 0;
  while (block.size() < limits.lines && code_points < limits.code_points) {
    std::optional<StepOneItem> item = reader.next();
    if (!item) break;
    code_points += item->text.size() + 1;
    block.push_back(std::move(*item));
  }
  return block;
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
  BlockStitcher(OutputTarget output, ReferenceLine line_of, RunControl* control)
      : output_(output), line_of_(std::move(line_of)), control_(control) {}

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
    write_line(output_, line_of_(reference));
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
  ReferenceLine line_of_;
  RunControl* control_;
  std::optional<Reference> carried_;
};

// Reads blocks on this thread, formats them on `threads` worker threads and
// hands them to the stitcher in input order. The next block is read while the
// workers format theirs, so that reading never leaves a worker idle: at most
// `threads` blocks are being formatted or waiting to be written, and one more
// is being read. `read` gives an empty block at the end.
template <class Read, class Format>
void write_in_order(OutputTarget output, std::size_t threads, RunControl* control,
                    BlockStitcher& stitcher, Read read, Format format) {
  using BlockOf = decltype(read());
  WorkerThreads workers(threads);
  std::deque<std::future<FormattedBlock>> in_flight;
  const auto write_oldest = [&] {
    FormattedBlock block = in_flight.front().get();
    in_flight.pop_front();
    stitcher.write(std::move(block));
  };

  bool stopped = false;
  std::exception_ptr read_failure;
  while (true) {
    if (!may_go_on(control)) {
      stopped = true;
      break;
    }
    BlockOf block;
    try {
      block = read();
    } catch (...) {
      // The lines read before the failure are written, as on one thread.
      read_failure = std::current_exception();
      break;
    }
    if (block.empty()) break;
    if (in_flight.size() == threads) write_oldest();
    in_flight.push_back(workers.run([block = std::move(block), &format] { return format(block); }));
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

// The threads' shared lookup, when there is one.
class SharedLookup {
 public:
  SharedLookup(DoiLookup* doi, std::size_t threads) {
    if (doi != nullptr) shared_.emplace(*doi, threads);
  }
  DoiLookup* get() { return shared_ ? &*shared_ : nullptr; }

 private:
  std::optional<ConcurrentLookup> shared_;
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
  SharedLookup shared(doi, threads);
  DoiLookup* lookup = shared.get();
  const ReferenceLine formatted = [&options, lookup](const Reference& reference) {
    return format_reference(reference, options, nullptr, lookup);
  };
  LineReader reader(input);
  BlockStitcher stitcher(output, formatted, control);
  write_in_order(
      output, threads, control, stitcher, [&] { return read_block(reader, limits); },
      [&](const Block& block) { return format_list_block(block, matcher, formatted); });
}

void txt_first_step_in_blocks(std::istream& input, OutputTarget output,
                              const JournalFinder* matcher, std::size_t threads,
                              RunControl* control, BlockLimits limits) {
  threads = std::max<std::size_t>(threads, 1);
  const ReferenceLine bracketed = [](const Reference& reference) { return serialize(reference); };
  LineReader reader(input);
  BlockStitcher stitcher(output, bracketed, control);
  write_in_order(
      output, threads, control, stitcher, [&] { return read_block(reader, limits); },
      [&](const Block& block) { return format_list_block(block, matcher, bracketed); });
}

void txt_second_step_in_blocks(std::istream& input, OutputTarget output, const OptionsDict& options,
                               const JournalFinder* matcher, DoiLookup* doi, std::size_t threads,
                               RunControl* control, BlockLimits limits) {
  threads = std::max<std::size_t>(threads, 1);
  SharedLookup shared(doi, threads);
  DoiLookup* lookup = shared.get();
  StepOneReader reader(input);
  // Step 2 carries nothing from block to block.
  BlockStitcher stitcher(output, {}, control);
  write_in_order(
      output, threads, control, stitcher, [&] { return read_step_one_block(reader, limits); },
      [&](const std::vector<StepOneItem>& block) {
        return format_step_two_block(block, options, matcher, lookup);
      });
}

}  // namespace bramblet

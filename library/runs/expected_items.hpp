// How many items a run is expected to write, from one cheap pass over its
// input, so that progress can say "12 of 200". An estimate: a DOI on a line
// of its own joins the reference before it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "options/options_dict.hpp"
#include "runs/run_kind.hpp"

namespace bramblet {

// Lines that hold more than white space; for an HTML list its list items, or
// its paragraphs when it has none. Nothing when the file cannot be read.
std::optional<std::size_t> count_expected_items(RunKind kind, const OptionsDict& options,
                                                const std::filesystem::path& input);

}  // namespace bramblet

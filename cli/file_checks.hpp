// Checks of the named files that come before anything is opened.
#pragma once

#include "arguments.hpp"

namespace bramblet::cli {

// Throws UsageError when the named input is no regular file (a FIFO or a
// device would be read without end or block the run), or when the output file
// is one of the files read: the input list or the journal list, under any
// name (a symbolic or hard link included). Missing files pass; opening them
// reports that.
void refuse_unsafe_files(const Arguments& args);

}  // namespace bramblet::cli

// Ctrl+C (SIGINT) and SIGTERM during a run: the run stops between two
// references, keeps what it wrote and exits with 128 + the signal's number.
// A second signal ends the program at once, as it would without handling.
#pragma once

namespace bramblet::cli {

// Installs the handlers for the rest of the process.
void catch_interruptions();

// The signal received since, or 0.
int interrupting_signal();

// The exit status after the signal: 130 for SIGINT, 143 for SIGTERM.
int exit_status_after(int signal_number);

}  // namespace bramblet::cli

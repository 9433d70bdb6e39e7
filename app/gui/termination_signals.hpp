// Ends the event loop on SIGTERM, SIGINT or SIGHUP (a session logging out, a
// Ctrl+C in the terminal), so that the program closes as if its window were
// closed and removes its preview folder instead of leaving it behind.
//
// The event loop only sees the signal once the running command is over. A
// second signal before that ends the program at once: the handler itself
// empties and removes the preview folder and exits with 128 + the signal.
#pragma once

#include <filesystem>
#include <functional>

namespace bramblet {

// Calls `on_signal` from the event loop when one of the signals arrives.
// Call once, after the application object exists.
void handle_termination_signals(std::function<void()> on_signal,
                                const std::filesystem::path& preview_folder);

}  // namespace bramblet

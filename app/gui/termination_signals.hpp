// Ends the event loop on SIGTERM, SIGINT or SIGHUP (a session logging out, a
// Ctrl+C in the terminal), so that the program closes as if its window were
// closed and removes its preview folder instead of leaving it behind.
#pragma once

#include <functional>

namespace bramblet {

// Calls `on_signal` from the event loop when one of the signals arrives.
// Call once, after the application object exists.
void handle_termination_signals(std::function<void()> on_signal);

}  // namespace bramblet

#include "interruption.hpp"

#include <csignal>

namespace bramblet::cli {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void note_signal(int signal_number) { received = signal_number; }

void handle(int signal_number) {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  // Once only: a second Ctrl+C ends the program at once.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void catch_interruptions() {
  handle(SIGINT);
  handle(SIGTERM);
}

int interrupting_signal() { return received; }

int exit_status_after(int signal_number) { return 128 + signal_number; }

}  // namespace bramblet::cli

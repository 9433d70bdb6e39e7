#include "gui/termination_signals.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace bramblet {
namespace {

// A signal handler may only write to a file descriptor; the event loop reads
// the other end.
int signal_pipe[2] = {-1, -1};

extern "C" void write_signal_byte(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signal_pipe[0], &byte, 1);
}

}  // namespace

void handle_termination_signals(std::function<void()> on_signal) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return;
  auto* notifier =
      new QSocketNotifier(signal_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [notifier, on_signal = std::move(on_signal)] {
                     char byte = 0;
                     [[maybe_unused]] auto got = ::read(signal_pipe[1], &byte, 1);
                     notifier->setEnabled(false);
                     on_signal();
                   });
  struct sigaction action {};
  action.sa_handler = write_signal_byte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace bramblet

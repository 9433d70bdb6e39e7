#include "gui/termination_signals.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstring>

namespace bramblet {
namespace {

// A signal handler may only write to a file descriptor; the event loop reads
// the other end.
int signal_pipe[2] = {-1, -1};

// Set up before the handler is installed: the handler may not allocate.
char preview_folder_path[4096] = {};
volatile sig_atomic_t signals_seen = 0;

// Empties and removes the preview folder with system calls only (no
// allocation, no locks): the folder holds nothing but plain files.
void remove_preview_folder_now() {
  if (preview_folder_path[0] == '\0') return;
  const int folder = ::open(preview_folder_path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    alignas(8) char entries[4096];
    for (;;) {
      const long got = ::syscall(SYS_getdents64, folder, entries, sizeof entries);
      if (got <= 0) break;
      bool removed_any = false;
      for (long at = 0; at < got;) {
        // struct linux_dirent64: inode, offset, record length, type, name.
        unsigned short length = 0;
        std::memcpy(&length, entries + at + 16, sizeof length);
        const char* name = entries + at + 19;
        const bool dots =
            name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
        if (!dots && ::unlinkat(folder, name, 0) == 0) removed_any = true;
        at += length;
      }
      // Start over while files go: the listing moves under removals.
      if (removed_any) ::lseek(folder, 0, SEEK_SET);
    }
    ::close(folder);
  }
  ::rmdir(preview_folder_path);
}

extern "C" void on_termination_signal(int signal) {
  const bool first = signals_seen == 0;
  signals_seen = 1;
  if (!first) {
    // The first one is still waiting for the running command: stop now.
    remove_preview_folder_now();
    ::_exit(128 + signal);
  }
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signal_pipe[0], &byte, 1);
}

}  // namespace

void handle_termination_signals(std::function<void()> on_signal,
                                const std::filesystem::path& preview_folder) {
  const std::string folder = preview_folder.string();
  if (folder.size() < sizeof preview_folder_path) {
    std::memcpy(preview_folder_path, folder.c_str(), folder.size() + 1);
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signal_pipe) != 0) return;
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
  action.sa_handler = on_termination_signal;
  // One handler at a time: the count is not raced by a second signal.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace bramblet

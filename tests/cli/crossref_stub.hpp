// A stand-in for the Crossref service (fixtures/crossref_stub.py) that
// answers every request with one work; stopped when the test ends.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli_runner.hpp"

namespace bramblet::testing {

class CrossrefStub {
 public:
  // `extra`: --delay S, --answers N, --log FILE (see the script).
  CrossrefStub(const std::string& doi, const std::string& title,
               const std::vector<std::string>& extra = {}) {
    namespace fs = std::filesystem;
    const fs::path dir = ::testing::TempDir();
    port_file_ = dir / ("crossref_stub_port_" + std::to_string(getpid()));
    fs::remove(port_file_);
    std::vector<std::string> args{cli_fixture("crossref_stub.py").string(), port_file_.string(),
                                  doi, title};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = start_program("/usr/bin/python3", args, "/dev/null", "/dev/null",
                         dir / "crossref_stub_err");
    for (int i = 0; i < 200 && !fs::exists(port_file_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  CrossrefStub(const CrossrefStub&) = delete;
  CrossrefStub& operator=(const CrossrefStub&) = delete;
  ~CrossrefStub() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(port_file_);
  }
  std::string url() const { return "http://127.0.0.1:" + read_file(port_file_); }
  bool running() const { return pid_ > 0 && std::filesystem::exists(port_file_); }

 private:
  std::filesystem::path port_file_;
  pid_t pid_ = -1;
};

}  // namespace bramblet::testing

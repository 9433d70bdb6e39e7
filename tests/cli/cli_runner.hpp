// Running the built bramblet-cli the way a script would, and reading what it
// wrote.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bramblet::testing {

struct CliResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

inline std::filesystem::path cli_binary() {
  return std::filesystem::path(BRAMBLET_BINARY_DIR) / "cli" / "bramblet-cli";
}

inline std::filesystem::path cli_fixture(const std::string& name) {
  return std::filesystem::path(BRAMBLET_SOURCE_DIR) / "tests" / "cli" / "fixtures" / name;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts a program with its standard streams redirected to files; the
// process id, or -1. Its XDG cache folder is "cache" beside `out`.
inline pid_t start_program(const std::filesystem::path& program,
                           const std::vector<std::string>& args, const std::filesystem::path& in,
                           const std::filesystem::path& out, const std::filesystem::path& err) {
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Crossref answers are cached beside the output, never in the user's cache
  // folder, so that no run sees the answers of another.
  setenv("XDG_CACHE_HOME", (std::filesystem::absolute(out).parent_path() / "cache").c_str(), 1);
  const int in_fd = open(in.c_str(), O_RDONLY);
  const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(127);
  dup2(in_fd, 0);
  dup2(out_fd, 1);
  dup2(err_fd, 2);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Runs bramblet-cli with the arguments, standard input read from `input`
// (empty by default), in a fresh folder of its own.
inline CliResult run_cli(const std::vector<std::string>& args,
                         const std::optional<std::filesystem::path>& input = std::nullopt) {
  namespace fs = std::filesystem;
  static int runs = 0;
  const fs::path dir = fs::path(::testing::TempDir()) /
                       ("bramblet_cli_" + std::to_string(getpid()) + "_" + std::to_string(runs++));
  fs::create_directories(dir);
  const fs::path empty = dir / "empty", out = dir / "stdout", err = dir / "stderr";
  std::ofstream(empty).close();
  CliResult result;
  const pid_t pid = start_program(cli_binary(), args, input.value_or(empty), out, err);
  int wait_status = 0;
  if (pid > 0 && waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status))
    result.status = WEXITSTATUS(wait_status);
  result.out = read_file(out);
  result.err = read_file(err);
  fs::remove_all(dir);
  return result;
}

}  // namespace bramblet::testing

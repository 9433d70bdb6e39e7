// Runs fake_crossref.py beside this file as a child process and talks to it
// over pipes: queue canned answers, read back the requests it received.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/test_data.hpp"

// POSIX leaves it to the program to declare this variable. It is handed to the spawn call so that
// the child inherits the environment.
extern char** environ;

namespace bramblet::testing {

struct ReceivedRequest {
  std::string line;
  std::vector<std::pair<std::string, std::string>> headers;

  // HTTP field names ignore case, so the comparison does too. If a field was sent twice, the first
  // value is returned.
  std::optional<std::string> header(const std::string& name) const {
    for (const auto& [field, value] : headers)
      if (strcasecmp(field.c_str(), name.c_str()) == 0) return value;
    return std::nullopt;
  }
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Owns the child process and the parent's ends of two pipes. Each command is one line of JSON and
// is followed by reading one reply line, which keeps the two sides in step: when answer() returns,
// the child has replied to it.
class FakeCrossref {
 public:
  struct Tls {
    std::filesystem::path certificate;
    std::filesystem::path key;
  };

  // Passing a certificate and key both switches the script to TLS and makes url() say https.
  explicit FakeCrossref(std::optional<Tls> tls = std::nullopt) : https_(tls.has_value()) {
    // A dead child must show as a failed test, not kill the test program.
    signal(SIGPIPE, SIG_IGN);
    int to_child[2], from_child[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. Otherwise the child would hold
    // the writing end of its own input and could not see it close.
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");

    const std::string script = (source_dir() / "tests" / "crossref" / "fake_crossref.py").string();
    std::vector<std::string> args{"python3", script};
    if (tls) {
      args.insert(args.end(), {"--cert", tls->certificate.string(), "--key", tls->key.string()});
    }
    std::vector<char*> argv;
    // The pointers refer into the strings of `args`, so they are taken after the last insertion,
    // which could move those strings, and `args` must live until the spawn is done.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on standard input and output do not inherit close-on-exec, so these two
    // survive into the script.
    posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
    // The system's interpreter when there is one: it starts faster than a wrapper on the path.
    const bool system_python = access("/usr/bin/python3", X_OK) == 0;
    // The first form takes a full path and the second searches PATH. Both return an error number
    // directly, with 0 for success.
    const int spawned =
        system_python
            ? posix_spawn(&pid_, "/usr/bin/python3", &actions, nullptr, argv.data(), environ)
            : posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. If it kept the writing end of the reply pipe, a dead
    // child would not show as end of file and read_reply would block.
    close(to_child[0]);
    close(from_child[1]);
    // A constructor that throws gets no destructor call, so the two remaining ends are closed by
    // hand.
    if (spawned != 0) {
      close(to_child[1]);
      close(from_child[0]);
      throw std::runtime_error("cannot start python3 for the fake Crossref service");
    }
    to_child_ = to_child[1];
    from_child_ = fdopen(from_child[0], "r");

    // The first line comes once the server listens: no waiting on the clock.
    port_ = read_reply().at("port").get<int>();
  }

  // A copy would close the same descriptors and stop the same child a second time.
  FakeCrossref(const FakeCrossref&) = delete;
  FakeCrossref& operator=(const FakeCrossref&) = delete;

  ~FakeCrossref() {
    if (to_child_ >= 0) close(to_child_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting collects the ended child, so that no zombie process is left behind for each test.
      waitpid(pid_, nullptr, 0);
    }
    if (from_child_) fclose(from_child_);
  }

  int port() const { return port_; }
  std::string url() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
  }

  void answer(int status, const HeaderList& headers, const std::string& body) {
    // The header list becomes an array of two-element arrays, not an object, so order and repeated
    // names are kept.
    nlohmann::json answer{{"status", status}, {"headers", headers}, {"body", body}};
    command({{"answer", answer}});
  }
  void answer_json(const nlohmann::json& body, const HeaderList& headers = {}) {
    answer(200, headers, body.dump());
  }
  // The next request gets no answer at all.
  void hang() { command({{"answer", {{"hang", true}}}}); }

  // The requests received since the last call, in order.
  std::vector<ReceivedRequest> requests() {
    const auto reply = command({{"requests", true}});
    std::vector<ReceivedRequest> out;
    for (const auto& r : reply.at("requests")) {
      ReceivedRequest request{r.at("line").get<std::string>(), {}};
      for (const auto& h : r.at("headers"))
        request.headers.emplace_back(h.at(0).get<std::string>(), h.at(1).get<std::string>());
      out.push_back(std::move(request));
    }
    return out;
  }

 private:
  nlohmann::json command(const nlohmann::json& cmd) {
    // dump() escapes line feeds inside strings, so the one added here is the only one in the line
    // and marks its end.
    const std::string line = cmd.dump() + "\n";
    // With SIGPIPE ignored, writing to a dead child returns -1. That and a partly written line
    // both end up in this exception.
    if (write(to_child_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw std::runtime_error("the fake Crossref service is gone");
    return read_reply();
  }

  nlohmann::json read_reply() {
    std::string line;
    // The character is held in an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = fgetc(from_child_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    if (line.empty()) throw std::runtime_error("the fake Crossref service did not answer");
    return nlohmann::json::parse(line);
  }

  bool https_;
  // The starting values mean "not owned", and the destructor tests for them before it closes or
  // kills.
  pid_t pid_ = -1;
  int to_child_ = -1;
  FILE* from_child_ = nullptr;
  int port_ = 0;
};

}  // namespace bramblet::testing

// The program's log: one root log with a level and attached handlers.
// Records carry their message, level, and the source path and line where
// they were logged, so that handlers can show where a message came from.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bramblet::log {

enum class Level { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

struct Record {
  std::string message;
  Level level;
  std::string path;
  int line;
};

class Handler {
 public:
  explicit Handler(std::optional<Level> level = std::nullopt) : level_(level) {}
  virtual ~Handler() = default;
  // A handler sees a record when it passes the handler's own level and filter.
  bool handles(const Record& record) const {
    return (!level_ || record.level >= *level_) && accepts(record);
  }
  virtual bool accepts(const Record&) const { return true; }
  virtual void emit(const Record& record) = 0;

 private:
  std::optional<Level> level_;
};

class Log {
 public:
  void set_level(Level level) { level_ = level; }
  Level level() const { return level_; }
  void add_handler(std::shared_ptr<Handler> handler);
  void remove_handler(const std::shared_ptr<Handler>& handler);
  void clear_handlers() { handlers_.clear(); }
  bool enabled_for(Level level) const { return level >= level_; }
  void log(Level level, std::string message, const char* path, int line);

 private:
  Level level_ = Level::Warning;
  std::vector<std::shared_ptr<Handler>> handlers_;
};

// The root log of the program; starts at level warning with no handler.
Log& root();

}  // namespace bramblet::log

#define BRAMBLET_LOG(level, message) \
  ::bramblet::log::root().log((level), (message), __FILE__, __LINE__)
#define BRAMBLET_LOG_DEBUG(message) BRAMBLET_LOG(::bramblet::log::Level::Debug, message)
#define BRAMBLET_LOG_WARNING(message) BRAMBLET_LOG(::bramblet::log::Level::Warning, message)
#define BRAMBLET_LOG_ERROR(message) BRAMBLET_LOG(::bramblet::log::Level::Error, message)

#include "support/log.hpp"

#include <algorithm>

namespace bramblet::log {

void Log::add_handler(std::shared_ptr<Handler> handler) { handlers_.push_back(std::move(handler)); }

void Log::remove_handler(const std::shared_ptr<Handler>& handler) {
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

void Log::log(Level level, std::string message, const char* path, int line) {
  if (!enabled_for(level)) return;
  Record record{std::move(message), level, path ? path : "", line};
  // Copy: a handler may detach handlers while it runs (a dialog closing the window).
  auto handlers = handlers_;
  for (auto& handler : handlers)
    if (handler->handles(record)) handler->emit(record);
}

Log& root() {
  static Log instance;
  return instance;
}

}  // namespace bramblet::log

// The two handlers that turn the program log's warnings and errors into
// message boxes. Each accepts records of exactly one level, shows the message
// in a modal box and echoes it, with where it was logged, on standard output.
#pragma once

#include <QString>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "gui/dialog_presenter.hpp"
#include "support/log.hpp"

namespace bramblet {

class DialogLogHandler : public log::Handler {
 public:
  bool accepts(const log::Record& record) const override { return record.level == accepted_; }
  // Box first: the command that logged waits until the user dismisses it.
  void emit(const log::Record& record) override;

 protected:
  DialogLogHandler(log::Level accepted, MessageKind kind, QString title, std::string prefix,
                   std::shared_ptr<DialogPresenter> presenter, std::optional<log::Level> level,
                   std::ostream& echo);

 private:
  log::Level accepted_;
  MessageKind kind_;
  QString title_;
  std::string prefix_;
  std::shared_ptr<DialogPresenter> presenter_;
  std::ostream& echo_;
};

// Warnings: box "Warning", echoed after "Warning:".
class TkWarnLogger final : public DialogLogHandler {
 public:
  explicit TkWarnLogger(std::shared_ptr<DialogPresenter> presenter,
                        std::optional<log::Level> level = std::nullopt,
                        std::ostream& echo = std::cout);
};

// Errors: box "Error", echoed after "Error:".
class TkErrorLogger final : public DialogLogHandler {
 public:
  explicit TkErrorLogger(std::shared_ptr<DialogPresenter> presenter,
                         std::optional<log::Level> level = std::nullopt,
                         std::ostream& echo = std::cout);
};

}  // namespace bramblet

#include "gui/dialog_log_handlers.hpp"

#include <utility>

namespace bramblet {

DialogLogHandler::DialogLogHandler(log::Level accepted, MessageKind kind, QString title,
                                   std::string prefix, std::shared_ptr<DialogPresenter> presenter,
                                   std::optional<log::Level> level, std::ostream& echo)
    : log::Handler(level),
      accepted_(accepted),
      kind_(kind),
      title_(std::move(title)),
      prefix_(std::move(prefix)),
      presenter_(std::move(presenter)),
      echo_(echo) {}

void DialogLogHandler::emit(const log::Record& record) {
  presenter_->show_message(kind_, title_, QString::fromStdString(record.message));
  echo_ << record.path << ": " << record.line << '\n';
  // The message line ends in a space and is followed by an empty line.
  echo_ << prefix_ << ' ' << record.message << " \n\n";
  echo_.flush();
}

TkWarnLogger::TkWarnLogger(std::shared_ptr<DialogPresenter> presenter,
                           std::optional<log::Level> level, std::ostream& echo)
    : DialogLogHandler(log::Level::Warning, MessageKind::Warning, QStringLiteral("Warning"),
                       "Warning:", std::move(presenter), level, echo) {}

TkErrorLogger::TkErrorLogger(std::shared_ptr<DialogPresenter> presenter,
                             std::optional<log::Level> level, std::ostream& echo)
    : DialogLogHandler(log::Level::Error, MessageKind::Error, QStringLiteral("Error"),
                       "Error:", std::move(presenter), level, echo) {}

}  // namespace bramblet

#include "gui/dialog_log_handlers.hpp"

#include <string>
#include <utility>

#include "gui/gui_thread.hpp"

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
  auto show = [presenter = presenter_, kind = kind_, title = title_, prefix = prefix_,
               echo = &echo_, path = std::string(record.path), line = record.line,
               message = record.message] {
    presenter->show_message(kind, title, QString::fromStdString(message));
    *echo << path << ": " << line << '\n';
    // The message line ends in a space and is followed by an empty line.
    *echo << prefix << ' ' << message << " \n\n";
    echo->flush();
  };
  // Logged on a run's thread: the box opens on the window's thread, in order
  // with what the run reports after it.
  if (on_gui_thread())
    show();
  else
    post_to(QCoreApplication::instance(), std::move(show));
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

// The dialog presenter of the tools that drive the window with nobody at it:
// messages go to standard error instead of boxes, questions get "no", the
// HTML question gets "yes", and no file or setting is ever chosen.
#pragma once

#include <iostream>
#include <optional>

#include "gui/dialog_presenter.hpp"

namespace bramblet::tools {

class PrintingPresenter final : public DialogPresenter {
 public:
  void show_message(MessageKind, const QString& title, const QString& text) override {
    std::cerr << title.toStdString() << ": " << text.toStdString() << '\n';
  }
  bool ask(const QString& title, const QString& text, const QString&, const QString&) override {
    std::cerr << title.toStdString() << ": " << text.toStdString() << " (no)\n";
    return false;
  }
  Answer ask_yes_no_cancel(const QString&, const QString&) override { return Answer::Yes; }
  std::optional<QString> ask_text(const QString&, const QString&) override { return {}; }
  QString choose_file_to_open(const QString&) override { return {}; }
  QString choose_file_to_save(const QString&, const QStringList&) override { return {}; }
  std::optional<UserSettings> edit_preferences(const UserSettings&) override {
    return std::nullopt;
  }
};

}  // namespace bramblet::tools

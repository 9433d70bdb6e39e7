// Stands in for the dialogs: records every message box and answers the file
// dialogs from a script, so that nothing waits for the user.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "gui/dialog_presenter.hpp"

namespace bramblet::testing {

struct ShownMessage {
  MessageKind kind;
  std::string title;
  std::string text;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownMessage& m) {
  const char* kinds[] = {"information", "warning", "error"};
  return out << kinds[static_cast<int>(m.kind)] << " \"" << m.title << "\": \"" << m.text << "\"";
}

class RecordingPresenter final : public DialogPresenter {
 public:
  void show_message(MessageKind kind, const QString& title, const QString& text) override {
    messages.push_back({kind, title.toStdString(), text.toStdString()});
    if (on_message) on_message(messages.back());
  }
  QString choose_file_to_open() override { return file_to_open; }
  QString choose_file_to_save() override { return file_to_save; }

  std::vector<ShownMessage> messages;
  // Runs while the box would be open: what the user sees behind it.
  std::function<void(const ShownMessage&)> on_message;
  QString file_to_open;  // empty: the dialog is cancelled
  QString file_to_save;
};

}  // namespace bramblet::testing

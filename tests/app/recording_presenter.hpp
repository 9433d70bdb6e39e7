// Stands in for the dialogs: records every message box and answers the file
// dialogs from a script, so that nothing waits for the user.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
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

struct AskedQuestion {
  std::string title;
  std::string text;
  std::string accept;
  std::string reject;
};

class RecordingPresenter final : public DialogPresenter {
 public:
  void show_message(MessageKind kind, const QString& title, const QString& text) override {
    messages.push_back({kind, title.toStdString(), text.toStdString()});
    if (on_message) on_message(messages.back());
  }
  bool ask(const QString& title, const QString& text, const QString& accept,
           const QString& reject) override {
    questions.push_back(
        {title.toStdString(), text.toStdString(), accept.toStdString(), reject.toStdString()});
    asked.push_back(title.toStdString() + ": " + text.toStdString());
    if (on_question) return on_question(questions.back());
    return answer;
  }
  Answer ask_yes_no_cancel(const QString& title, const QString& text) override {
    asked.push_back(title.toStdString() + ": " + text.toStdString());
    return three_way_answer;
  }
  std::optional<QString> ask_text(const QString&, const QString& label) override {
    asked.push_back(label.toStdString());
    return text_answer;
  }
  QString choose_file_to_open(const QString& folder) override {
    open_folder = folder;
    return file_to_open;
  }
  QString choose_file_to_save(const QString& proposed, const QStringList& filters) override {
    proposed_save = proposed;
    save_filters = filters;
    return file_to_save;
  }
  std::optional<UserSettings> edit_preferences(const UserSettings& current) override {
    preferences_shown.push_back(current);
    return preferences_chosen;
  }

  std::vector<ShownMessage> messages;
  // Runs while the box would be open: what the user sees behind it.
  std::function<void(const ShownMessage&)> on_message;
  std::vector<AskedQuestion> questions;
  bool answer = true;  // every question's answer, unless on_question says otherwise
  std::function<bool(const AskedQuestion&)> on_question;
  QString file_to_open;  // empty: the dialog is cancelled
  QString file_to_save;
  std::vector<UserSettings> preferences_shown;
  std::optional<UserSettings> preferences_chosen;  // empty: the dialog is cancelled
  // Every question of any kind as "title: text" (ask_text: its label), the
  // answer to Yes/No/Cancel questions and the text typed.
  std::vector<std::string> asked;
  Answer three_way_answer = Answer::Yes;
  std::optional<QString> text_answer;
  // What the file dialogs were given.
  QString open_folder;
  QString proposed_save;
  QStringList save_filters;
};

}  // namespace bramblet::testing

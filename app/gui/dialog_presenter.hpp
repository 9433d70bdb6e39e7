// Every modal dialog of the window goes through one presenter: message boxes
// and the standard file dialogs. The program shows real dialogs; tests put a
// recorder in its place, so that nothing ever waits for a click.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "gui/user_settings.hpp"

class QWidget;

namespace bramblet {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  // A modal message box; returns when the user has dismissed it.
  virtual void show_message(MessageKind kind, const QString& title, const QString& text) = 0;
  // A modal question with two answers; true for `accept`. Closing the box
  // counts as `reject`.
  virtual bool ask(const QString& title, const QString& text, const QString& accept,
                   const QString& reject) = 0;
  // A modal question answered Yes, No or Cancel; closing the box is Cancel.
  virtual Answer ask_yes_no_cancel(const QString& title, const QString& text) = 0;
  // A line of text the user types, such as a name; nothing when cancelled.
  virtual std::optional<QString> ask_text(const QString& title, const QString& label) = 0;
  // The file chosen in the standard open dialog, which starts in `folder`
  // (the current one when empty); empty when cancelled.
  virtual QString choose_file_to_open(const QString& folder) = 0;
  // The file chosen in the standard save dialog, which proposes `proposed`,
  // offers the filters (the first selected) and asks before replacing an
  // existing file; empty when cancelled.
  virtual QString choose_file_to_save(const QString& proposed, const QStringList& filters) = 0;
  // The Preferences dialog, filled with `current`; nothing when cancelled.
  virtual std::optional<UserSettings> edit_preferences(const UserSettings& current) = 0;
};

// The real dialogs, over the active window.
class QtDialogPresenter final : public DialogPresenter {
 public:
  void show_message(MessageKind kind, const QString& title, const QString& text) override;
  bool ask(const QString& title, const QString& text, const QString& accept,
           const QString& reject) override;
  Answer ask_yes_no_cancel(const QString& title, const QString& text) override;
  std::optional<QString> ask_text(const QString& title, const QString& label) override;
  QString choose_file_to_open(const QString& folder) override;
  QString choose_file_to_save(const QString& proposed, const QStringList& filters) override;
  std::optional<UserSettings> edit_preferences(const UserSettings& current) override;
};

}  // namespace bramblet

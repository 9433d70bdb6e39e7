// The window's menus: File (Open, Recent, Save, Quit), Edit (Undo, Redo,
// Paste list, Copy result, presets, Restore defaults), Run (Run, Step 1,
// Step 2) and Help (Help, About). Each item runs a command of the frame.
#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

namespace bramblet {

class FmtGui;

class MainMenu final : public QMenuBar {
  Q_OBJECT

 public:
  explicit MainMenu(FmtGui* gui);

  // Refills the menus whose entries change: recent files, presets.
  void refresh();

  QAction* save_action() const { return save_; }
  QAction* run_step2_action() const { return run_step2_; }
  QAction* undo_action() const { return undo_; }
  QAction* redo_action() const { return redo_; }
  QMenu* recent_menu() const { return recent_; }
  QMenu* presets_menu() const { return presets_; }

 private:
  FmtGui* gui_;
  QAction* save_ = nullptr;
  QAction* run_step2_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QMenu* recent_ = nullptr;
  QMenu* presets_ = nullptr;
};

}  // namespace bramblet

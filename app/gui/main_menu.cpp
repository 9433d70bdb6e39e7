/*
 * Builds the four menus once and ties each item to a command of the frame, which is also the
 * context object of the connections, so they end with it. Only the recent files and presets change
 * later: refresh() rebuilds both submenus from the frame's lists, at the end of construction and
 * whenever the frame calls it after a change. The frame's preview must exist before the menu is
 * made, because Undo and Redo are connected to it here.
 */
#include "gui/main_menu.hpp"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>

#include "gui/fmt_gui.hpp"
#include "runs/run_kind.hpp"

namespace bramblet {

MainMenu::MainMenu(FmtGui* gui) : QMenuBar(gui), gui_(gui) {
  QMenu* file = addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O), gui,
                  [gui] { gui->open_command(); });
  recent_ = file->addMenu(QStringLiteral("Open &recent"));
  save_ = file->addAction(QStringLiteral("&Save…"), QKeySequence(Qt::CTRL | Qt::Key_S), gui,
                          [gui] { gui->save_command(); });
  file->addSeparator();
  // Closing the top-level window, rather than ending the program directly, sends Quit through
  // MainWindow::closeEvent() and so through its close guard.
  file->addAction(QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), gui,
                  [gui] { gui->window()->close(); });

  QMenu* edit = addMenu(QStringLiteral("&Edit"));
  undo_ = edit->addAction(QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), gui,
                          [gui] { gui->preview()->undo(); });
  redo_ = edit->addAction(QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                          gui, [gui] { gui->preview()->redo(); });
  // The editor has these keys of its own; the menu shows them.
  undo_->setShortcutContext(Qt::WidgetShortcut);
  redo_->setShortcutContext(Qt::WidgetShortcut);
  // The editor's signals report changes only, so the starting state, with nothing to undo or redo,
  // is set by hand.
  undo_->setEnabled(false);
  redo_->setEnabled(false);
  connect(gui->preview(), &QPlainTextEdit::undoAvailable, undo_, &QAction::setEnabled);
  connect(gui->preview(), &QPlainTextEdit::redoAvailable, redo_, &QAction::setEnabled);
  edit->addSeparator();
  // This action has no key sequence; Ctrl+V appears only in the tooltip, so the loop at the end
  // does not add it to the frame.
  QAction* paste =
      edit->addAction(QStringLiteral("&Paste list"), gui, [gui] { gui->paste_command(); });
  paste->setToolTip(QStringLiteral("Use the list on the clipboard as the input (Ctrl+V)"));
  edit->addAction(QStringLiteral("&Copy result"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                  gui, [gui] { gui->copy_result_command(); });
  edit->addSeparator();
  presets_ = edit->addMenu(QStringLiteral("Pre&sets"));
  edit->addAction(QStringLiteral("Save options as preset…"), gui,
                  [gui] { gui->save_preset_command(); });
  edit->addAction(QStringLiteral("Restore &defaults"), gui,
                  [gui] { gui->restore_defaults_command(); });
  edit->addSeparator();
  edit->addAction(QStringLiteral("Pre&ferences…"), gui, [gui] { gui->preferences_command(); });

  QMenu* run = addMenu(QStringLiteral("&Run"));
  QAction* run_action =
      run->addAction(QStringLiteral("&Run"), gui, [gui] { gui->run_command(RunKind::Format); });
  // Both keys trigger a run. The loop below tests only the first, but adding the action to the
  // frame brings both along.
  run_action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)});
  run->addAction(QStringLiteral("Run step &1"), gui, [gui] { gui->run_command(RunKind::Step1); });
  run_step2_ =
      run->addAction(QStringLiteral("Run step &2"), gui, [gui] { gui->run_second_step(); });
  // Esc is bound by the frame, which also stops a run from the status line.
  run->addAction(QStringLiteral("&Cancel run\tEsc"), gui, [gui] { gui->cancel_run(); });
  run->addSeparator();
  run->addAction(QStringLiteral("&Next not recognised"), QKeySequence(Qt::Key_F8), gui,
                 [gui] { gui->next_unrecognised(); });
  run->addAction(QStringLiteral("&Previous not recognised"), QKeySequence(Qt::SHIFT | Qt::Key_F8),
                 gui, [gui] { gui->previous_unrecognised(); });

  QMenu* help = addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Help"), QKeySequence(Qt::Key_F1), gui,
                  [gui] { gui->help_command(); });
  help->addAction(QStringLiteral("&About Bramblet"), gui, [gui] { gui->about_command(); });
  // The keys work wherever the focus is in the window, menu bar shown or not.
  for (QMenu* menu : {file, edit, run, help}) {
    for (QAction* action : menu->actions()) {
      // Items without a key need no second home. Undo and Redo are skipped through their
      // WidgetShortcut context, which leaves their keys to the editor.
      if (!action->shortcut().isEmpty() && action->shortcutContext() == Qt::WindowShortcut)
        gui->addAction(action);
    }
  }
  // Comes after recent_ and presets_ are created, since refresh() uses both without a check.
  refresh();
}

// Clears and refills both submenus, so an action taken from them earlier must not be kept across a
// call. The lambdas hold the file or name by value because the local lists are gone when an item
// is chosen.
void MainMenu::refresh() {
  recent_->clear();
  const QStringList recent = gui_->recent_files();
  for (const QString& file : recent) {
    // The entry shows the bare file name, so files of the same name in different folders look
    // alike; the lambda and the tooltip keep the full path.
    recent_
        ->addAction(QFileInfo(file).fileName(), gui_,
                    [gui = gui_, file] {
                      // When the user keeps the edits, the current input stays as it is.
                      if (gui->may_discard_edits()) gui->set_input_file(file);
                    })
        ->setToolTip(file);
  }
  recent_->setEnabled(!recent.isEmpty());
  presets_->clear();
  const QStringList names = gui_->presets();
  for (const QString& name : names)
    presets_->addAction(name, gui_, [gui = gui_, name] { gui->apply_preset(name); });
  // An empty submenu is greyed out instead of opening with nothing in it.
  presets_->setEnabled(!names.isEmpty());
}

}  // namespace bramblet

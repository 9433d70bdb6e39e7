// What the window keeps between sessions and the commands around it: the
// options, presets and Restore defaults, recent files and the last folder;
// and the clipboard: a pasted list as input, the result copied out.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>

#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/main_menu.hpp"
#include "gui/window_settings.hpp"
#include "support/build_config.hpp"

namespace bramblet {
namespace {

const QString kOptionsGroup = QStringLiteral("options");
const QString kRecentKey = QStringLiteral("files/recent");
const QString kFolderKey = QStringLiteral("files/last_folder");

}  // namespace

// A key that was never stored reads as an empty list or string, so a first start has no recent
// files and last_folder() falls back to the home folder. The menu is refreshed last because
// MainMenu::refresh() asks the frame for the recent files.
void FmtGui::load_settings() {
  QSettings settings;
  parameters_frame_->set(stored_options(settings, kOptionsGroup));
  recent_files_ = settings.value(kRecentKey).toStringList();
  last_folder_ = settings.value(kFolderKey).toString();
  main_menu_->refresh();
}

// Writes the same three entries that load_settings() reads; close_window() calls it on the way
// out.
void FmtGui::store_settings() const {
  QSettings settings;
  store_options(settings, kOptionsGroup, parameters_frame_->get());
  settings.setValue(kRecentKey, recent_files_);
  settings.setValue(kFolderKey, last_folder_);
}

QString FmtGui::last_folder() const {
  return last_folder_.isEmpty() ? QDir::homePath() : last_folder_;
}

// A name that is missing or is a folder leaves both the list and the last folder alone. Absolute
// paths are kept, so the entries still work when the program is started from another folder.
void FmtGui::remember_input(const QString& file) {
  const QFileInfo info(file);
  if (!info.isFile()) return;
  recent_files_ = with_recent_file(recent_files_, info.absoluteFilePath());
  last_folder_ = info.absolutePath();
  main_menu_->refresh();
}

void FmtGui::restore_defaults_command() { parameters_frame_->set(default_options()); }

QStringList FmtGui::presets() const {
  QSettings settings;
  return preset_names(settings);
}

// Without an answer, or with a blank one, nothing is stored. The name is trimmed first: " a/b " is
// stored as "a-b".
void FmtGui::save_preset_command() {
  const auto name = services_.presenter->ask_text(QStringLiteral("Save preset"),
                                                  QStringLiteral("Name of the preset:"));
  if (!name || name->trimmed().isEmpty()) return;
  // A slash would open a group of its own.
  const QString clean = name->trimmed().replace(QLatin1Char('/'), QLatin1Char('-'));
  {
    // The block ends this QSettings, which writes its pending changes, before the menu refresh
    // reads the preset names through one of its own.
    QSettings settings;
    store_preset(settings, clean, parameters_frame_->get());
  }
  main_menu_->refresh();
}

void FmtGui::apply_preset(const QString& name) {
  QSettings settings;
  parameters_frame_->set(stored_preset(settings, name));
}

// switch_control() returns nullptr for an option without a check box, so HtmlFormat has to stay a
// switch in the option table.
void FmtGui::set_pasted_list(PastedList list) {
  // The list is read as what it came as: HTML as HTML, text as text.
  parameters_frame_->switch_control(Options::HtmlFormat)->setChecked(list.html);
  // Counted before the list is moved away. A last line without a newline counts too: "a\nb" and
  // "a\nb\n" both give 2.
  const auto lines = list.bytes.count('\n') + (list.bytes.endsWith('\n') ? 0 : 1);
  pasted_ = std::move(list);
  input_entry_->setText(QStringLiteral("(pasted list, %1 lines)").arg(lines));
  update_title();
}

void FmtGui::paste_command() {
  const QMimeData* clipboard = QApplication::clipboard()->mimeData();
  if (clipboard == nullptr) return;
  // HTML wins when the clipboard offers both forms. Blank plain text is ignored and the current
  // input stays.
  if (clipboard->hasHtml()) {
    set_pasted_list({clipboard->html().toUtf8(), true});
  } else if (clipboard->hasText() && !clipboard->text().trimmed().isEmpty()) {
    set_pasted_list({clipboard->text().toUtf8(), false});
  }
}

void FmtGui::copy_result_command() {
  // Not deleted here: setMimeData() hands the object to the clipboard.
  auto* copied = new QMimeData;
  const QString text = preview_text();
  copied->setText(text);
  if (html_result_) copied->setHtml(text);
  QApplication::clipboard()->setMimeData(copied);
}

void FmtGui::help_command() {
  const QUrl usage(QString::fromUtf8(build_config::kProjectUrl) +
                   QStringLiteral("#the-desktop-program"));
  // A handler set in the services takes the place of the desktop's browser.
  if (services_.open_url)
    services_.open_url(usage);
  else
    QDesktopServices::openUrl(usage);
}

}  // namespace bramblet

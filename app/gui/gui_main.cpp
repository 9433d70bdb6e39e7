#include "gui/gui_main.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "crossref/answer_cache.hpp"
#include "crossref/crossref_client.hpp"
#include "crossref/crossref_settings.hpp"
#include "gui/about_text.hpp"
#include "gui/dialog_presenter.hpp"
#include "gui/start_arguments.hpp"
#include "gui/termination_signals.hpp"
#include "gui/user_settings.hpp"

namespace bramblet {
namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

// Large enough for the options panel and a readable preview, never larger
// than the screen.
QSize comfortable_size() {
  QSize size(1180, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 0.92);
  }
  return size;
}

// Whether anyone can see and dismiss a message box.
bool has_screen() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int stop_start_up(const std::string& why) {
  std::cerr << "bramblet cannot start: " << why << std::endl;
  if (!has_screen()) return 1;
  QtDialogPresenter().show_message(
      MessageKind::Error, QStringLiteral("Error"),
      QStringLiteral("Bramblet cannot start: ") + QString::fromStdString(why));
  return 1;
}

}  // namespace

FmtGuiServices program_services(const CrossrefSettings& settings) {
  FmtGuiServices services;
  // A client for each run, with the Preferences as they are then.
  services.make_doi_lookup =
      [settings](std::function<bool()> stop_requested) -> std::unique_ptr<DoiLookup> {
    const UserSettings user = load_user_settings();
    CrossrefClientOptions options;
    if (const auto url = crossref_url(user)) options.base_url = *url;
    if (const auto file = answer_cache_file(user))
      options.cache = std::make_shared<AnswerCache>(*file);
    options.abandon = std::move(stop_requested);
    return std::make_unique<CrossrefClient>(with_contact_email(settings, user.email.toStdString()),
                                            std::move(options));
  };
  services.etiquette_email = settings.ETIQUETTE_EMAIL;
  return services;
}

std::unique_ptr<BrambletShell> build_main_window(FmtGuiServices services) {
  auto shell = std::make_unique<BrambletShell>();
  shell->window = std::make_unique<MainWindow>();
  shell->window->setWindowTitle(QStringLiteral("Bramblet"));
  // Folders left by a killed or crashed run hold that user's results: they go first.
  remove_stale_preview_folders(std::filesystem::temp_directory_path());
  shell->preview_directory = std::make_unique<PreviewDirectory>();
  BrambletShell* raw = shell.get();
  shell->window->set_close_handler([raw] { close_window(*raw); });
  shell->gui =
      new FmtGui(shell->window.get(), shell->preview_directory->path(), std::move(services));

  shell->window->set_frame(shell->gui);
  // Edits not saved are not lost without a question.
  // A run under way is stopped, and edits not saved are not lost, without a question.
  shell->window->set_close_guard(
      [gui = shell->gui] { return gui->may_close() && gui->may_discard_edits(); });
  // Where the user left the window, else a size that fits the screen.
  if (!shell->window->restoreGeometry(QSettings().value(kGeometryKey).toByteArray()))
    shell->window->resize(comfortable_size());
  return shell;
}

void close_window(BrambletShell& shell) {
  QSettings().setValue(kGeometryKey, shell.window->saveGeometry());
  shell.gui->store_settings();
  if (!shell.preview_directory->remove()) {
    std::cerr << "bramblet: the preview folder " << shell.preview_directory->path()
              << " could not be removed completely" << std::endl;
  }
  QCoreApplication::quit();
}

int gui_main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bramblet"));
  QApplication::setApplicationVersion(name_and_version().section(QLatin1Char(' '), 1));
  // Matches the desktop entry, so that the window is grouped with its menu item and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(BRAMBLET_APP_ID));

  const StartArguments start = read_start_arguments(QApplication::arguments());
  if (!start.starts_window()) {
    (start.exit_status == 0 ? std::cout : std::cerr) << start.message.toStdString() << std::flush;
    return start.exit_status;
  }

  // The DOI lookup's start-up values come first, before any window exists.
  CrossrefSettings settings;
  try {
    settings = load_crossref_settings();
  } catch (const std::exception& e) {
    return stop_start_up(e.what());
  }

  FmtGuiServices services = program_services(settings);
  services.presenter = std::make_shared<QtDialogPresenter>();

  std::unique_ptr<BrambletShell> shell;
  try {
    shell = build_main_window(std::move(services));
    if (!start.input_file.isEmpty()) shell->gui->set_input_file(start.input_file);
  } catch (const std::exception& e) {
    return stop_start_up(e.what());
  }
  // Terminated from outside: close the window the usual way.
  handle_termination_signals(
      [raw = shell.get()] {
        raw->gui->stop_run_and_wait();
        raw->window->close();
      },
      shell->preview_directory->path());
  shell->window->show();
  return QApplication::exec();
}

}  // namespace bramblet

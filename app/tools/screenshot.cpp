// Makes a picture of the main window after a run, for the documentation:
//   bramblet-screenshot LIST JOURNALS OUT.png [WIDTH HEIGHT [VIEW]]
// VIEW is "result" (the formatted list at its first unrecognised line, the
// default), "changes" (the Show changes view) or "step1" (the coloured
// step-1 form).
// LIST is a reference list, JOURNALS a journal abbreviation list. Run it with
// QT_QPA_PLATFORM=offscreen (or under Xvfb); scripts/screenshot does both.
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "crossref/crossref_settings.hpp"
#include "gui/dialog_presenter.hpp"
#include "gui/gui_main.hpp"
#include "gui/result_bar.hpp"
#include "journals/journal_matcher.hpp"
#include "printing_presenter.hpp"
#include "runs/run_kind.hpp"

using bramblet::tools::PrintingPresenter;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::cerr << "usage: bramblet-screenshot LIST JOURNALS OUT.png [WIDTH HEIGHT [VIEW]]\n";
    return 2;
  }
  const QString list = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const std::filesystem::path journals = argv[2];
  const QString out = QString::fromLocal8Bit(argv[3]);
  const int width = argc > 5 ? std::atoi(argv[4]) : 1366;
  const int height = argc > 5 ? std::atoi(argv[5]) : 768;
  const QString view = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QStringLiteral("result");
  // The picture shows the defaults, never what the user last chose.
  const QTemporaryDir settings_folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder.path());

  bramblet::FmtGuiServices services;
  services.presenter = std::make_shared<PrintingPresenter>();
  services.etiquette_email = bramblet::load_crossref_settings().ETIQUETTE_EMAIL;
  services.load_journal_list = [journals] {
    return std::make_unique<bramblet::JournalMatcher>(journals);
  };
  auto shell = bramblet::build_main_window(std::move(services));
  shell->window->resize(width, height);
  shell->window->show();
  shell->gui->set_input_file(list);
  const bool step1 = view == QLatin1String("step1");
  shell->gui->run_command(step1 ? bramblet::RunKind::Step1 : bramblet::RunKind::Format);
  shell->gui->wait_for_run();
  QApplication::processEvents();
  if (view == QLatin1String("changes")) {
    shell->gui->result_bar()->show_changes()->setChecked(true);
  } else {
    shell->gui->next_unrecognised();
  }
  QApplication::processEvents();

  if (!shell->window->grab().save(out)) {
    std::cerr << "cannot write " << out.toStdString() << '\n';
    return 1;
  }
  std::cout << out.toStdString() << '\n';
  shell->window->close();
  return 0;
}

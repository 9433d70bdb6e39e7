// Measures how the window behaves during a long run with DOI lookups:
//   bramblet-long-run-probe LIST CANCEL_AFTER_SECONDS
// Set BRAMBLET_CROSSREF_URL to a slow local service (bench/slow_crossref.py);
// scripts/measure-long-run does all of it under Xvfb. Prints the time to the
// first visible progress, how often the window was found not answering (a
// timer every 20 ms late by more than 200 ms), how many times it repainted,
// and the time from Cancel to the end of the run and to the next timer tick.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "gui/dialog_presenter.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/gui_main.hpp"
#include "gui/run_status_bar.hpp"
#include "printing_presenter.hpp"

namespace {

using bramblet::tools::PrintingPresenter;

class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bramblet"));
  if (argc < 3) {
    std::cerr << "usage: bramblet-long-run-probe LIST CANCEL_AFTER_SECONDS\n";
    return 2;
  }
  const QString list = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const double cancel_after = std::atof(argv[2]);

  bramblet::FmtGuiServices services =
      bramblet::program_services(bramblet::load_crossref_settings());
  services.presenter = std::make_shared<PrintingPresenter>();
  auto shell = bramblet::build_main_window(std::move(services));
  bramblet::FmtGui* gui = shell->gui;
  shell->window->show();
  gui->set_input_file(list);
  gui->parameters_frame()->list_control(bramblet::Options::CrossrefAPI)->setCurrentIndex(2);
  PaintCounter paints;
  gui->status_bar()->progress_bar()->installEventFilter(&paints);

  QElapsedTimer clock;
  qint64 first_progress = -1, cancelled_at = -1, ended_at = -1, first_tick_after_end = -1;
  qint64 last_tick = 0, longest_gap = 0;
  int ticks = 0, late_ticks = 0, progress_at_cancel = 0;
  QTimer probe;
  probe.setInterval(20);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    ++ticks;
    longest_gap = std::max(longest_gap, now - last_tick);
    if (now - last_tick > 200) ++late_ticks;
    last_tick = now;
    if (first_progress < 0 && gui->status_bar()->progress_bar()->value() > 0) first_progress = now;
    if (cancelled_at < 0 && now >= static_cast<qint64>(cancel_after * 1000)) {
      cancelled_at = now;
      progress_at_cancel = gui->status_bar()->progress_bar()->value();
      gui->status_bar()->cancel_button()->click();
    }
    if (ended_at >= 0 && first_tick_after_end < 0 && now > ended_at) first_tick_after_end = now;
    if (first_tick_after_end >= 0) QCoreApplication::quit();
  });

  clock.start();
  probe.start();
  gui->run_command(bramblet::RunKind::Format);
  QTimer watch_end;
  watch_end.setInterval(1);
  QObject::connect(&watch_end, &QTimer::timeout, [&] {
    if (ended_at < 0 && !gui->run_in_progress()) ended_at = clock.elapsed();
  });
  watch_end.start();
  QApplication::exec();

  std::cout << "time to the first visible progress: " << first_progress << " ms\n"
            << "timer ticks (every 20 ms): " << ticks
            << ", late by more than 200 ms: " << late_ticks << ", longest gap: " << longest_gap
            << " ms\n"
            << "progress bar repaints: " << paints.paints << '\n'
            << "Cancel at " << cancelled_at << " ms, after " << progress_at_cancel
            << " references\n"
            << "from Cancel to the end of the run: " << ended_at - cancelled_at << " ms\n"
            << "from Cancel to the next timer tick after it: "
            << first_tick_after_end - cancelled_at << " ms\n"
            << "status line: " << gui->status_bar()->message().toStdString() << '\n';
  shell->window->close();
  return 0;
}

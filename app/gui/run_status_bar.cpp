/*
 * Lays out a label, a bar and a button in one row and words a run's counts for it. start() keeps
 * the run's description and start time, and show_progress() builds its text and its estimate from
 * both, so start() has to come first. finish() hides the bar and the button and leaves the closing
 * message. A click on the button is only passed on as cancel_clicked; the row stops nothing
 * itself.
 */
#include "gui/run_status_bar.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace bramblet {
namespace {

// QProgressBar counts in int, so a larger count is held at the int maximum instead of being cut
// down to a wrong value.
int bar_value(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
}

// "about 2 min left", from the pace so far.
QString time_left(std::chrono::steady_clock::duration elapsed, std::size_t done,
                  std::size_t expected) {
  // With nothing done there is no pace to divide by; with done past expected the unsigned
  // subtraction below would wrap to a huge number.
  if (done == 0 || done >= expected) return {};
  // For 30 of 120 done after 20 s: 20 / 30 * 90 = 60, shown as about 1 min left.
  const double seconds = std::chrono::duration<double>(elapsed).count() /
                         static_cast<double>(done) * static_cast<double>(expected - done);
  if (seconds < 60) return QStringLiteral(", about %1 s left").arg(qRound(seconds));
  return QStringLiteral(", about %1 min left").arg(qRound(seconds / 60));
}

}  // namespace

RunStatusBar::RunStatusBar(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("run_status"));
  progress_bar_ = new QProgressBar(this);
  progress_bar_->setObjectName(QStringLiteral("run_progress"));
  progress_bar_->setTextVisible(false);
  cancel_button_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_button_->setToolTip(QStringLiteral("Stop the run after the reference under way (Esc)"));
  row->addWidget(message_, 1);
  row->addWidget(progress_bar_, 1);
  row->addWidget(cancel_button_);
  connect(cancel_button_, &QPushButton::clicked, this, &RunStatusBar::cancel_clicked);
  progress_bar_->hide();
  cancel_button_->hide();
}

void RunStatusBar::start(const QString& what) {
  what_ = what;
  started_ = std::chrono::steady_clock::now();
  progress_bar_->setRange(0, 0);  // busy until the first count arrives
  progress_bar_->show();
  cancel_button_->show();
  cancel_button_->setEnabled(true);
  message_->setText(what_ + QStringLiteral("…"));
}

void RunStatusBar::show_progress(const RunStatus& status) {
  QString text = what_ + QStringLiteral(": %1").arg(status.done);
  if (status.expected) {
    // An expected count that proves too low is raised to what is done: 12 done of 10 expected
    // reads "12 of 12" and fills the bar.
    const std::size_t expected = std::max(*status.expected, status.done);
    progress_bar_->setRange(0, bar_value(expected));
    progress_bar_->setValue(bar_value(status.done));
    text += QStringLiteral(" of %1").arg(expected);
  }
  text += QStringLiteral(" references");
  if (status.lookups) {
    text +=
        QStringLiteral(", %1 lookups, %2 DOIs").arg(*status.lookups).arg(status.dois.value_or(0));
    if (status.expected)
      text += time_left(std::chrono::steady_clock::now() - started_, status.done,
                        std::max(*status.expected, status.done));
  }
  message_->setText(text);
}

void RunStatusBar::finish(const QString& message) {
  progress_bar_->hide();
  cancel_button_->hide();
  message_->setText(message);
}

QString RunStatusBar::message() const { return message_->text(); }

}  // namespace bramblet

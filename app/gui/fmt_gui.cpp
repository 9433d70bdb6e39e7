// Building the frame: banner, buttons, entry, options panel and preview.
#include "gui/fmt_gui.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <functional>
#include <iostream>
#include <stdexcept>

#include "gui/about_text.hpp"
#include "gui/background_run.hpp"
#include "gui/dialog_log_handlers.hpp"
#include "gui/file_drop_filter.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/main_menu.hpp"
#include "gui/paste_filter.hpp"
#include "gui/please_wait_window.hpp"
#include "gui/preview_editor.hpp"
#include "gui/preview_highlighter.hpp"
#include "gui/result_bar.hpp"
#include "gui/result_view.hpp"
#include "gui/run_status_bar.hpp"
#include "support/log.hpp"
#include "support/resources.hpp"

namespace bramblet {
namespace {

constexpr const char* kLogoResource = "logo.png";
// In device-independent pixels; create_banner multiplies it by the screen's pixel ratio.
constexpr int kLogoHeight = 56;

// The run button stands out in blue; hover and press shade it.
constexpr const char* kRunButtonStyle =
    "QPushButton#Run { background-color: blue; color: white; font-weight: bold;"
    " border: 1px solid #00007a; border-radius: 4px; padding: 4px 18px; }"
    "QPushButton#Run:hover { background-color: #2b45ff; }"
    "QPushButton#Run:pressed { background-color: #00009e; }"
    // Focus must show on the blue button too, where the style's own mark is lost.
    "QPushButton#Run:focus { border: 3px solid #ffb000; }";

QFrame* separator(QFrame::Shape shape, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(shape);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Runs a command when the watched widget is clicked.
class ClickFilter final : public QObject {
 public:
  ClickFilter(std::function<void()> on_click, QObject* parent)
      : QObject(parent), on_click_(std::move(on_click)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Acts on the release of whichever mouse button was used, and swallows the event so that the
    // watched widget does not see it.
    if (event->type() == QEvent::MouseButtonRelease) {
      on_click_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_click_;
};

// QPixmap reports a failed load only through its return value; this turns it into an exception
// that names the path.
QPixmap read_logo() {
  const auto path = get_resource(kLogoResource);
  QPixmap logo;
  if (!logo.load(QString::fromStdString(path.string()))) {
    throw std::runtime_error("cannot read the logo image " + path.string());
  }
  return logo;
}

}  // namespace

// Builds the window in dependency order. The create functions return a frame and also fill members
// such as run_button_ and preview_, which the tab order and the drop filter below use, so those
// steps must stay after them. Qt parents own the widgets; the members are plain pointers to them.
FmtGui::FmtGui(QWidget* parent, std::filesystem::path preview_dir, FmtGuiServices services)
    : QWidget(parent), preview_dir_(std::move(preview_dir)), services_(std::move(services)) {
  // Must come before anything that can show a dialog: about_command uses the presenter without a
  // null check, and attach_loggers hands it to both log handlers.
  if (!services_.presenter) services_.presenter = std::make_shared<QtDialogPresenter>();

  // Throws when the logo cannot be read. The log handlers are not attached yet at this point,
  // which matters because the destructor does not run for a half-built window.
  banner_ = create_banner();
  top_frame_ = create_top_frame();
  parameters_frame_ = new FmtParameters(this, QStringLiteral("Parameters"));
  preview_frame_ = create_preview_frame();
  input_entry_ = new QLineEdit(this);
  input_entry_->setObjectName(QStringLiteral("input_file"));
  input_entry_->setPlaceholderText(QStringLiteral("Type a path, press Open, or drop a file here"));

  // The options scroll, so that every one stays reachable on a small screen;
  // the splitter lets the user give the preview more room.
  options_scroll_ = new QScrollArea(this);
  options_scroll_->setObjectName(QStringLiteral("options_scroll"));
  // The scroll area takes ownership of the panel here, although it was created with the window as
  // its parent.
  options_scroll_->setWidget(parameters_frame_);
  options_scroll_->setWidgetResizable(true);
  options_scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  options_scroll_->setFrameShape(QFrame::NoFrame);
  // With the horizontal scroll bar off, a narrower area would cut options off with no way to reach
  // them. The vertical bar needs room as well: a panel hint of 300 and a bar of 15 give a minimum
  // of 315.
  options_scroll_->setMinimumWidth(parameters_frame_->sizeHint().width() +
                                   options_scroll_->verticalScrollBar()->sizeHint().width());
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->addWidget(options_scroll_);
  splitter_->addWidget(preview_frame_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  // Keeps the user from dragging the handle so far that one side disappears.
  splitter_->setChildrenCollapsible(false);

  // Rows from top to bottom are banner, buttons, label, entry, splitter and status bar. The
  // splitter's row number, 4, is repeated in setRowStretch below, so change both together.
  auto* grid = new QGridLayout(this);
  grid->addWidget(banner_, 0, 0);
  grid->addWidget(top_frame_, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Input file"), this), 2, 0, Qt::AlignLeft);
  grid->addWidget(input_entry_, 3, 0);
  grid->addWidget(splitter_, 4, 0);
  status_bar_ = new RunStatusBar(this);
  grid->addWidget(status_bar_, 5, 0);
  // Has no Qt parent: the unique_ptr owns it, which lets the destructor end the run at a moment of
  // its choosing.
  run_ = std::make_unique<BackgroundRun>();
  connect(status_bar_, &RunStatusBar::cancel_clicked, this, [this] { cancel_run(); });
  // The preview takes every extra pixel; the options panel keeps its width.
  grid->setRowStretch(4, 1);
  grid->setColumnStretch(0, 1);
  main_menu_ = new MainMenu(this);
  grid->setMenuBar(main_menu_);
  connect(input_entry_, &QLineEdit::returnPressed, this, [this] { run_command(RunKind::Format); });
  // The order of the work: input, options, Run, preview.
  setTabOrder(input_entry_, parameters_frame_);
  // Starts at the panel itself, so the chain stays joined even if no child takes Tab. The search
  // covers nested children too, and the last one found with Tab focus wins: for a label, a check
  // box and a line edit in that order, it is the line edit.
  QWidget* last_option = parameters_frame_;
  for (QWidget* child : parameters_frame_->findChildren<QWidget*>()) {
    if (child->focusPolicy() & Qt::TabFocus) last_option = child;
  }
  // Each call places its second widget after its first, so the pairs are given in sequence, each
  // starting where the one before ended.
  setTabOrder(last_option, run_button_);
  setTabOrder(run_button_, preview_);

  add_shortcuts();
  // A dropped file takes the same path as set_input_file, so it also replaces a pasted list.
  auto* drops = new FileDropFilter([this](const QString& file) { set_input_file(file); }, this);
  // Editors built on a scroll area receive drags on their viewport, so the filter has to sit there
  // and not on the editor itself.
  for (QWidget* target : {static_cast<QWidget*>(this), static_cast<QWidget*>(input_entry_),
                          preview_->viewport(), html_preview_->viewport()}) {
    drops->watch(target);
  }

  auto* pastes = new PasteFilter(this);
  pastes->watch(input_entry_);
  // A list pasted into the entry runs the same command as Ctrl+V on the window.
  connect(pastes, &PasteFilter::list_pasted, this, [this] { paste_command(); });

  // From here on, warnings and errors that reach the root log open boxes, including those logged
  // while the settings load. The settings are loaded once all the widgets exist, and the buttons
  // and title are refreshed after that.
  attach_loggers();
  load_settings();
  update_commands();
  update_title();
}

FmtGui::~FmtGui() {
  // The run's thread ends first: it uses the parts below.
  run_.reset();
  // The child widgets are still alive here; QWidget's own destructor deletes them only after this
  // body has finished.
  store_settings();
  // Undoes attach_loggers, so that records logged after the window is gone no longer go to its
  // handlers.
  log::root().remove_handler(warn_logger_);
  log::root().remove_handler(error_logger_);
}

// Creates one handler for each of the two levels, both sharing the window's presenter, and keeps
// them in members so that the destructor can remove exactly these.
void FmtGui::attach_loggers() {
  // The handlers keep a reference to this stream, and boxes queued from a run's thread keep a
  // pointer to it, so a stream passed in through the services must outlive them.
  std::ostream& echo = services_.log_echo ? *services_.log_echo : std::cout;
  warn_logger_ = std::make_shared<TkWarnLogger>(services_.presenter, std::nullopt, echo);
  error_logger_ = std::make_shared<TkErrorLogger>(services_.presenter, std::nullopt, echo);
  log::root().add_handler(warn_logger_);
  log::root().add_handler(error_logger_);
  // Sets the level on the root log itself, so it affects more than these two handlers.
  log::root().set_level(log::Level::Warning);
}

QWidget* FmtGui::create_banner() {
  logo_ = read_logo();
  auto* banner = new QWidget(this);
  auto* column = new QVBoxLayout(banner);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  auto* name = new QLabel(QStringLiteral("Bramblet"), banner);
  QFont font = name->font();
  font.setPointSize(20);
  name->setFont(font);
  row->addWidget(name, 0, Qt::AlignLeft | Qt::AlignVCenter);
  // The stretch pushes the line and the logo to the right edge.
  row->addStretch(1);
  row->addWidget(separator(QFrame::VLine, banner));
  auto* logo = new QLabel(banner);
  logo->setObjectName(QStringLiteral("logo"));
  // Scales in physical pixels so that the logo stays sharp on dense screens. At a ratio of 1.5 the
  // image becomes 84 pixels high, and setting the same ratio on it makes it take up 56 units in
  // the layout.
  const qreal ratio = devicePixelRatioF();
  QPixmap scaled = logo_.scaledToHeight(qRound(kLogoHeight * ratio), Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  logo->setPixmap(scaled);
  logo->setToolTip(QString::fromUtf8(kAboutTitle) + QStringLiteral(" (F1)"));
  // QLabel has no clicked signal, hence the filter. The label is its parent, so both are deleted
  // together.
  logo->installEventFilter(new ClickFilter([this] { about_command(); }, logo));
  row->addWidget(logo);
  column->addLayout(row);
  column->addWidget(separator(QFrame::HLine, banner));
  return banner;
}

QWidget* FmtGui::create_top_frame() {
  auto* frame = new QWidget(this);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(0, 0, 0, 0);
  // Puts a button in the given column of the single row and connects it to its command. The
  // command parameter is generic because each lambda passed in has its own type.
  auto add = [&](int column, const char* text, const char* tip, auto command) {
    auto* button = new QPushButton(QString::fromUtf8(text), frame);
    button->setToolTip(QString::fromUtf8(tip));
    connect(button, &QPushButton::clicked, this, command);
    grid->addWidget(button, 0, column);
    return button;
  };
  open_button_ =
      add(0, "Open", "Choose the reference list to format (Ctrl+O)", [this] { open_command(); });
  save_button_ = add(1, "Save", "Save the text preview, with your edits, to a file (Ctrl+S)",
                     [this] { save_command(); });
  run_button_ = add(2, "Run", "Format the input file with the chosen parameters (Ctrl+R or F5)",
                    [this] { run_command(RunKind::Format); });
  run_step1_button_ =
      add(3, "Run step 1", "Show how each reference was split: every recognised part in braces",
          [this] { run_command(RunKind::Step1); });
  run_step2_button_ = add(4, "Run step 2", "Format the result of step 1 with the chosen parameters",
                          [this] { run_second_step(); });
  clear_button_ = add(5, "Clear", "Clear the text preview", [this] { clear_command(); });
  preferences_button_ =
      add(6, "Preferences", "Contact e-mail for Crossref, its address and the answer cache",
          [this] { preferences_command(); });
  // Column 7 holds nothing and takes all the spare width, which keeps the seven buttons together
  // on the left.
  grid->setColumnStretch(7, 1);

  // Must match the name in the style sheet's QPushButton#Run selectors, or the blue style would
  // not apply.
  run_button_->setObjectName(QStringLiteral("Run"));
  run_button_->setStyleSheet(QString::fromLatin1(kRunButtonStyle));
  return frame;
}

// Builds the preview group: the rendered check box, the step-1 legend, a stack of three pages and
// the result bar, from top to bottom. The pages are the editable text, the rendered result and the
// list of changes; the stack shows one at a time and starts with the text.
QWidget* FmtGui::create_preview_frame() {
  auto* frame = new QGroupBox(QStringLiteral("Preview"), this);
  auto* grid = new QGridLayout(frame);
  make_rendered_ = new QCheckBox(QStringLiteral("Preview rendered"), frame);
  make_rendered_->setToolTip(QStringLiteral("Show the result as a web page would"));
  // The toggled signal also fires when code changes the box, so switch_preview runs then as well
  // as after a click.
  connect(make_rendered_, &QCheckBox::toggled, this, [this] { switch_preview(); });
  grid->addWidget(make_rendered_, 0, 0, Qt::AlignLeft);

  preview_stack_ = new QStackedWidget(frame);
  plain_preview_ = new QWidget(preview_stack_);
  auto* plain_grid = new QGridLayout(plain_preview_);
  plain_grid->setContentsMargins(0, 0, 0, 0);
  preview_ = new PreviewEditor(plain_preview_);
  preview_->setObjectName(QStringLiteral("preview"));
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(preview_->font());
  preview_->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 30,
                           metrics.lineSpacing() * 15);
  plain_grid->addWidget(preview_, 0, 0);
  plain_grid->setRowStretch(0, 1);
  plain_grid->setColumnStretch(0, 1);

  html_preview_ = new ResultView(preview_stack_);
  html_preview_->setObjectName(QStringLiteral("html_preview"));
  auto* changes = new QTextBrowser(preview_stack_);
  changes->setObjectName(QStringLiteral("changes_view"));
  changes_view_ = changes;

  preview_stack_->addWidget(plain_preview_);
  preview_stack_->addWidget(html_preview_);
  preview_stack_->addWidget(changes_view_);
  preview_stack_->setCurrentWidget(plain_preview_);

  step1_legend_ = new QLabel(step1_legend_html(), frame);
  step1_legend_->setObjectName(QStringLiteral("step1_legend"));
  step1_legend_->setWordWrap(true);
  // While hidden, the legend takes no height from the preview below it.
  step1_legend_->setVisible(false);
  result_bar_ = new ResultBar(frame);
  // The count goes straight from the editor to the bar; the frame only handles the bar's buttons
  // and check box.
  connect(preview_, &PreviewEditor::unrecognised_count_changed, result_bar_,
          &ResultBar::set_unrecognised_count);
  connect(result_bar_->next_button(), &QPushButton::clicked, this, [this] { next_unrecognised(); });
  connect(result_bar_->previous_button(), &QPushButton::clicked, this,
          [this] { previous_unrecognised(); });
  connect(result_bar_->show_changes(), &QCheckBox::toggled, this,
          [this](bool on) { show_changes(on); });
  // Fires when the document's modified flag flips, not on each keystroke, which is enough for the
  // title.
  connect(preview_->document(), &QTextDocument::modificationChanged, this,
          [this] { update_title(); });
  // Fires on each change of the text, whether typed or set by code, so the commands can follow
  // what the preview holds.
  connect(preview_, &QPlainTextEdit::textChanged, this, [this] { update_commands(); });

  grid->addWidget(step1_legend_, 1, 0);
  grid->addWidget(preview_stack_, 2, 0);
  grid->addWidget(result_bar_, 3, 0);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  return frame;
}

void FmtGui::add_shortcuts() {
  // The window is the parent of each shortcut, which keeps it alive after this function returns.
  // By default a shortcut works while its window is active, whichever child has the focus.
  auto bind = [this](QKeySequence keys, auto command) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, command);
  };
  // The menus carry the other keys. Ctrl+V on the window pastes a list; the
  // entry and the preview paste into themselves.
  bind(QKeySequence(Qt::CTRL | Qt::Key_V), [this] { paste_command(); });
  // Stays bound all the time, so cancel_run is also called when no run is under way.
  bind(QKeySequence(Qt::Key_Escape), [this] { cancel_run(); });
}

// Returns only once the box is dismissed, as the presenter's messages are modal.
void FmtGui::about_command() {
  services_.presenter->show_message(MessageKind::Information, QString::fromUtf8(kAboutTitle),
                                    about_text());
}

QString FmtGui::input_file() const { return input_entry_->text(); }

void FmtGui::set_input_file(const QString& path) {
  // A file and a pasted list exclude each other as input, so choosing a path drops the list.
  pasted_.reset();
  input_entry_->setText(path);
  // An empty path clears the entry and the pasted list but adds nothing to the remembered files.
  if (!path.isEmpty()) remember_input(path);
}

QPlainTextEdit* FmtGui::preview() const { return preview_; }

}  // namespace bramblet

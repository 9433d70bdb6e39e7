// A frame on a fresh preview folder with a tiny journal list, a recording
// presenter and a scripted DOI lookup; each test may change the services
// before it first asks for the frame.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "crossref/crossref_error.hpp"
#include "gui/fmt_gui.hpp"
#include "gui/fmt_parameters.hpp"
#include "gui/preview_directory.hpp"
#include "journals/journal_matcher.hpp"
#include "ports/doi_lookup.hpp"
#include "recording_presenter.hpp"
#include "support/resources.hpp"

namespace bramblet::testing {

namespace fs = std::filesystem;

inline constexpr const char* kLineA =
    "Smith, J.K., Jones, A.B. & Brown, C. (1998) A study of lizards in the desert. J. Biol. Chem. "
    "12: 100-110.";
inline constexpr const char* kLineAFormatted =
    "Smith, J.K., Jones, A.B., Brown, C. (1998): A study of lizards in the desert. Journal of "
    "Biological Chemistry 12:100-110";
inline constexpr const char* kLineB =
    "Smith, J. & Jones, K. Lizards of the desert. J. Biol. Chem. 12: 100-110 (1998).";
inline constexpr const char* kLineBFormatted =
    "Smith, J., Jones, K. (1998): Lizards of the desert. Journal of Biological Chemistry "
    "12:100-110.";

// Answers every lookup with one DOI, and fails the lookup numbered `fail_at`.
// Called on the run's thread; read by the test once the run has ended.
class ScriptedDoiLookup final : public DoiLookup {
 public:
  std::optional<std::u32string> doi_from_title(std::u32string_view, bool) override {
    ++calls;
    if (calls == fail_at) throw CrossrefError("no connection to the Crossref service");
    return answer;
  }
  int calls = 0;
  int fail_at = 0;
  std::optional<std::u32string> answer = U"doi:10.1000/abc";
};

// A visible top-level window with this title, if any.
inline QWidget* visible_window_titled(const QString& title) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == title) return widget;
  }
  return nullptr;
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from the defaults, whatever an earlier window remembered.
    QSettings().clear();
    std::string pattern = (fs::temp_directory_path() / "bramblet-app-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    work = pattern;
    journal_list = work / "journals.csv";
    std::ofstream(journal_list, std::ios::binary)
        << "Full name accepted\tAbbreviation with periods accepted\t"
           "Abbreviation without periods accepted\n"
           "Journal of Biological Chemistry\tJ. Biol. Chem.\tJ Biol Chem\n"
           "Zootaxa\tZootaxa\tZootaxa\n";

    // Preferences of earlier tests are gone (test mode keeps them apart from the user's).
    QSettings().clear();
    presenter = std::make_shared<RecordingPresenter>();
    doi = std::make_shared<ScriptedDoiLookup>();
    services.presenter = presenter;
    services.doi_lookup = doi;
    services.etiquette_email = "someone@example.org";
    services.log_echo = &echo;
    // On the run's thread.
    services.load_journal_list = [this]() -> std::unique_ptr<JournalFinder> {
      ++journal_loads;
      if (fail_journal_load) throw std::runtime_error("journals.csv is broken");
      return std::make_unique<JournalMatcher>(journal_list);
    };
  }

  void TearDown() override {
    gui_.reset();
    preview_directory_.reset();
    std::error_code ec;
    fs::remove_all(work, ec);
  }

  FmtGui& gui() {
    if (!gui_) {
      preview_directory_ = std::make_unique<PreviewDirectory>();
      gui_ = std::make_unique<FmtGui>(nullptr, preview_directory_->path(), services);
    }
    return *gui_;
  }

  fs::path write_input(const std::string& name, const std::string& content) {
    const fs::path path = work / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  void use_input(const fs::path& path) {
    gui().set_input_file(QString::fromStdString(path.string()));
  }

  void set_switch(Options option, bool on) {
    gui().parameters_frame()->switch_control(option)->setChecked(on);
  }
  void choose(Options option, int entry) {
    gui().parameters_frame()->list_control(option)->setCurrentIndex(entry);
  }

  // A command and the run it starts, to its end.
  void run(RunKind kind) {
    gui().run_command(kind);
    gui().wait_for_run();
  }
  void click(QPushButton* button) {
    button->click();
    gui().wait_for_run();
  }

  std::string preview_text() { return gui().preview_text().toStdString(); }
  fs::path output_file() { return gui().preview_dir() / "output"; }

  static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static ShownMessage done() {
    return {MessageKind::Information, "Done", "Processing is complete"};
  }
  static ShownMessage warning(std::string text) {
    return {MessageKind::Warning, "Warning", std::move(text)};
  }
  static ShownMessage error(std::string text) {
    return {MessageKind::Error, "Error", std::move(text)};
  }

  fs::path work;
  fs::path journal_list;
  std::shared_ptr<RecordingPresenter> presenter;
  std::shared_ptr<ScriptedDoiLookup> doi;
  FmtGuiServices services;
  std::ostringstream echo;
  std::atomic<int> journal_loads = 0;
  std::atomic<bool> fail_journal_load = false;

 private:
  std::unique_ptr<PreviewDirectory> preview_directory_;
  std::unique_ptr<FmtGui> gui_;
};

}  // namespace bramblet::testing

// Start-up and shutdown of the desktop program.
#pragma once

#include <memory>

#include "crossref/crossref_settings.hpp"
#include "gui/fmt_gui.hpp"
#include "gui/main_window.hpp"
#include "gui/preview_directory.hpp"

namespace bramblet {

// The running program's window with the folder it previews from. The folder
// outlives the window.
struct BrambletShell {
  std::unique_ptr<PreviewDirectory> preview_directory;
  std::unique_ptr<MainWindow> window;
  FmtGui* gui = nullptr;  // owned by the window
};

// What the program plugs in: the Crossref client made for each run from the
// start-up settings and the Preferences, and the contact e-mail of the file
// beside the program. The presenter is left to the caller.
FmtGuiServices program_services(const CrossrefSettings& settings);

// Builds the window "Bramblet" with a fresh preview folder, the close handler
// and the frame. Throws std::runtime_error when the logo cannot be read; the
// folder is removed again then.
std::unique_ptr<BrambletShell> build_main_window(FmtGuiServices services);

// The close handler: deletes the preview folder with its files and ends the
// event loop.
void close_window(BrambletShell& shell);

// Reads the start-up values of the DOI lookup (a configuration file that
// cannot be read stops here), builds the window and runs the event loop.
// Returns the program's exit status.
int gui_main(int argc, char** argv);

}  // namespace bramblet

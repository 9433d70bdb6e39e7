// The desktop program Bramblet.
#include "gui/gui_main.hpp"

int main(int argc, char** argv) { return bramblet::gui_main(argc, argv); }

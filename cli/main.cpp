// Placeholder until the command-line tool lands: echoes its arguments.
#include <iostream>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::cout << argv[i] << '\n';
  return 0;
}

/*
 * Turns the command line into run options and starts the run with them; a bad argument ends here
 * with the usage text before anything is opened.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/options.h"
#include "app/runner/runtime.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  tg::RunOptions options;
  try {
    options = tg::parseOptions(args);
  } catch (const tg::UsageError& e) {
    std::cerr << "twistgrip: " << e.what() << "\n" << tg::usageText();
    return tg::kExitBadInput;
  }
  return tg::runProgram(options, std::cout, std::cerr);
}

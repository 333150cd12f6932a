#pragma once
#include <filesystem>
#include <iosfwd>

#include "app/runner/options.h"

namespace tg {

// Exit codes of the program.
enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitBadInput = 2, kExitNoDisplay = 3 };

// Where scenes and templates are read from: --content, else $TWISTGRIP_CONTENT, else the
// content folder the program was built with.
std::filesystem::path contentDir(const RunOptions& o);

// Runs the program as the command line asks. Messages go to err, the run summary to out.
int runProgram(const RunOptions& o, std::ostream& out, std::ostream& err);

}  // namespace tg

#pragma once
// The program's command line, answered before the windows' application object exists, so that
// it needs no display.

#include <optional>

namespace vectors::ui {

// Sets the application's version (the project's), then reads the command line. --help (-h)
// and --version (-v) print their answer on standard output and the program is to end with
// status 0; an unknown option prints the parser's error on standard error, status 2. Returns
// nothing when there is nothing to answer: no arguments at all (then nothing is even parsed),
// or only Qt's own options (-style, -platform, ...) and other arguments, which the windows'
// application object takes as it always did.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace vectors::ui

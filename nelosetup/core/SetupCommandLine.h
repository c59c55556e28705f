#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SetupSession.h"

// Unattended use of the wizard, without a window:
//   nelosetup --check                  tests the connection of the nelo.ini beside the program
//   nelosetup --script FILE [--force]  runs the script after the version check
// Where the window would ask or refuse, the command refuses with the same text unless --force is given.

using TSetupSessionFactory = std::function<std::unique_ptr<ISetupSession>()>;

// True when the arguments ask for unattended use (so no window and no display are needed): any argument
// that starts with "--".
bool IsCommandLineUse(const std::vector<std::string>& args);

// Runs the command and returns the exit code: 0 when the connection works or every statement of the script
// ran and was committed, 128 + signal when SIGTERM or Ctrl-C stopped the script between two statements, 1
// otherwise (2 for arguments it does not understand). The run's log lines go to out;
// why it failed (the usage, a missing settings file or script, each failed statement, a refused or missing
// commit, an error) goes to err.
int RunSetupCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& iniFileName, const TSetupSessionFactory& makeSession);

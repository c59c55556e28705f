#pragma once

#include <string>

// The two decisions of the version check that need a person. The window asks with message boxes; the
// command line answers from its switches.
class ISetupPrompts {
  public:
    virtual ~ISetupPrompts() = default;
    // The database already holds the wizard's own version: true runs the script anyway.
    virtual bool ConfirmRerun(const std::string& question) = 0;
    // The database holds another version: the message is shown; true runs the script anyway (only the
    // command line with --force does that).
    virtual bool WrongVersion(const std::string& message) = 0;
};

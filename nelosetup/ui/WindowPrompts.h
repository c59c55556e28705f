#pragma once

#include "SetupPrompts.h"

// The version check's decisions as message boxes: the database's own version asks a warning question with
// Yes and No; another version is told in an information box and refuses.
class TWindowPrompts : public ISetupPrompts {
  public:
    bool ConfirmRerun(const std::string& question) override;
    bool WrongVersion(const std::string& message) override;
};

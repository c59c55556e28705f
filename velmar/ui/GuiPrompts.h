#pragma once

#include "UserPrompts.h"

// The boxes of the update tool shown with the shared message-box service.
class TGuiPrompts : public IUserPrompts {
  public:
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    void Notice(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
};

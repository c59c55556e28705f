#pragma once

#include <string>

// The message boxes the update tool shows. The window answers them with real boxes, the unattended mode
// writes them to the log and answers yes, and tests record and answer them.
class IUserPrompts {
  public:
    virtual ~IUserPrompts() = default;
    virtual void Error(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Information(const std::string& text) = 0;
    // A question-style box that has only an OK button.
    virtual void Notice(const std::string& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

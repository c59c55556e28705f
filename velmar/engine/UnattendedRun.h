#pragma once

#include <iosfwd>
#include <string>

#include "UserPrompts.h"
#include "VelmarFlow.h"
#include "modData.h"

// Boxes of a run without a display: their texts go to the log and to the error stream, and every question
// is answered with yes.
class TUnattendedPrompts : public IUserPrompts {
  public:
    explicit TUnattendedPrompts(std::ostream& err);
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    void Information(const std::string& text) override;
    void Notice(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;

  private:
    void Show(const std::string& kind, const std::string& text);
    std::ostream& err_;
};

// Takes the first area of the list.
class TFirstAreaChooser : public IAreaChooser {
  public:
    int ChooseArea(TFbQuery& areas) override;
};

// The window of a run without a display: messages go to the output stream.
class TConsoleView : public IVelmarView {
  public:
    explicit TConsoleView(std::ostream& out) : out_(out) {}
    void ShowMelding(const std::string& text) override;
    void ShowStatus(const std::vector<std::string>&) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    void StepProgress() override {}
    void HideWindow() override {}
    void StartCloseTimer() override {}

  private:
    std::ostream& out_;
};

// "velmar --unattended": the update run as if "Start" had been pressed. Returns the exit code: 0 when the run
// completed and the release was written, 1 otherwise.
int RunUnattended(const std::string& programFolder, const std::string& caption, std::ostream& out,
                  std::ostream& err);

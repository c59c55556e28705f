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

// Takes the area named on the command line (--gebied NUMBER|NAME): its gebiedid, or its description
// compared without regard to case. Without the option, or when it matches no area or several, it raises
// TAreaNotChosen with the list of areas: a run without a window never guesses the document folder.
class TOptionAreaChooser : public IAreaChooser {
  public:
    explicit TOptionAreaChooser(std::string option) : option_(std::move(option)) {}
    int ChooseArea(TFbQuery& areas) override;
    // The folder of another area would be a guess.
    void ChosenAreaHasNoFolder(int gebiedId) override;

  private:
    std::string option_;
};

// What the command line adds to a run without a window.
struct TUnattendedOptions {
    // --gebied: the area whose document folder is updated, where areas have folders of their own.
    std::string Gebied;
    // --herhaal-onderbroken: carry out again the instructions an earlier run left unfinished.
    bool HerhaalOnderbroken = false;
    // --proef: the trial run, which changes nothing.
    bool Proef = false;
};

// The window of a run without a display: messages go to the output stream.
class TConsoleView : public IVelmarView {
  public:
    TConsoleView(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void ShowMelding(const std::string& text) override;
    void ShowStatus(const std::vector<std::string>&) override {}
    void SetProgressMaximum(int) override {}
    void SetProgress(int) override {}
    void StepProgress() override {}
    // The summary goes to the output, the documents not found to the error stream as a warning.
    void ShowSummary(const std::vector<std::string>& lines,
                     const std::vector<std::string>& notFound) override;
    void HideWindow() override {}
    void StartCloseTimer() override {}

  private:
    std::ostream& out_;
    std::ostream& err_;
};

// "velmar --unattended": the update run as if "Start" had been pressed. Returns the exit code: 0 when the run
// completed and the release was written, 2 when the area was needed and not (or wrongly) given, 1 otherwise.
// With --proef the trial run: 0 when every instruction could be carried out.
int RunUnattended(const std::string& programFolder, const std::string& caption, std::ostream& out,
                  std::ostream& err, const TUnattendedOptions& options = {});

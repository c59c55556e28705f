#pragma once

#include <string>
#include <vector>

#include "UserPrompts.h"
#include "modData.h"
#include "modDatabase.h"
#include "modDocUpdate.h"

// What the flow asks of the main window (or of the unattended run, which has none).
class IVelmarView {
  public:
    virtual ~IVelmarView() = default;
    // Replaces the message shown (memMelding).
    virtual void ShowMelding(const std::string& text) = 0;
    // Replaces the instruction list (lbxDocStatus).
    virtual void ShowStatus(const std::vector<std::string>& lines) = 0;
    virtual void SetProgressMaximum(int maximum) = 0;
    virtual void SetProgress(int position) = 0;
    // One step per handled instruction; also lets the window handle its pending events.
    virtual void StepProgress() = 0;
    // The summary at the end of a run or trial run, with the instructions whose document was not found (a
    // warning: a municipality may have removed a template it does not use).
    virtual void ShowSummary(const std::vector<std::string>& lines,
                             const std::vector<std::string>& notFound) = 0;
    virtual void HideWindow() = 0;
    // Closes the program 50 ms later, as soon as it is idle.
    virtual void StartCloseTimer() = 0;
};

// The order in which the update tool calls the engine, the database module and the document folder lookup:
// the start-up when the window is first shown, and one update run per press of "Start".
class TVelmarFlow {
  public:
    TVelmarFlow(TmodDocUpdate& engine, TmodDatabase& database, TmodData& data, IUserPrompts& prompts,
                IVelmarView& view);

    // The log of the update tool: "docupd.txt" in the given folder, standard level only, each line with its
    // date and time.
    static void ConfigureLog(const std::string& folder);

    // Start-up: logs the start, shows the introduction, checks the instruction files and lists them. False
    // when the check failed (the close timer is then started).
    bool StartUp(const std::string& caption);
    // One update run. True when the instructions or the release-4 replacement completed and the release was
    // written to the database. Errors travel on to the caller after the connection was closed. While another
    // run holds the lock of the program folder nothing is done: the message says so, false.
    bool RunUpdate();
    // The trial run: connects to the database only to find the document folder, goes through the
    // instruction files changing nothing, and shows per instruction what the run would do. True when every
    // instruction could be carried out.
    bool RunTrial();

    const std::string& LastMelding() const { return lastMelding_; }
    std::string ProgramFolder() const { return engine_.ProgramFolder(); }

  private:
    void ShowSummary(bool trial);

    TmodDocUpdate& engine_;
    TmodDatabase& database_;
    TmodData& data_;
    IUserPrompts& prompts_;
    IVelmarView& view_;
    std::string lastMelding_;
};

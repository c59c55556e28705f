#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "InstructionResult.h"
#include "UserPrompts.h"
#include "WordProcessor.h"
#include "XMLDocumentActie.h"
#include "uLog.h"

class TXmlFile;

// The document instruction engine. It works through the instruction files (*.xml) in the folder "docupdate"
// beside the program, one instruction at a time: templates are added, copied or deleted in the document
// folder, and passages inside them are replaced, extended or removed through the word processor. The status
// of every instruction is written back to its file at once ("open" -> "bezig" -> "gesloten", or back to
// "open" when it failed), so an interrupted run can be resumed. Finished files are cleaned up and the highest
// release they bring is remembered. It also performs the one-time release-4 replacement of the whole
// document set from "docreplace4".
//
// The engine's concerns each have a file of their own: InstructionStore.cpp (the instruction files, their
// statuses and releases), UpdateRun.cpp (the run), DocumentActions.cpp (what an instruction does to the
// documents) and Release4Replacement.cpp (the one-time replacement); modDocUpdate.cpp holds the folders and
// the messages they share.
class TmodDocUpdate {
  public:
    // What happens to instructions that an earlier run left "bezig" (it stopped while carrying them out):
    // the user is asked, or the answer is given beforehand (a run without a window).
    enum class TRetryInterrupted { Ask, Yes, No };

    TmodDocUpdate(IUserPrompts& prompts, IWordProcessor& word);

    // The program's folder (ends in a separator); the base library's program folder unless set.
    std::string ProgramFolder() const;
    void SetProgramFolder(const std::string& folder);
    std::string DocUpdateDir() const;
    std::string DocReplace4Dir() const;
    // Supplies the document folder (ends in a separator), asked when it is first needed.
    void SetDocDirProvider(std::function<std::string()> provider) { docDirProvider_ = std::move(provider); }
    std::string DocumentDir();

    bool XMLBeschrijfbaar(std::string& FileName);
    void SchrijfStatus(std::vector<std::string>& Strings);
    bool StartUpdate(std::vector<std::string>& Strings);
    // The trial run: goes through every open instruction of every instruction file as a run would, but
    // changes nothing (no document, no instruction file, no status) and asks nothing: per instruction it
    // records the document found or not and, for an edit, the occurrences per story that would change. True
    // when every instruction could be carried out.
    bool StartTrial();
    // What became of each instruction of the last run or trial run, in the order handled.
    const std::vector<TInstructionResult>& Results() const { return results_; }
    bool CheckFor4();
    void DoMelding(const std::string& AText);
    void OnthoudVersie(const std::string& AVersie);

    void SetRetryInterrupted(TRetryInterrupted value) { retryInterrupted_ = value; }

    const std::string& LatestVersionNumber() const { return FLatestVersionNumber; }
    int AantalMeldingen() const { return FAantalMeldingen; }

    TNotifyTextEvent OnMelding;
    std::function<void()> OnActionProcessed;
    // Lets the window handle its pending events between steps; unset outside a window.
    std::function<void()> OnProcessMessages;
    // Receives the refreshed status listing after every instruction of a run.
    std::function<void(const std::vector<std::string>&)> OnStatus;

    // The steps, public so that they can be checked one by one.
    void HaalVolgendeActie(TXMLDocumentActie& Actie, std::string& FileName);
    // Writes the outcome into the element the instruction was picked from.
    void SchrijfActieStatus(const std::string& FileName, const TXMLDocumentActie& Actie, bool Outcome);
    bool VoerActieUit(const TXMLDocumentActie& Actie);
    bool KopieerBestand(const std::string& Source, const std::string& Target);
    bool KopieerNieuwDocument(const TXMLDocumentActie& Actie, bool Overwrite);
    bool KopieerDocument(const TXMLDocumentActie& Actie);
    bool VerwijderDocument(const TXMLDocumentActie& Actie);
    std::string ZoekDocumentPad(const std::string& Naam);
    bool VervangTekst(const TXMLDocumentActie& Actie);
    bool VoegTekstToe(const TXMLDocumentActie& Actie);
    bool VerwijderTekst(const TXMLDocumentActie& Actie);

    // One instruction of a file as it stands there.
    struct TStoredInstruction {
        TXMLDocumentActie Actie;
        std::string Nummer;
        std::string Status;
    };
    // The instructions of an instruction file in file order, read without changing anything; false (and
    // reported) when the file cannot be read or its numbers are refused.
    bool ReadInstructions(const std::string& fileName, std::vector<TStoredInstruction>& instructions);

    // The value of confirmatie that asks the user.
    static bool IsYesValue(const std::string& value);
    // The instruction number as read: blanks removed; empty or not a number gives -1.
    static int ReadNummer(const std::string& value);
    // A version text as a number (point or comma as decimal sign); 0 when it is none.
    static double VersionNumber(const std::string& value);
    // A document name from an instruction may name a file in a folder, never a path.
    static bool IsSafeDocumentName(const std::string& name);

  private:
    // An instruction whose status is "bezig".
    struct TBusyInstruction {
        std::string file;
        std::string nummer;
        std::string actie;
        std::string naam;
    };

    void Report(const std::string& text);
    void ProcessMessages();
    std::vector<std::string> InstructionFiles() const;
    // Loads an instruction file and checks its structure and its numbers; reports and returns false for a
    // malformed one (once per run), and notes a file whose numbers are refused.
    bool LoadInstructionFile(const std::string& fileName, TXmlFile& file);
    // Opens the document, runs the edit, saves the document only when the edit changed it.
    bool EditDocument(const TXMLDocumentActie& Actie, int restartInterval,
                      const std::function<TEditResult(TEditMode)>& edit,
                      const std::function<std::string(const std::string&)>& notFoundText);
    std::string NotFoundTail() const;
    std::vector<TBusyInstruction> BusyInstructions();
    static std::string DescribeBusy(const std::vector<TBusyInstruction>& busy);
    // Offers to carry out again the instructions an earlier run left "bezig"; puts them back to "open" on
    // yes.
    void OfferToRetryInterrupted();
    // Removes the temporary files that an interrupted write left in the document folder.
    void RemoveInterruptedWriteLeftovers();
    // The closing text of a run that left files unread or instructions unfinished; empty when there are none.
    std::string UnfinishedText();
    // The closing text of a run that the numbers of its instruction files stopped before it began.
    std::string RefusedNumbersText() const;

    IUserPrompts& prompts_;
    IWordProcessor& word_;
    std::string programFolder_;
    std::function<std::string()> docDirProvider_;
    std::string FLatestVersionNumber;
    int FAantalMeldingen = 0;
    // The instruction files that could not be read in this run.
    std::set<std::string> reportedMalformed_;
    // The instruction files refused for their numbers, with what is wrong with them.
    std::map<std::string, std::string> refusedNumbers_;
    TRetryInterrupted retryInterrupted_ = TRetryInterrupted::Ask;
    std::string lastMelding_;
    // Set during a trial run: the actions only look and count.
    bool trial_ = false;
    std::vector<TInstructionResult> results_;
    // The result of the instruction being carried out; null outside an instruction.
    TInstructionResult* current_ = nullptr;
};

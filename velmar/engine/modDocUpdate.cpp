/*
 * Shared plumbing for the engine: the folders derived from the program folder, the document folder
 * asked of a provider, and the forwarding of messages and event pumping to optional callbacks.
 */
#include "modDocUpdate.h"

#include "FolderEntries.h"
#include "ProgramFolder.h"

TmodDocUpdate::TmodDocUpdate(IUserPrompts& prompts, IWordProcessor& word) : prompts_(prompts), word_(word) {}

std::string TmodDocUpdate::ProgramFolder() const {
    return programFolder_.empty() ? ::ProgramFolder() : programFolder_;
}

void TmodDocUpdate::SetProgramFolder(const std::string& folder) {
    // Stored with a separator so the "docupdate/" and "docreplace4/" suffixes below form paths.
    programFolder_ = WithSeparator(folder);
}

std::string TmodDocUpdate::DocUpdateDir() const {
    return ProgramFolder() + "docupdate/";
}

std::string TmodDocUpdate::DocReplace4Dir() const {
    return ProgramFolder() + "docreplace4/";
}

std::string TmodDocUpdate::DocumentDir() {
    return docDirProvider_ ? WithSeparator(docDirProvider_()) : std::string();
}

void TmodDocUpdate::DoMelding(const std::string& AText) {
    // Remembered even when no handler is set.
    lastMelding_ = AText;
    if (OnMelding) {
        OnMelding(this, AText);
    }
}

void TmodDocUpdate::Report(const std::string& text) {
    DoMelding(text);
    AppLog().AddLog(ltStandard, text);
}

void TmodDocUpdate::ProcessMessages() {
    if (OnProcessMessages) {
        OnProcessMessages();
    }
}

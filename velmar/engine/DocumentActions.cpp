#include <filesystem>

#include "DocumentReplace.h"
#include "FileBytes.h"
#include "FolderEntries.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modDocUpdate.h"
#include "xolib.h"

// The document actions of the instructions: copying, adding, deleting documents in the document folder, and
// the edits inside a document through the word processor.

namespace fs = std::filesystem;

namespace {

constexpr const char* kCR = "\r";

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

bool TmodDocUpdate::IsSafeDocumentName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

void TmodDocUpdate::RemoveInterruptedWriteLeftovers() {
    std::string docDir = DocumentDir();
    std::error_code ec;
    if (docDir.empty() || !fs::is_directory(docDir, ec)) {
        return;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(docDir, ec)) {
        std::string name = e.path().filename().string();
        if (IsInterruptedWriteLeftover(name) && e.is_regular_file(ec) && !e.is_symlink(ec)) {
            std::error_code removeError;
            if (fs::remove(e.path(), removeError)) {
                AppLog().AddLog(
                    ltStandard,
                    "Tijdelijk bestand van een onderbroken schrijfactie verwijderd: " + e.path().string());
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// File steps

bool TmodDocUpdate::KopieerBestand(const std::string& Source, const std::string& Target) {
    try {
        if (!IsFile(Source)) {
            Report(Format("Kan bestand '%s' niet vinden, controleer de paden", Source));
            return false;
        }
        Report("Kopieren van bestand '" + Source + "' naar '" + Target + "'");
        // The old version stays beside the new one. A second backup on the same day gets a number, so that it
        // never replaces the first.
        const std::string stamp = FormatDateTime("yyyy mm dd", Now());
        std::string backup =
            ReplaceKeepingBackup(Source, Target, [&](const std::string& target, int attempt) {
                fs::path t(target);
                std::string number = attempt > 1 ? "(" + std::to_string(attempt) + ") " : "";
                return (t.parent_path() / ("orgineel van " + stamp + " " + number + t.filename().string()))
                    .string();
            });
        if (!backup.empty()) {
            AppLog().AddLog(ltStandard,
                            "De vorige versie van '" + Target + "' staat nu als '" + backup + "'");
        }
        Report("Kopieren van bestand '" + Source + "' naar '" + Target + "' gelukt.");
        return true;
    } catch (const XOException& e) {
        // The text names the files and the reason; the document is as it was.
        Report(e.what());
        return false;
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, e.what());
        DoMelding(std::string("Foutmelding : ") + e.what());
        return false;
    }
}

bool TmodDocUpdate::KopieerNieuwDocument(const TXMLDocumentActie& Actie, bool Overwrite) {
    bool found = false;
    std::string docDir = DocumentDir();
    std::string copied;
    // .odt comes last, so that a folder without OpenDocument files behaves as before.
    for (const char* ext : {".doc", ".docx", ".rtf", ".txt", ".odt"}) {
        std::string source = DocUpdateDir() + Actie.DocumentNaam + ext;
        if (!IsFile(source)) {
            continue;
        }
        std::string target = docDir + Actie.DocumentNaam + ext;
        if (!Overwrite && IsFile(target)) {
            found = true;
            continue;
        }
        found = true;
        copied += (copied.empty() ? "" : ", ") + FileName(target);
        // A failed copy ends the instruction: a later kind copied after it would report the whole as done.
        if (!trial_ && !KopieerBestand(source, target)) {
            return false;
        }
    }
    if (current_) {
        current_->Kind = !found           ? TInstructionResult::TKind::DocumentNotFound
                         : copied.empty() ? TInstructionResult::TKind::AlreadyDone
                                          : TInstructionResult::TKind::Done;
        current_->Document = copied;
        if (found && copied.empty()) {
            current_->Reason = "het document staat er al";
        }
    }
    if (!found && !trial_) {
        prompts_.Warning("Waarschuwing; document " + Actie.DocumentNaam + " niet gevonden");
    }
    return true;
}

bool TmodDocUpdate::KopieerDocument(const TXMLDocumentActie& Actie) {
    std::string docDir = DocumentDir();
    std::string ext = ".doc";
    if (IsFile(docDir + Actie.ZoekTekst + ".rtf")) {
        ext = ".rtf";
    } else if (IsFile(docDir + Actie.ZoekTekst + ".txt")) {
        ext = ".txt";
    }
    std::string source = docDir + Actie.ZoekTekst + ext;
    std::string target = docDir + Actie.Vervanging + ext;
    if (IsFile(source)) {
        if (current_) {
            current_->Document = FileName(target);
        }
        if (IsFile(target)) {
            if (current_) {
                current_->Kind = TInstructionResult::TKind::AlreadyDone;
                current_->Reason = "de kopie bestaat al";
            }
            return true;
        }
        return trial_ || KopieerBestand(source, target);
    }
    if (current_) {
        current_->Kind = TInstructionResult::TKind::DocumentNotFound;
    }
    if (trial_) {
        return true;
    }
    prompts_.Warning("Waarschuwing; document " + Actie.ZoekTekst + ext +
                     " niet gevonden, had wel gemoeten, neem contact op met Orvanto");
    return true;
}

bool TmodDocUpdate::VerwijderDocument(const TXMLDocumentActie& Actie) {
    std::string base = DocumentDir() + Actie.DocumentNaam;
    std::string tried;
    bool result = true;
    bool found = false;
    for (const char* ext : {"", ".nlo", ".rtf", ".txt", ".doc"}) {
        tried = base + ext;
        if (IsFile(tried)) {
            std::error_code ec;
            result = trial_ || fs::remove(tried, ec);
            found = true;
            if (current_) {
                current_->Document = FileName(tried);
            }
            break;
        }
    }
    if (!found) {
        if (current_) {
            current_->Kind = TInstructionResult::TKind::DocumentNotFound;
        }
        AppLog().AddLog(ltStandard, "Waarschuwing; document " + Actie.DocumentNaam + " niet gevonden");
    }
    AppLog().AddLog(ltStandard, "Deleting file " + tried);
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Edits inside documents

std::string TmodDocUpdate::ZoekDocumentPad(const std::string& Naam) {
    std::string docDir = DocumentDir();
    // .docx and then OpenDocument come last: templates of those kinds are edited too, where a file of an
    // older kind is absent, so a folder without them behaves as before.
    for (const char* ext : {".rtf", ".txt", ".doc", ".docx", ".odt", ".ott"}) {
        if (IsFile(docDir + Naam + ext)) {
            return docDir + Naam + ext;
        }
    }
    if (current_) {
        current_->Kind = TInstructionResult::TKind::DocumentNotFound;
    }
    Report("Het bestand '" + docDir + Naam + "' is niet gevonden, kan de aanpassing daarom niet doen!");
    return "";
}

std::string TmodDocUpdate::NotFoundTail() const {
    return "niet uitvoeren. Het programma gaat gewoon door, omdat waarschijnlijk de tekst al aangepast was. "
           "In Word "
           "is het document nu geopend, indien u dit wilt controleren.";
}

bool TmodDocUpdate::EditDocument(const TXMLDocumentActie& Actie, int restartInterval,
                                 const std::function<TEditResult(TEditMode)>& edit,
                                 const std::function<std::string(const std::string&)>& notFoundText) {
    std::string path = ZoekDocumentPad(Actie.DocumentNaam);
    if (path.empty()) {
        return true;
    }
    bool result = true;
    bool opened = false;
    try {
        word_.Connect();
        word_.Open(path);
        opened = true;
    } catch (const TDocumentRefused& e) {
        // The editing layer leaves the document as it was and says which file and why.
        Report(e.what());
        result = false;
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, e.what());
        Report("Kan geen connectie maken met word of het document");
        result = false;
    }
    if (current_) {
        current_->Document = FileName(path);
    }
    if (opened) {
        try {
            const TEditResult edited = edit(trial_ ? TEditMode::CountOnly : TEditMode::Apply);
            const TAddOutcome outcome = edited.Outcome();
            if (current_) {
                current_->Changed = edited.Changed;
                current_->IsEdit = outcome == TAddOutcome::Added;
                if (outcome != TAddOutcome::Added) {
                    current_->Kind = TInstructionResult::TKind::AlreadyDone;
                    current_->Reason = outcome == TAddOutcome::NotFound ? "de zoektekst komt er niet in voor"
                                                                        : "de extra tekst staat er al";
                }
            }
            if (trial_) {
                // Only counted: nothing is shown, nothing is written.
            } else if (outcome == TAddOutcome::NotFound) {
                word_.ShowWindow();
                std::string text = notFoundText(path);
                prompts_.Information(text);
                AppLog().AddLog(ltStandard, text);
            } else if (outcome == TAddOutcome::AlreadyThere) {
                Report("De extra tekst '" + Actie.Vervanging + "' staat in '" + path + "' al na '" +
                       Actie.ZoekTekst + "'; er is niets toegevoegd.");
            }
            // Only a changed document is written back: every save rewrites the file, and a legacy .doc goes
            // through a conversion that loses fields and layout.
            if (outcome == TAddOutcome::Added && !trial_) {
                word_.Save();
                AppLog().AddLog(ltStandard, "Gewijzigd in '" + path + "': " + edited.Changed.Describe());
            }
        } catch (const TDocumentRefused& e) {
            Report(e.what());
            result = false;
        }
        word_.CloseDocument();
    }
    if (Actie.nummer % restartInterval == 0) {
        word_.Quit();
    }
    word_.Disconnect();
    return result;
}

bool TmodDocUpdate::VervangTekst(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 5,
        [&](TEditMode mode) { return word_.FindAndReplace(Actie.ZoekTekst, Actie.Vervanging, mode); },
        [&](const std::string& path) {
            return "Kan de vervanging in '" + path + "' van" + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   "naar" + kCR + "'" + Actie.Vervanging + "'" + kCR + NotFoundTail();
        });
}

// The text is added only where it does not already follow the search text, so that an instruction carried
// out again after an interruption does not add it twice.
bool TmodDocUpdate::VoegTekstToe(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 10,
        [&](TEditMode mode) { return word_.FindAndAddAfter(Actie.ZoekTekst, Actie.Vervanging, mode); },
        [&](const std::string& path) {
            return "Kan de extra tekst in '" + path + "' van " + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   "naar" + kCR + "'" + Actie.Vervanging + "'" + kCR + NotFoundTail();
        });
}

bool TmodDocUpdate::VerwijderTekst(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 10, [&](TEditMode mode) { return word_.FindAndReplace(Actie.ZoekTekst, "", mode); },
        [&](const std::string& path) {
            return "Kan de verwijdering in '" + path + "' van " + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   NotFoundTail();
        });
}

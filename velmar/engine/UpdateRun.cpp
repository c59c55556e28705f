#include <filesystem>

#include "FolderEntries.h"
#include "TerminationSignals.h"
#include "XmlFile.h"
#include "modDocUpdate.h"
#include "xolib.h"

// The update run: checks every instruction file first, then carries out the open instructions one at a time,
// writing each one's status back, and ends with what is left unfinished.

namespace fs = std::filesystem;

namespace {

constexpr const char* kCR = "\r";

}  // namespace

std::string TmodDocUpdate::UnfinishedText() {
    std::string text;
    std::string skipped;
    for (const std::string& name : InstructionFiles()) {
        if (reportedMalformed_.count(name) != 0) {
            skipped += "\r\n- " + name;
        }
    }
    if (!skipped.empty()) {
        text += "Deze instructiebestanden zijn overgeslagen, omdat ze niet gelezen konden worden:" + skipped;
    }
    std::vector<TBusyInstruction> busy = BusyInstructions();
    if (!busy.empty()) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += "Deze instructies zijn begonnen maar niet afgemaakt (status 'bezig'):" + DescribeBusy(busy);
    }
    if (text.empty()) {
        return text;
    }
    text +=
        "\r\nDe update is daarom niet voltooid en de documentversie wordt niet bijgewerkt; de "
        "instructiebestanden blijven bewaard. Herstel of vervang een overgeslagen bestand. Laat een "
        "onderbroken instructie opnieuw uitvoeren (zonder venster: velmar --unattended "
        "--herhaal-onderbroken), of zet haar status op 'gesloten' als u zeker weet dat de wijziging al is "
        "doorgevoerd. Start het programma daarna opnieuw.";
    return text;
}

std::string TmodDocUpdate::RefusedNumbersText() const {
    std::string text =
        "Er is niets uitgevoerd: de nummers van de instructies in deze instructiebestanden kloppen niet:";
    for (const auto& [name, faults] : refusedNumbers_) {
        text += "\r\n- " + name + ": " + faults;
    }
    return text +
           "\r\nElke instructie in een bestand heeft een eigen nummer nodig, een positief geheel getal, "
           "zodat "
           "haar voortgang in het bestand kan worden bijgehouden. De instructiebestanden en de documenten "
           "zijn "
           "niet gewijzigd en de documentversie wordt niet bijgewerkt. Herstel de nummers en start het "
           "programma daarna opnieuw.";
}

bool TmodDocUpdate::StartUpdate(std::vector<std::string>& Strings) {
    FLatestVersionNumber.clear();
    reportedMalformed_.clear();
    refusedNumbers_.clear();
    results_.clear();
    bool result = false;
    bool lastOutcome = false;
    if (InstructionFiles().empty()) {
        return false;
    }
    // Every file is checked before anything runs: a file whose numbers do not identify its instructions stops
    // the whole run, as the releases must be carried out in their order.
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        LoadInstructionFile(name, file);
    }
    if (!refusedNumbers_.empty()) {
        Report(RefusedNumbersText());
        return false;
    }
    RemoveInterruptedWriteLeftovers();
    if (word_.IsRunning()) {
        prompts_.Notice(
            "MS Word wordt exclusief gebruikt voor deze update, het is verstandig om MS Word te sluiten.");
    }
    OfferToRetryInterrupted();
    TXMLDocumentActie actie;
    do {
        ProcessMessages();
        // SIGTERM or Ctrl-C: stop between two instructions. Each finished instruction has its status written
        // and no document is half written, so the next run goes on where this one stopped; this run records
        // no release.
        if (TerminationSignals::Requested()) {
            Report(
                "De update is afgebroken op verzoek van het systeem. De volgende keer gaat de update verder "
                "bij de eerste instructie die nog open staat.");
            return false;
        }
        std::string fileName;
        HaalVolgendeActie(actie, fileName);
        if (actie.nummer > 0) {
            bool outcome = false;
            results_.push_back(TInstructionResult::For(fileName, std::to_string(actie.nummer), actie.Actie,
                                                       actie.DocumentNaam));
            TInstructionResult& result = results_.back();
            current_ = &result;
            lastMelding_.clear();
            try {
                if (actie.Confirmatie) {
                    if (prompts_.AskYesNo(actie.Beschrijving + kCR +
                                          " Wilt u deze wijziging laten doorvoeren?")) {
                        outcome = VoerActieUit(actie);
                    } else {
                        result.Kind = TInstructionResult::TKind::Declined;
                        outcome = true;
                    }
                } else {
                    outcome = VoerActieUit(actie);
                }
            } catch (...) {
                // An instruction that raised is not done: it goes back to "open" and is picked again next
                // run.
                current_ = nullptr;
                result.Kind = TInstructionResult::TKind::Failed;
                result.Reason = "de uitvoering werd afgebroken door een fout";
                if (OnActionProcessed) {
                    OnActionProcessed();
                }
                SchrijfActieStatus(fileName, actie, false);
                throw;
            }
            current_ = nullptr;
            if (!outcome) {
                result.Kind = TInstructionResult::TKind::Failed;
                result.Reason = lastMelding_.empty() ? "onbekende reden" : lastMelding_;
            }
            lastOutcome = outcome;
            if (OnActionProcessed) {
                OnActionProcessed();
            }
            SchrijfActieStatus(fileName, actie, lastOutcome);
        }
        SchrijfStatus(Strings);
        if (OnStatus) {
            OnStatus(Strings);
        }
    } while (actie.nummer > 0 && lastOutcome);

    // A file that could not be read, or an instruction left unfinished, means the update is not complete:
    // the run says which, and its release is not recorded.
    std::string unfinished = UnfinishedText();
    if (!unfinished.empty()) {
        bool failedBefore = actie.nummer > 0 && !lastOutcome;
        Report(failedBefore ? lastMelding_ + "\r\n\r\n" + unfinished : unfinished);
    } else if (actie.nummer == -1) {
        prompts_.Information("Alle updates zijn verwerkt");
        result = true;
    }
    if (word_.IsRunning()) {
        word_.ShowWindow();
    }
    return result;
}

bool TmodDocUpdate::VoerActieUit(const TXMLDocumentActie& Actie) {
    AppLog().AddLogFmt(ltStandard, "Uitvoeren van actie %s op document %s", Actie.Actie, Actie.DocumentNaam);
    std::string actie = LowerCase(Actie.Actie);
    for (const std::string& name : {Actie.DocumentNaam, actie == "kopie" ? Actie.ZoekTekst : std::string(),
                                    actie == "kopie" ? Actie.Vervanging : std::string()}) {
        if (!IsSafeDocumentName(name)) {
            Report("De documentnaam '" + name + "' in instructie " + std::to_string(Actie.nummer) +
                   " is niet toegestaan: een naam mag geen map, scheidingsteken of '..' bevatten.");
            return false;
        }
    }
    std::string docDir = DocumentDir();
    std::error_code ec;
    if (docDir.empty() || !fs::is_directory(docDir, ec)) {
        Report("De map met brondocumenten '" + docDir +
               "' bestaat niet, de actie kan niet worden uitgevoerd.");
        return false;
    }
    bool result = true;
    if (actie == "nieuw") {
        result = KopieerNieuwDocument(Actie, true);
    } else if (actie == "controleerbestaan") {
        result = KopieerNieuwDocument(Actie, false);
    } else if (actie == "kopie") {
        result = KopieerDocument(Actie);
    } else if (actie == "vervang") {
        result = VervangTekst(Actie);
    } else if (actie == "verwijder") {
        result = VerwijderTekst(Actie);
    } else if (actie == "erase") {
        result = VerwijderDocument(Actie);
    } else if (actie == "extra") {
        result = VoegTekstToe(Actie);
    } else {
        // Not carried out, so not done: the instruction stays open and the run ends here.
        Report("Interne fout, actie is niet herkend (" + Actie.Actie + ") in instructie " +
               std::to_string(Actie.nummer) + " voor document '" + Actie.DocumentNaam +
               "'; bekend zijn nieuw, controleerbestaan, kopie, vervang, verwijder, erase en extra. De " +
               "instructie is niet uitgevoerd.");
        result = false;
    }
    AppLog().AddLog(ltStandard, "Uitvoeren gedaan");
    return result;
}

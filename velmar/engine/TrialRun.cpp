/*
 * Looks at each open or interrupted instruction of every instruction file without carrying out the
 * update, and collects one result per instruction in results_ for the summary. The engine is put
 * into trial mode for the whole call, and a guard object restores it on every exit. A file that
 * cannot be read becomes a single failed result, and the call returns true only when no result
 * failed.
 */
#include "FolderEntries.h"
#include "modDocUpdate.h"
#include "uLog.h"

// The trial run: every open instruction is looked at as a run would carry it out, and nothing changes.

bool TmodDocUpdate::StartTrial() {
    FLatestVersionNumber.clear();
    reportedMalformed_.clear();
    refusedNumbers_.clear();
    results_.clear();
    trial_ = true;
    // Runs on every way out, including an exception from VoerActieUit or ReadInstructions, so the
    // engine never stays in trial mode or keeps pointing at an entry of results_.
    struct TrialEnd {
        TmodDocUpdate& engine;
        ~TrialEnd() {
            engine.trial_ = false;
            engine.current_ = nullptr;
        }
    } trialEnd{*this};
    AppLog().AddLog(ltStandard, "Proef: er wordt niets gewijzigd");
    bool all = true;
    if (HasEntries(DocReplace4Dir())) {
        auto replacement = TInstructionResult::For("docreplace4", "-", "vervang alle documenten", "");
        replacement.Reason = "de documenten gaan naar de submap pre4_documents en worden vervangen";
        results_.push_back(replacement);
    }
    for (const std::string& name : InstructionFiles()) {
        std::vector<TStoredInstruction> instructions;
        lastMelding_.clear();
        if (!ReadInstructions(name, instructions)) {
            auto unread = TInstructionResult::For(name, "-", "", "");
            unread.Kind = TInstructionResult::TKind::Failed;
            // A file whose name is in refusedNumbers_ gets its numbering faults as the reason, any
            // other the last message.
            unread.Reason = refusedNumbers_.count(name) != 0
                                ? "de nummers van de instructies kloppen niet: " + refusedNumbers_[name]
                                : lastMelding_;
            results_.push_back(unread);
            all = false;
            continue;
        }
        for (const TStoredInstruction& stored : instructions) {
            const bool interrupted = stored.Status == "bezig";
            // Only statuses 'open' and 'bezig' are looked at; any other status is skipped without
            // a result.
            if (stored.Status != "open" && !interrupted) {
                continue;
            }
            results_.push_back(
                TInstructionResult::For(name, stored.Nummer, stored.Actie.Actie, stored.Actie.DocumentNaam));
            // The reference stays valid only until the next push_back; current_ is cleared before
            // that happens.
            TInstructionResult& result = results_.back();
            if (interrupted && retryInterrupted_ != TRetryInterrupted::Yes) {
                result.Kind = TInstructionResult::TKind::Failed;
                result.Reason =
                    "begonnen maar niet afgemaakt (status 'bezig'); een run voert haar alleen opnieuw uit "
                    "met --herhaal-onderbroken";
                all = false;
                continue;
            }
            lastMelding_.clear();
            current_ = &result;
            bool outcome = false;
            try {
                outcome = VoerActieUit(stored.Actie);
            } catch (const std::exception& e) {
                lastMelding_ = e.what();
            }
            current_ = nullptr;
            if (!outcome) {
                result.Kind = TInstructionResult::TKind::Failed;
                result.Reason = lastMelding_.empty() ? "onbekende reden" : lastMelding_;
                all = false;
            }
            if (OnActionProcessed) {
                OnActionProcessed();
            }
            ProcessMessages();
        }
    }
    return all;
}

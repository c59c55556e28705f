#pragma once

#include <string>
#include <vector>

#include "DocumentEditor.h"

// What became of one instruction in a run, or would become of it in a trial run.
struct TInstructionResult {
    enum class TKind {
        Done,         // carried out (or, in a trial run, can be)
        AlreadyDone,  // nothing left to change: the search text no longer occurs, or the addition is there
        Declined,     // the user answered no to its question
        DocumentNotFound,  // the document it names is not in the document folder (a warning)
        Failed,            // not carried out; Reason says why
    };
    std::string File;
    std::string Nummer;
    std::string Actie;
    std::string Naam;
    TKind Kind = TKind::Done;
    // The document the instruction worked on (or would), without its folder; empty when none.
    std::string Document;
    // For an edit inside a document: the occurrences changed per story (or that would be).
    TStoryCounts Changed;
    bool IsEdit = false;
    std::string Reason;

    static TInstructionResult For(std::string file, std::string nummer, std::string actie, std::string naam) {
        TInstructionResult r;
        r.File = std::move(file);
        r.Nummer = std::move(nummer);
        r.Actie = std::move(actie);
        r.Naam = std::move(naam);
        return r;
    }
};

// The summary of a run (trial: of a trial run) in lines for the user: one line per instruction, then the
// totals.
std::vector<std::string> SummaryLines(const std::vector<TInstructionResult>& results, bool trial);
// The instructions whose document was not found, as "a.xml, instructie 3 ('brief')"; empty when none.
std::vector<std::string> NotFoundDocuments(const std::vector<TInstructionResult>& results);

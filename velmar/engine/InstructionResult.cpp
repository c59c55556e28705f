/*
 * Turns the results of a run into lines for the user. Outcome phrases one result in either trial
 * or run wording. SummaryLines adds a header, one line per instruction and a totals line, and
 * NotFoundDocuments lists only the not-found warnings.
 */
#include "InstructionResult.h"

namespace {

std::string Outcome(const TInstructionResult& r, bool trial) {
    using TKind = TInstructionResult::TKind;
    switch (r.Kind) {
        case TKind::Done: {
            std::string text = trial ? "kan worden uitgevoerd" : "uitgevoerd";
            if (!r.Document.empty()) {
                text += " in '" + r.Document + "'";
            }
            // For an edit, the counts from Changed take the place of Reason; any other instruction
            // shows Reason in parentheses when it is set.
            if (r.IsEdit) {
                text += trial ? ", te wijzigen: " : ", gewijzigd: ";
                text += r.Changed.Describe();
            } else if (!r.Reason.empty()) {
                text += " (" + r.Reason + ")";
            }
            return text;
        }
        case TKind::AlreadyDone:
            return "al gedaan" + (r.Document.empty() ? std::string() : " in '" + r.Document + "'") +
                   (r.Reason.empty() ? std::string() : " (" + r.Reason + ")");
        case TKind::Declined:
            return trial ? "vraagt om bevestiging" : "overgeslagen, op uw antwoord 'nee'";
        case TKind::DocumentNotFound:
            return "document niet gevonden (waarschuwing)";
        case TKind::Failed:
            return (trial ? "kan niet worden uitgevoerd: " : "mislukt: ") + r.Reason;
    }
    // Reached only for a Kind value outside the enumerators.
    return "";
}

}  // namespace

std::vector<std::string> SummaryLines(const std::vector<TInstructionResult>& results, bool trial) {
    using TKind = TInstructionResult::TKind;
    std::vector<std::string> lines;
    lines.push_back(trial ? "Proef: wat de update zou doen (er is niets gewijzigd):"
                          : "Overzicht van de update:");
    int done = 0;
    int already = 0;
    int notFound = 0;
    int failed = 0;
    TStoryCounts changed;
    for (const TInstructionResult& r : results) {
        // Action "vervang" with name "brief" gives "vervang 'brief'"; without a name only the
        // action shows.
        std::string what = r.Actie + (r.Naam.empty() ? std::string() : " '" + r.Naam + "'");
        lines.push_back("- " + r.File + ", instructie " + r.Nummer + " (" + what + "): " + Outcome(r, trial));
        switch (r.Kind) {
            case TKind::Done:
                ++done;
                changed += r.Changed;
                break;
            // Declined results are counted with the ones already done, so the four totals always
            // add up to the number of results.
            case TKind::AlreadyDone:
            case TKind::Declined:
                ++already;
                break;
            case TKind::DocumentNotFound:
                ++notFound;
                break;
            case TKind::Failed:
                ++failed;
                break;
        }
    }
    // With no results, the list still gets a line saying so, between the header and the totals.
    if (results.empty()) {
        lines.push_back("- er staan geen instructies open");
    }
    // Two done and one failed in a real run give "Uitgevoerd: 2, al gedaan: 0, document niet
    // gevonden: 0, mislukt: 1."
    std::string totals = (trial ? "Uit te voeren: " : "Uitgevoerd: ") + std::to_string(done) +
                         ", al gedaan: " + std::to_string(already) +
                         ", document niet gevonden: " + std::to_string(notFound) +
                         (trial ? ", niet uit te voeren: " : ", mislukt: ") + std::to_string(failed) + ".";
    // The changed places are appended only when at least one occurrence was counted.
    if (changed.Total() > 0) {
        totals += (trial ? " Te wijzigen plaatsen: " : " Gewijzigde plaatsen: ") + changed.Describe() + ".";
    }
    lines.push_back(totals);
    return lines;
}

std::vector<std::string> NotFoundDocuments(const std::vector<TInstructionResult>& results) {
    std::vector<std::string> list;
    for (const TInstructionResult& r : results) {
        if (r.Kind == TInstructionResult::TKind::DocumentNotFound) {
            list.push_back(r.File + ", instructie " + r.Nummer + " ('" + r.Naam + "')");
        }
    }
    return list;
}

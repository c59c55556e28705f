/*
 * Defines the "Leges" report module: which settings it offers, how given values become
 * TLegesCriteria, and the result with one table. ReadLegesSettings builds the specs on every call,
 * taking the permit choices from the database and the default period from the calendar year of
 * Context.Now. ComputeLegesModule checks the given values against those same specs and maps each
 * checked flag to its optional criterion. It then writes the criteria in words and has
 * ComputeLeges fill the single table. The setting names equal the object names of the frame's
 * widgets.
 */
#include "leges.h"

#include "LegesReport.h"
#include "ReportSettings.h"
#include "XODateTime.h"

namespace {

// The settings with the permit choices read from the database; the same items resolve a chosen text.
struct TLegesSettings {
    // These are in the same order as the choice texts built from them, so a choice index picks the
    // matching (product type, module) pair.
    TComboItems ProduktTypen;
    std::vector<TSettingSpec> Specs;
};

// The choice lists whose start state is "none selected" take the empty text for it.
std::vector<std::string> WithNone(const std::vector<std::string>& items) {
    // The empty text goes first, so index 0 means "none" and each real item moves up by one.
    std::vector<std::string> all{""};
    all.insert(all.end(), items.begin(), items.end());
    return all;
}

TLegesSettings ReadLegesSettings(TReportContext& Context) {
    TLegesSettings s;
    // The permit choices are read from the database again on each call.
    s.ProduktTypen = LegesProduktTypeItems(Context.Database);
    std::vector<std::string> produktTypen;
    for (const auto& item : s.ProduktTypen) {
        produktTypen.push_back(item.Text);
    }
    const int year = YearOf(Context.Now);
    s.Specs = {
        Setting("chkProduktType", TSettingKind::Flag, "1", "Alleen leges van de gekozen vergunning"),
        Setting("cbxProduktType", TSettingKind::Choice, produktTypen.empty() ? "" : produktTypen.front(),
                "De vergunning (ProduktType)", produktTypen),
        Setting("chkSoortLeges", TSettingKind::Flag, "0", "Alleen leges van de gekozen soort"),
        Setting("cbxSoortLeges", TSettingKind::Choice, LegesSoorten().front(), "Soort leges", LegesSoorten()),
        Setting("chkPeriode", TSettingKind::Flag, "0",
                "Alleen leges waarvan de periode begint in de periode"),
        Setting("dtpPeriodeVan", TSettingKind::Date, DateSettingText(EncodeDate(year, 1, 1)), "Periode van"),
        Setting("dtpPeriodeTot", TSettingKind::Date, DateSettingText(EncodeDate(year, 12, 31)),
                "Periode t/m"),
        Setting("chkBetaald", TSettingKind::Flag, "0", "Alleen (niet) ontvangen leges"),
        Setting("cbxBetaald", TSettingKind::Choice, LegesBetaaldItems().front(), "Ontvangen",
                LegesBetaaldItems()),
        Setting("chkReden", TSettingKind::Flag, "0", "Alleen leges van zaken met de gekozen reden"),
        Setting("cbxRedenAanvraag", TSettingKind::Choice, "", "Reden van de aanvraag (leeg: geen gekozen)",
                WithNone(LegesRedenen())),
        Setting("chkBetaalwijze", TSettingKind::Flag, "0", "Alleen leges met de gekozen betaalwijze"),
        Setting("cbxBetaalwijze", TSettingKind::Choice, "",
                "Betaalwijze (leeg: geen gekozen, geen voorwaarde)", WithNone(LegesBetaalwijzen())),
        Setting("cbxPersoonBedrijf", TSettingKind::Choice, "Bedrijf", "Leges van bedrijven of van personen",
                {"Bedrijf", "Persoon"}),
    };
    return s;
}

// The checked criteria in words, one line each; the holder kind always.
std::vector<std::string> LegesCriteriaWords(const TLegesCriteria& c, const TSettingValues& v) {
    // The permit line is always written, as "Alle vergunningen" when no permit is chosen.
    std::vector<std::string> lines;
    lines.push_back("Vergunning: " +
                    (c.ProduktType ? SettingText(v, "cbxProduktType") : std::string("Alle vergunningen")));
    if (c.SoortLeges) {
        lines.push_back("Soort leges: " + SettingText(v, "cbxSoortLeges"));
    }
    if (c.Periode) {
        lines.push_back("Periode: " + FormatDateTime("dd-mm-yyyy", c.Periode->first) + " t/m " +
                        FormatDateTime("dd-mm-yyyy", c.Periode->second) + " (begin van de legesperiode)");
    }
    if (c.Betaald) {
        lines.push_back("Ontvangen: " + SettingText(v, "cbxBetaald"));
    }
    if (c.Reden) {
        // A checked reason with no choice is written as "geen reden".
        lines.push_back("Reden: " + (c.Reden->empty() ? std::string("geen reden") : *c.Reden));
    }
    if (c.Betaalwijze) {
        lines.push_back("Betaalwijze: " + SettingText(v, "cbxBetaalwijze"));
    }
    lines.push_back(c.Persoon ? "Leges van: personen" : "Leges van: bedrijven");
    return lines;
}

TReportResult ComputeLegesModule(TReportContext& Context, const TSettingValues& Given) {
    const TLegesSettings s = ReadLegesSettings(Context);
    // The given values are checked against the same specs whose items give the indices below.
    const TSettingValues v = CheckSettings(s.Specs, Given);
    TLegesCriteria c;
    if (SettingFlag(v, "chkProduktType")) {
        // A missing or out-of-range index, or an item without a key pair, becomes the error that
        // no permits can be chosen.
        const int i = SettingChoiceIndex(s.Specs, v, "cbxProduktType");
        const TIntKeyValue* pair = i >= 0 && i < static_cast<int>(s.ProduktTypen.size())
                                       ? s.ProduktTypen[static_cast<std::size_t>(i)].KeyValue()
                                       : nullptr;
        if (pair == nullptr) {
            throw TSettingError("cbxProduktType: de database kent geen vergunningen om uit te kiezen.");
        }
        // The key is the product type and the value is the area-regulation module.
        c.ProduktType = TLegesProduktKeuze{pair->Key(), pair->Value()};
    }
    if (SettingFlag(v, "chkSoortLeges")) {
        // The list position equals the stored SOORTLEGES number, so the index serves as the kind
        // directly.
        c.SoortLeges = SettingChoiceIndex(s.Specs, v, "cbxSoortLeges");
    }
    if (SettingFlag(v, "chkPeriode")) {
        // The dates are passed as given, without checking their order.
        c.Periode = {SettingDate(v, "dtpPeriodeVan"), SettingDate(v, "dtpPeriodeTot")};
    }
    if (SettingFlag(v, "chkBetaald")) {
        c.Betaald = SettingChoiceIndex(s.Specs, v, "cbxBetaald");
    }
    if (SettingFlag(v, "chkReden")) {
        // The text may be empty; LegesSql raises for text that is not in the list.
        c.Reden = SettingText(v, "cbxRedenAanvraag");
    }
    // The way of payment counts only when one is chosen (the empty first item is none).
    if (SettingFlag(v, "chkBetaalwijze") && !SettingText(v, "cbxBetaalwijze").empty()) {
        // Subtracting 1 undoes the empty first item. For example, the second real way of payment
        // has choice index 2 and becomes Betaalwijze 1.
        c.Betaalwijze = SettingChoiceIndex(s.Specs, v, "cbxBetaalwijze") - 1;
    }
    // Any text other than "Persoon" lists the fees of companies.
    c.Persoon = SettingText(v, "cbxPersoonBedrijf") == "Persoon";
    TReportResult result;
    result.Title = "Leges";
    result.Criteria = LegesCriteriaWords(c, v);
    result.Tables.emplace_back();
    // The table is filled in place as the result's last table. After a database error, the rows
    // filled so far stay.
    ComputeLeges(Context.Database, c, result.Tables.back());
    return result;
}

}  // namespace

const TReportModuleSpec& LegesModule() {
    // The spec is built once on first use. Its settings lambda still reads the database on every
    // call.
    static const TReportModuleSpec spec{
        "leges",
        "Leges",
        ReportGroup::Leges,
        [](TReportContext& Context) { return ReadLegesSettings(Context).Specs; },
        ComputeLegesModule,
        // The workbook is the result's, written by the renderer of every result.
        nullptr,
    };
    return spec;
}

/*
 * Builds the settings of the two application lists, checks submitted values into
 * TAanvragenCriteria, and wraps both in a module spec. The criteria check builds the spec list
 * again and reads each choice back by index. That index therefore addresses the same item lists
 * (product types, users, channels) that were offered, read again in the same order. Compute
 * converts the values, writes the criteria in words into the result, and adds the one table from
 * ComputeAanvragen.
 */
#include "AanvragenModule.h"

#include <algorithm>

#include "Format.h"
#include "GebruikerList.h"
#include "ListReportRows.h"
#include "ProduktTypeFilter.h"
#include "ReportSettings.h"
#include "SubjectCriteriaWords.h"
#include "SubjectSettings.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace {

// Serves both as the default of the product choice and as the text of its first item, so the
// default selects key 0.
constexpr const char* kAlleVergunningen = "Alle vergunningen";

// The product types of the choice, "Alle vergunningen" (key 0) first.
TComboItems ProduktTypeItems(TReportContext& context) {
    TComboItems items;
    TmodDataParent lookups(&context.Database);
    lookups.GetProduktTypeList(items, ProduktTypeCondition(false, context.IncBijzonderheid), true);
    // Putting "Alle vergunningen" at index 0 keeps choice indices aligned with items. Its key 0
    // reaches ProduktType, and MakeFragments adds a product condition only for keys of 1 or more.
    items.insert(items.begin(), TComboItem{kAlleVergunningen, TIntKeyValue(0, -1)});
    return items;
}

TComboItems KanaalItems(TReportContext& context) {
    TComboItems items;
    TmodDataParent(&context.Database).GetZaakInitiatorList(items);
    return items;
}

std::vector<std::string> Texts(const TComboItems& items) {
    std::vector<std::string> texts;
    for (const TComboItem& item : items) {
        texts.push_back(item.Text);
    }
    return texts;
}

}  // namespace

std::vector<TSettingSpec> AanvragenSettings(TAanvragenSoort Soort, TReportContext& Context) {
    std::vector<TSettingSpec> specs;
    specs.push_back(Setting("cbxProduktType", TSettingKind::Choice, kAlleVergunningen, "Produkt",
                            Texts(ProduktTypeItems(Context))));
    specs.push_back(
        Setting("dtpVan", TSettingKind::Date, DateSettingText(IncMonthExt(-1, Context.Now)),
                "Aanvraag van (vanaf het begin van die dag; standaard de dag een maand geleden)"));
    specs.push_back(Setting("dtpTot", TSettingKind::Date, DateSettingText(Context.Now),
                            "tot (tot en met die dag; standaard vandaag)"));
    // The ids are discarded here; only the names become choices. The criteria read the id at the
    // same position as the chosen name.
    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(Context.Database, ids, names);
    specs.push_back(Setting("cbxGebruiker", TSettingKind::Choice, "allemaal", "Gebruiker", names));
    // Only the decided list has a decision choice; ReadBesluiten puts an empty item first,
    // matching the empty default.
    if (Soort == TAanvragenSoort::Afgerond) {
        specs.push_back(Setting("cbxBesluit", TSettingKind::Choice, "", "Besluit (leeg: elk besluit)",
                                ReadBesluiten(Context.Database)));
    }
    specs.push_back(Setting("chkIndienKanaal", TSettingKind::Flag, "0", "Indienkanaal (filter aan)"));
    const std::vector<std::string> kanalen = Texts(KanaalItems(Context));
    // Without any channel the default is empty, and switching the channel filter on then fails in
    // the criteria check.
    specs.push_back(Setting("cbxIndienKanaal", TSettingKind::Choice, kanalen.empty() ? "" : kanalen.front(),
                            "het indienkanaal", kanalen));
    specs.push_back(Setting("chkAggregate", TSettingKind::Flag, "0", "Aggregeren"));
    // The subject search criteria come last and are read back by SubjectCriteriaFromSettings.
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

TAanvragenCriteria AanvragenCriteriaFromSettings(TAanvragenSoort Soort, TReportContext& Context,
                                                 const TSettingValues& Values) {
    return AanvragenCriteriaFromSettings(Soort, Context, Values, nullptr);
}

TAanvragenCriteria AanvragenCriteriaFromSettings(TAanvragenSoort Soort, TReportContext& Context,
                                                 const TSettingValues& Values,
                                                 std::vector<std::string>* Lines) {
    // Specs and lookups are rebuilt for this call, so choice indices refer to lists read now
    // rather than to the ones the caller saw.
    const std::vector<TSettingSpec> specs = AanvragenSettings(Soort, Context);
    const TSettingValues checked = CheckSettings(specs, Values);
    TAanvragenCriteria c;
    c.Soort = Soort;
    c.IncBijzonderheid = Context.IncBijzonderheid;

    const TComboItems produkten = ProduktTypeItems(Context);
    const int produkt = SettingChoiceIndex(specs, checked, "cbxProduktType");
    // Index 0 gives key 0, "Alle vergunningen"; any later index gives the key of that product
    // type.
    c.ProduktType = produkten[static_cast<std::size_t>(produkt)].KeyValue()->Key();

    // A period of whole days, on screen as in batch: from the first moment of the first day up to the last
    // minute of the last day; without a period from the day a month ago up to today.
    c.Van = SettingDate(checked, "dtpVan");
    // EndOfDay stretches Tot over its whole day. With Van and Tot on the same date, the period
    // runs from that day's first moment to its end.
    c.Tot = EndOfDay(SettingDate(checked, "dtpTot"));
    // A Van one day later than Tot still lies after the end of Tot's day, so the period is
    // rejected before any statement runs.
    if (c.Van > c.Tot) {
        throw TSettingError(Format("Ongeldige periode: dtpVan (%s) ligt na dtpTot (%s).",
                                   FormatDateTime("yyyy-mm-dd hh:nn", c.Van),
                                   FormatDateTime("yyyy-mm-dd hh:nn", c.Tot)));
    }

    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(Context.Database, ids, names);
    const int gebruiker = SettingChoiceIndex(specs, checked, "cbxGebruiker");
    // Index 0 leaves GebruikerID empty, meaning no user condition; index 2 takes ids[2].
    if (gebruiker > 0) {
        c.GebruikerID = ids[static_cast<std::size_t>(gebruiker)];
    }

    // Index 0 is the empty item and sets no decision; otherwise the criterion keeps the decision's
    // text, not its index.
    if (Soort == TAanvragenSoort::Afgerond && SettingChoiceIndex(specs, checked, "cbxBesluit") > 0) {
        c.Besluit = SettingText(checked, "cbxBesluit");
    }

    // The flag alone switches the channel filter on; the channel is then taken by index from a
    // freshly read list.
    if (SettingFlag(checked, "chkIndienKanaal")) {
        const TComboItems kanalen = KanaalItems(Context);
        if (kanalen.empty()) {
            throw TSettingError("Ongeldige waarde voor chkIndienKanaal: er zijn geen indienkanalen.");
        }
        c.IndienKanaal =
            *kanalen[static_cast<std::size_t>(SettingChoiceIndex(specs, checked, "cbxIndienKanaal"))].Id();
    }

    c.Aggregeren = SettingFlag(checked, "chkAggregate");
    c.Subject = SubjectCriteriaFromSettings(checked);

    // Lines is optional; the criteria returned are the same with or without it.
    if (Lines != nullptr) {
        Lines->push_back(PeriodLine(c.Van, c.Tot));
        Lines->push_back("Produkt: " + SettingText(checked, "cbxProduktType"));
        // The user and channel lines show the chosen texts only when a filter is actually set,
        // otherwise the "all" wording.
        Lines->push_back("Gebruiker: " + (gebruiker > 0 ? SettingText(checked, "cbxGebruiker")
                                                        : std::string("Alle gebruikers")));
        if (Soort == TAanvragenSoort::Afgerond) {
            Lines->push_back("Besluit: " + (c.Besluit ? *c.Besluit : std::string("Elk besluit")));
        }
        Lines->push_back("Indienkanaal: " + (c.IndienKanaal ? SettingText(checked, "cbxIndienKanaal")
                                                            : std::string("Alle kanalen")));
        if (c.Aggregeren) {
            Lines->push_back("Aantallen per produkttype");
        }
        for (std::string& line : SubjectCriteriaWords(c.Subject)) {
            Lines->push_back(std::move(line));
        }
    }
    return c;
}

TReportModuleSpec AanvragenModuleSpec(TAanvragenSoort Soort) {
    TReportModuleSpec spec;
    // The two members differ in key, caption and whether the decision choice is offered.
    const bool afgerond = Soort == TAanvragenSoort::Afgerond;
    spec.Key = afgerond ? "afgerondeAanvragen" : "lopendeAanvragen";
    spec.Caption = afgerond ? "Afgeronde aanvragen" : "Lopende aanvragen";
    spec.Group = ReportGroup::Algemeen;
    spec.Settings = [Soort](TReportContext& context) { return AanvragenSettings(Soort, context); };
    // The caption is captured by value because spec is returned by value and must not be referred
    // to from inside its own lambda.
    spec.Compute = [Soort, caption = spec.Caption](TReportContext& context, const TSettingValues& values) {
        TReportResult result;
        const TAanvragenCriteria criteria =
            AanvragenCriteriaFromSettings(Soort, context, values, &result.Criteria);
        result.Title = caption;
        // Now from the context becomes the sort value of undecided cases without a deadline.
        result.Tables.push_back(ComputeAanvragen(context.Database, criteria, context.Now));
        return result;
    };
    // No export of its own: the workbook of every result writes the list with typed cells.
    return spec;
}

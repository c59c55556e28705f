/*
 * Supplies the settings and criteria of the two application lists, running and completed, which
 * differ by TAanvragenSoort. AanvragenSettings lists each setting with its default and allowed
 * texts. AanvragenCriteriaFromSettings validates the given values by hand (known names, exact
 * choices, strict flags, date forms) and turns them into TAanvragenCriteria. It re-reads product
 * types, users, decisions and channels from the database, so a choice index falls in the same list
 * the settings offered. Missing values fall back to the advertised defaults. AanvragenModuleSpec
 * ties both to ComputeAanvragen and ExportAanvragen.
 */
#include "AanvragenModule.h"

#include <algorithm>

#include "Format.h"
#include "GebruikerList.h"
#include "ProduktTypeFilter.h"
#include "XODateTime.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace {

// This text also carries key 0, so choosing it sets ProduktType 0.
constexpr const char* kAlleVergunningen = "Alle vergunningen";

// The product types of the choice, "Alle vergunningen" (key 0) first.
TComboItems ProduktTypeItems(TReportContext& context) {
    TComboItems items;
    TmodDataParent lookups(&context.Database);
    lookups.GetProduktTypeList(items, ProduktTypeCondition(false, context.IncBijzonderheid), true);
    // Inserted at position 0, so each database product type sits one place after its index in the
    // fetched list.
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

// For example, {"a", "b"} becomes "'a', 'b'", the list of possible choices shown in error
// messages.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts) {
        joined += (joined.empty() ? "" : ", ") + ("'" + t + "'");
    }
    return joined;
}

// A missing name yields the fallback; callers pass the same default the setting advertises.
std::string ValueOr(const TSettingValues& values, const std::string& name, const std::string& fallback) {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

// The position of the value among the allowed texts; TSettingError when it is none of them.
int ChoiceIndex(const std::string& name, const std::string& value, const std::vector<std::string>& allowed) {
    // The match is exact and case-sensitive; with duplicate texts, the first position wins.
    auto it = std::find(allowed.begin(), allowed.end(), value);
    if (it == allowed.end()) {
        throw TSettingError(
            Format("Instelling %s: '%s' is geen keuze. Mogelijk: %s", name, value, Joined(allowed)));
    }
    return static_cast<int>(it - allowed.begin());
}

// Only "1" and "0" are accepted; any other text, such as "true", raises.
bool Flag(const std::string& name, const std::string& value) {
    if (value == "1") {
        return true;
    }
    if (value == "0") {
        return false;
    }
    throw TSettingError(Format("Instelling %s: '%s' moet 1 of 0 zijn.", name, value));
}

// "yyyy-mm-dd" (the whole day: its first or its last minute) or "yyyy-mm-dd hh:nn" (that moment).
double Moment(const std::string& name, const std::string& value, bool endOfDay) {
    int y = 0, m = 0, d = 0, h = 0, n = 0;
    char rest = 0;
    TDateTime day = 0;
    // A date alone must read 3 fields and be exactly 10 characters, so a one-digit month or
    // trailing text is refused. With a time, 5 fields must be read. Any character after the
    // minutes fills rest, makes read 6 and is refused.
    const int read = std::sscanf(value.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &m, &d, &h, &n, &rest);
    const bool dateOnly = read == 3 && value.size() == 10;
    const bool withTime = read == 5 && h < 24 && n < 60;
    // TryEncodeDate also rejects impossible days, such as month 13 or day 31 of a 30-day month.
    if ((!dateOnly && !withTime) || !TryEncodeDate(y, m, d, day)) {
        throw TSettingError(Format(
            "Instelling %s: '%s' is geen datum; verwacht jjjj-mm-dd of jjjj-mm-dd uu:mm.", name, value));
    }
    if (withTime) {
        return day + EncodeTime(h, n, 0, 0);
    }
    // A date alone as an end covers the day up to 23:59. As a start, it means the beginning of the
    // day.
    return endOfDay ? day + EncodeTime(23, 59, 0, 0) : day;
}

}  // namespace

std::vector<TSettingSpec> AanvragenSettings(TAanvragenSoort Soort, TReportContext& Context) {
    std::vector<TSettingSpec> specs;
    // The product choice lists "Alle vergunningen" first, followed by the product types of the
    // database.
    specs.push_back({"cbxProduktType", TSettingKind::Choice, kAlleVergunningen,
                     Texts(ProduktTypeItems(Context)), "Produkt"});
    specs.push_back({"dtpVan",
                     TSettingKind::Date,
                     FormatDateTime("yyyy-mm-dd", IncMonthExt(-1, Context.Now)),
                     {},
                     "Aanvraag van (jjjj-mm-dd: vanaf het begin van die dag, of jjjj-mm-dd uu:mm)"});
    specs.push_back({"dtpTot",
                     TSettingKind::Date,
                     FormatDateTime("yyyy-mm-dd", Context.Now),
                     {},
                     "tot (jjjj-mm-dd: tot en met die dag, of jjjj-mm-dd uu:mm); standaard nu"});
    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(Context.Database, ids, names);
    // Index 0 of the user list sets no user filter; any later position selects that user's id.
    specs.push_back({"cbxGebruiker", TSettingKind::Choice, "allemaal", names, "Gebruiker"});
    if (Soort == TAanvragenSoort::Afgerond) {
        // Only the completed list offers a decision.
        specs.push_back({"cbxBesluit", TSettingKind::Choice, "", ReadBesluiten(Context.Database),
                         "Besluit (leeg: elk besluit)"});
    }
    specs.push_back({"chkIndienKanaal", TSettingKind::Flag, "0", {"0", "1"}, "Indienkanaal (filter aan)"});
    const std::vector<std::string> kanalen = Texts(KanaalItems(Context));
    // The default is the first channel, or "" when there are none.
    specs.push_back({"cbxIndienKanaal", TSettingKind::Choice, kanalen.empty() ? "" : kanalen.front(), kanalen,
                     "het indienkanaal"});
    specs.push_back({"chkAggregate", TSettingKind::Flag, "0", {"0", "1"}, "Aggregeren"});
    return specs;
}

TAanvragenCriteria AanvragenCriteriaFromSettings(TAanvragenSoort Soort, TReportContext& Context,
                                                 const TSettingValues& Values) {
    const bool afgerond = Soort == TAanvragenSoort::Afgerond;
    // Every given name must be known, and cbxBesluit is refused for running applications.
    for (const auto& [name, value] : Values) {
        static const std::vector<std::string> known{"cbxProduktType",  "dtpVan",      "dtpTot",
                                                    "cbxGebruiker",    "cbxBesluit",  "chkIndienKanaal",
                                                    "cbxIndienKanaal", "chkAggregate"};
        if (std::find(known.begin(), known.end(), name) == known.end() ||
            (name == "cbxBesluit" && !afgerond)) {
            throw TSettingError(Format("De module heeft geen instelling %s.", name));
        }
    }
    TAanvragenCriteria c;
    c.Soort = Soort;
    c.IncBijzonderheid = Context.IncBijzonderheid;

    const TComboItems produkten = ProduktTypeItems(Context);
    const int produkt =
        ChoiceIndex("cbxProduktType", ValueOr(Values, "cbxProduktType", kAlleVergunningen), Texts(produkten));
    // The items are fetched again so that the index fits the list the texts came from.
    c.ProduktType = produkten[static_cast<std::size_t>(produkt)].KeyValue()->Key();

    c.Van =
        Values.count("dtpVan") ? Moment("dtpVan", Values.at("dtpVan"), false) : IncMonthExt(-1, Context.Now);
    // A missing dtpTot means now. If the value gives a date alone, the period runs up to 23:59 of
    // that day.
    c.Tot = Values.count("dtpTot") ? Moment("dtpTot", Values.at("dtpTot"), true) : Context.Now;
    // Equal moments are allowed; only a start after the end raises.
    if (c.Van > c.Tot) {
        throw TSettingError(Format("Instelling dtpVan (%s) ligt na dtpTot (%s).",
                                   FormatDateTime("yyyy-mm-dd hh:nn", c.Van),
                                   FormatDateTime("yyyy-mm-dd hh:nn", c.Tot)));
    }

    std::vector<int> ids;
    std::vector<std::string> names;
    FillGebruikerList(Context.Database, ids, names);
    // ids and names are filled in parallel, so a position in names is also the position of its id.
    const int gebruiker = ChoiceIndex("cbxGebruiker", ValueOr(Values, "cbxGebruiker", "allemaal"), names);
    if (gebruiker > 0) {
        c.GebruikerID = ids[static_cast<std::size_t>(gebruiker)];
    }

    if (afgerond) {
        const std::vector<std::string> besluiten = ReadBesluiten(Context.Database);
        // Index 0 leaves Besluit unset. The default "" passes only when the decision list contains
        // it.
        const int besluit = ChoiceIndex("cbxBesluit", ValueOr(Values, "cbxBesluit", ""), besluiten);
        if (besluit > 0) {
            c.Besluit = besluiten[static_cast<std::size_t>(besluit)];
        }
    }

    const TComboItems kanalen = KanaalItems(Context);
    const bool kanaalFilter = Flag("chkIndienKanaal", ValueOr(Values, "chkIndienKanaal", "0"));
    // A given channel is checked even with the filter off, but it is used only when the filter is
    // on. With no channels at all, either case raises.
    if (Values.count("cbxIndienKanaal") || kanaalFilter) {
        if (kanalen.empty()) {
            throw TSettingError("Instelling cbxIndienKanaal: er zijn geen indienkanalen.");
        }
        const int kanaal = ChoiceIndex(
            "cbxIndienKanaal", ValueOr(Values, "cbxIndienKanaal", kanalen.front().Text), Texts(kanalen));
        if (kanaalFilter) {
            c.IndienKanaal = *kanalen[static_cast<std::size_t>(kanaal)].Id();
        }
    }

    // Aggregation is off unless the value is exactly "1".
    c.Aggregeren = Flag("chkAggregate", ValueOr(Values, "chkAggregate", "0"));
    return c;
}

// Each module spec serves one of the two lists, told apart by key and caption. Its result holds
// the one table of ComputeAanvragen, with no title or criteria lines.
TReportModuleSpec AanvragenModuleSpec(TAanvragenSoort Soort) {
    TReportModuleSpec spec;
    const bool afgerond = Soort == TAanvragenSoort::Afgerond;
    spec.Key = afgerond ? "afgerondeAanvragen" : "lopendeAanvragen";
    spec.Caption = afgerond ? "Afgeronde aanvragen" : "Lopende aanvragen";
    spec.Group = 0;
    // The lambdas keep their own copy of Soort, so the spec needs nothing from this call after it
    // returns.
    spec.Settings = [Soort](TReportContext& context) { return AanvragenSettings(Soort, context); };
    spec.Compute = [Soort](TReportContext& context, const TSettingValues& values) {
        const TAanvragenCriteria criteria = AanvragenCriteriaFromSettings(Soort, context, values);
        TReportResult result;
        result.Tables.push_back(ComputeAanvragen(context.Database, criteria, context.Now));
        return result;
    };
    spec.Export = [](const TReportResult& result, TmodExcel& excel) {
        // Only the first table is exported, and nothing is written for an empty result.
        if (!result.Tables.empty()) {
            ExportAanvragen(result.Tables.front(), excel);
        }
    };
    return spec;
}

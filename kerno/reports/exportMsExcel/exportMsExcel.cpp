/*
 * Defines the Export MS Excel report module: its settings, the criteria made from them, the
 * computation and the writing of the result. Settings are checked and turned into
 * TExcelExportCriteria, which chooses exactly one of three exports. ComputeExcelExport fills the
 * result's table through the company, person or table export code, and ComputeExcelExportSettings
 * adds a title and criteria lines. On export, the first table's sheet name decides whether a
 * workbook sheet or a tab-separated file is written.
 */
#include "exportMsExcel.h"

#include <optional>

#include "Format.h"
#include "ReportSettings.h"
#include "SubjectCriteriaWords.h"
#include "SubjectSettings.h"
#include "TabelExport.h"
#include "XOException.h"
#include "modDataParent.h"
#include "modExcel.h"
#include "modPelvanIniFile.h"
#include "modPersoonLib.h"
#include "uFbBaseDatabase.h"
#include "xolib.h"

namespace {

// The sheets carry these names; a table export carries the table's name, so the two never mix up.
const char* const BedrijvenSheet = "Bedrijven";
// These must equal the names the company and person exports pass to Finish, since
// IsTabelExportResult compares them exactly, case included.
const char* const PersonenSheet = "Personen";

// Every flag is off by default, and the subject criteria settings are appended after the module's
// own.
std::vector<TSettingSpec> ExcelExportSettings() {
    std::vector<TSettingSpec> specs{
        Setting("ckbBedrijf", TSettingKind::Flag, "0", "Bedrijven exporteren"),
        Setting("ckbBedrijfAdres", TSettingKind::Flag, "0", "Bedrijven: adres"),
        Setting("ckbBedrijfPersonen", TSettingKind::Flag, "0", "Bedrijven: de personen onder elk bedrijf"),
        Setting("ckbBedrijfExtraGegevens", TSettingKind::Flag, "0", "Bedrijven: extra gegevens"),
        Setting("ckbBedrijfAanwezigheidsvergunningen", TSettingKind::Flag, "0",
                "Bedrijven: aanwezigheidsvergunningen"),
        Setting("ckbHerhaalBedrijfID", TSettingKind::Flag, "0",
                "zet voor iedere persoon in de eerste kolom het bedrijf id"),
        Setting("ckbPersoon", TSettingKind::Flag, "0", "Personen exporteren"),
        Setting("ckbPersoonAdres", TSettingKind::Flag, "0", "Personen: adres"),
        Setting("ckbPerBedrijf", TSettingKind::Flag, "0",
                "persoon komt per bedrijf 1 keer in de spreadsheet"),
        Setting("chkExportTable", TSettingKind::Flag, "0", "Een tabel exporteren naar een tekstbestand"),
        Setting("cbxExportTable", TSettingKind::Text, "",
                "De tabel, bijvoorbeeld bedrijf, edge, leges, proces, step, subject, subpersoon, vergunning, "
                "zaak"),
    };
    for (TSettingSpec& spec : SubjectSettingSpecs()) {
        specs.push_back(std::move(spec));
    }
    return specs;
}

// The options that are on, in words ("adres, personen"); "geen extra kolommen" without any.
std::string Opties(std::initializer_list<std::pair<bool, const char*>> opties) {
    // Example: adres on, extra gegevens off and personen per bedrijf on give "adres, personen per
    // bedrijf".
    std::string text;
    for (const auto& [aan, naam] : opties) {
        if (aan) {
            text += (text.empty() ? "" : ", ") + std::string(naam);
        }
    }
    return text.empty() ? "geen extra kolommen" : text;
}

}  // namespace

TReportResult ComputeExcelExportSettings(TReportContext& Context, const TSettingValues& Given,
                                         const TExportProgress& Progress) {
    // CheckSettings checks the given values against the specs before any value is read.
    const TSettingValues values = CheckSettings(ExcelExportSettings(), Given);
    const TExcelExportCriteria c = ExcelExportCriteriaFromSettings(values);
    TReportResult result = ComputeExcelExport(Context.Database, c, Progress);
    switch (c.Keuze) {
        case TExcelExportKeuze::Bedrijven:
            result.Title = "Export bedrijven";
            result.Criteria = {"Kolommen: " +
                               Opties({{c.Bedrijf.Adres, "adres"},
                                       {c.Bedrijf.ExtraGegevens, "extra gegevens"},
                                       {c.Bedrijf.Aanwezigheidsvergunningen, "aanwezigheidsvergunningen"},
                                       {c.Bedrijf.Personen, "personen per bedrijf"},
                                       {c.Bedrijf.HerhaalBedrijfID, "bedrijf id bij iedere persoon"}})};
            // Only the company export uses the subject criteria, so only its result lists them.
            for (std::string& line : SubjectCriteriaWords(values)) {
                result.Criteria.push_back(std::move(line));
            }
            break;
        case TExcelExportKeuze::Personen:
            result.Title = "Export personen";
            result.Criteria = {"Kolommen: " + Opties({{c.Persoon.Adres, "adres"},
                                                      {c.Persoon.PerBedrijf, "een rij per bedrijf"}})};
            break;
        case TExcelExportKeuze::Tabel:
            result.Title = "Export tabel";
            // The name is shown trimmed, the way the table check compares it.
            result.Criteria = {"Tabel: " + Trim(c.Tabel)};
            break;
    }
    return result;
}

TExcelExportCriteria ExcelExportCriteriaFromSettings(const TSettingValues& Values) {
    TExcelExportCriteria c;
    const bool bedrijven = SettingFlag(Values, "ckbBedrijf");
    const bool personen = SettingFlag(Values, "ckbPersoon");
    const bool tabel = SettingFlag(Values, "chkExportTable");
    // Exactly one choice must be on: ckbBedrijf=1 with ckbPersoon=1 counts 2 and raises the second
    // message, and all three off raises the first.
    const int chosen = (bedrijven ? 1 : 0) + (personen ? 1 : 0) + (tabel ? 1 : 0);
    if (chosen != 1) {
        throw TSettingError(
            chosen == 0 ? "Kies een van ckbBedrijf, ckbPersoon en chkExportTable (=1)."
                        : "ckbBedrijf, ckbPersoon en chkExportTable sluiten elkaar uit: kies er één.");
    }
    c.Keuze = bedrijven ? TExcelExportKeuze::Bedrijven
                        : (personen ? TExcelExportKeuze::Personen : TExcelExportKeuze::Tabel);
    // The options of the other choices are read too, but each export uses only its own.
    c.Bedrijf.Adres = SettingFlag(Values, "ckbBedrijfAdres");
    c.Bedrijf.Personen = SettingFlag(Values, "ckbBedrijfPersonen");
    c.Bedrijf.ExtraGegevens = SettingFlag(Values, "ckbBedrijfExtraGegevens");
    c.Bedrijf.Aanwezigheidsvergunningen = SettingFlag(Values, "ckbBedrijfAanwezigheidsvergunningen");
    // The company id is repeated only under companies that list their persons.
    c.Bedrijf.HerhaalBedrijfID = c.Bedrijf.Personen && SettingFlag(Values, "ckbHerhaalBedrijfID");
    c.Persoon.Adres = SettingFlag(Values, "ckbPersoonAdres");
    c.Persoon.PerBedrijf = SettingFlag(Values, "ckbPerBedrijf");
    c.Tabel = SettingText(Values, "cbxExportTable");
    // Only an empty text is refused here. Blanks alone pass, are refused by CheckedExportTableName
    // after trimming, and ComputeExcelExport reports that as a setting error.
    if (tabel && c.Tabel.empty()) {
        throw TSettingError("cbxExportTable: vul de naam van de tabel in.");
    }
    c.Subject = SubjectCriteriaFromSettings(Values);
    return c;
}

TReportResult ComputeExcelExport(TFbBaseDatabase& Database, const TExcelExportCriteria& Criteria,
                                 const TExportProgress& Progress) {
    TReportResult result;
    if (Criteria.Keuze == TExcelExportKeuze::Tabel) {
        std::optional<std::string> name;
        try {
            name = CheckedExportTableName(Database, Criteria.Tabel);
        } catch (const XOException& e) {
            // The check's message gets the setting's name in front, so it shows as a settings
            // error.
            throw TSettingError(std::string("cbxExportTable: ") + e.what());
        }
        // nullopt (the table gebruiker) leaves the result without tables, so exporting it writes
        // nothing.
        if (name) {
            result.Tables.emplace_back();
            ReadExportTable(Database, *name, result.Tables.back(), Progress);
        }
        return result;
    }
    // These lookups are built on the same database and live only for this call. persoonLib gets
    // the addresses of the other two, so they are declared before it.
    TmodDataParent dataParent(&Database);
    TmodPelvanIniFile iniFile(&Database);
    TmodPersoonLib persoonLib(&Database, &dataParent, &iniFile);
    result.Tables.emplace_back();
    if (Criteria.Keuze == TExcelExportKeuze::Bedrijven) {
        ComputeBedrijfExport(Database, {dataParent, persoonLib}, Criteria.Subject, Criteria.Bedrijf,
                             result.Tables.back(), Progress);
    } else {
        ComputePersoonExport(Database, {dataParent, persoonLib}, Criteria.Persoon, result.Tables.back(),
                             Progress);
    }
    return result;
}

// A result counts as a table export when its first sheet has neither sheet name.
bool IsTabelExportResult(const TReportResult& Result) {
    return !Result.Tables.empty() && Result.Tables.front().SheetName != BedrijvenSheet &&
           Result.Tables.front().SheetName != PersonenSheet;
}

void ExportExcelExportResult(const TReportResult& Result, TmodExcel& Excel) {
    if (Result.Tables.empty()) {
        return;
    }
    if (!IsTabelExportResult(Result)) {
        WriteExportSheet(Excel, Result.Tables.front());
        return;
    }
    // A table export needs a file chosen as the batch target; after writing, the file is recorded
    // on Excel.
    if (Excel.BatchTarget().empty()) {
        throw XOException("Er is geen bestand gekozen voor de export van de tabel.");
    }
    WriteTabelExport(Result.Tables.front(), Excel.BatchTarget());
    Excel.AddWrittenFile(Excel.BatchTarget());
}

const TReportModuleSpec& ExportMsExcelModule() {
    // The spec is built once, on the first call, and returned by reference after that.
    static const TReportModuleSpec spec{
        "exportMsExcel",
        "Export MS Excel",
        ReportGroup::Export,
        [](TReportContext&) { return ExcelExportSettings(); },
        [](TReportContext& context, const TSettingValues& values) {
            // Companies or persons written so far, for the one who runs the export.
            return ComputeExcelExportSettings(context, values, context.Progress);
        },
        ExportExcelExportResult,
    };
    return spec;
}

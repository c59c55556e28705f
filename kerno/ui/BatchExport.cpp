#include "BatchExport.h"

#include <QApplication>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "BatchMessages.h"
#include "Format.h"
#include "KernoServices.h"
#include "ModuleResult.h"
#include "PelvanDatabase.h"
#include "QuietQtMessages.h"
#include "ReplacingFile.h"
#include "ReportModules.h"
#include "ReportSettings.h"
#include "ResultCsv.h"
#include "ResultPrint.h"
#include "ResultSheets.h"
#include "SystemErrorText.h"
#include "TerminationSignals.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modExcel.h"
#include "modFrames.h"
#include "uLog.h"

namespace fs = std::filesystem;

const char* const BatchUsage =
    "Gebruik: kerno --export MODULE --out BESTAND [--set NAAM=WAARDE]...\n"
    "         kerno --export all --out MAP\n"
    "         kerno --export MODULE --help\n"
    "         kerno --list\n"
    "  MODULE   de sleutel van een module, bijvoorbeeld werkvoorraad (kerno --list toont ze)\n"
    "  BESTAND  de extensie kiest de vorm: .xlsx (werkboek), .csv (UTF-8, gescheiden door puntkomma's)\n"
    "           of .pdf (afdruk); --export all schrijft per module MODULE.xlsx in MAP\n"
    "  NAAM     de naam van een instelling van de module (kerno --export MODULE --help toont ze met hun\n"
    "           standaardwaarde en toegestane waarden)";

TOutputKind OutputKindOf(const std::string& fileName, const TReportModule* module) {
    std::string extension = fs::path(fileName).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (extension == ".xlsx") {
        return TOutputKind::Workbook;
    }
    if (extension == ".csv") {
        return TOutputKind::Csv;
    }
    if (extension == ".pdf") {
        return TOutputKind::Pdf;
    }
    const bool writesText = module != nullptr && !module->TextExtension.empty();
    if (writesText && extension == module->TextExtension) {
        return TOutputKind::ModuleText;
    }
    throw TOutputKindError(
        Format("Het bestand '%s' heeft een onbekende extensie; kies .xlsx, .csv of .pdf%s.",
               QuotedSettingValue(fileName),
               writesText ? " (of " + module->TextExtension + " voor een tekstbestand)" : ""));
}

namespace {

const std::set<std::string> kBatchWords{"--export", "--out", "--set", "--list", "--help", "-h"};

// Why a module cannot be exported; empty when it can. Every module with a computation exports: through its
// own workbook export when it has one, otherwise through the renderer of every result.
std::string NotExportable(const TReportModule& module) {
    if (module.Spec == nullptr) {
        return "is nog niet beschikbaar";
    }
    if (!module.Spec->Compute) {
        return "heeft geen berekening";
    }
    return "";
}

const TReportModule& ModuleOf(const std::string& key) {
    if (const TReportModule* module = FindReportModule(key)) {
        return *module;
    }
    std::string keys;
    for (const TReportModule& m : ReportModules()) {
        keys += (keys.empty() ? "" : ", ") + m.Tag;
    }
    throw XOException(Format("Onbekende module '%s'. Bekende modules: %s", QuotedSettingValue(key), keys));
}

void CheckFolder(const fs::path& folder, const std::string& shown) {
    if (!folder.empty() && !fs::is_directory(folder)) {
        throw XOException(Format("De map van '%s' bestaat niet.", shown));
    }
}

// Raised when a termination signal asked the command to stop; it ends with exit code 128 + signal.
class TTerminated : public XOException {
  public:
    TTerminated()
        : XOException(
              "Afgebroken op verzoek van het systeem; wat nog niet geschreven was, is niet geschreven.") {}
};

// Raised when a module's result holds nothing to write (the fees list of a municipality without fees).
class TNothingToExport : public XOException {
  public:
    explicit TNothingToExport(const std::string& key)
        : XOException(Format("De module '%s' heeft niets om te exporteren.", key)) {}
};

void StopIfTerminationRequested() {
    if (TerminationSignals::Requested()) {
        throw TTerminated();
    }
}

TReportContext Context() {
    return TReportContext{PelvanDatabase(), Now(), modFrames().IncBijzonderheid()};
}

// The workbook of a result: the module's own export when it has one, else the renderer of every result.
void WriteWorkbook(const TReportModuleSpec& spec, const TReportResult& result, const std::string& fileName) {
    struct EndBatchTarget {
        ~EndBatchTarget() { modExcel().SetBatchTarget(""); }
    } end;
    modExcel().SetBatchTarget(fileName);
    ExportModuleResult(spec, result);
    if (modExcel().WrittenFiles().empty()) {
        throw TNothingToExport(spec.Key);
    }
}

// The CSV text, put in place only when complete; a target that may not be replaced (read-only, a folder)
// is refused and left as it was, as for a workbook.
void WriteCsv(const TReportResult& result, const std::string& fileName) {
    TReplacingFile file(fileName, "Het bestand");
    file.Write(ResultCsv(result));
    file.PutInPlace();
}

// True when a table of the result holds a row or a chart a bucket: what its sheets hold below their
// captions.
bool HasRows(const TReportResult& result) {
    bool rows = false;
    ForEachResultSheet(result,
                       [&rows](const TResultSheet& sheet) { rows = rows || sheet.Table.RowCount() > 0; });
    return rows;
}

// The line on standard error for a run that found nothing: the file is written all the same, with its title,
// criteria and captions, so that the run succeeds and the next step finds its file.
std::string NoRowsText(const std::string& key) {
    return Format("%s: geen rijen voor deze keuze; het bestand bevat alleen de kopregels.", key);
}

// One module's computation and its export to fileName in the form its extension names; false when the
// result holds no rows.
bool ExportModule(const TReportModule& module, const TSettingValues& values, const std::string& fileName) {
    const TReportModuleSpec& spec = *module.Spec;
    const TOutputKind kind = OutputKindOf(fileName, &module);
    TReportContext context = Context();
    TReportResult result = spec.Compute(context, values);
    // SIGTERM or Ctrl-C during the computation: write nothing more.
    StopIfTerminationRequested();
    switch (kind) {
        case TOutputKind::Workbook:
        case TOutputKind::ModuleText:
            // The module's own export writes its text file to the batch target as it writes a workbook.
            WriteWorkbook(spec, result, fileName);
            break;
        case TOutputKind::Csv:
            if (result.Charts.empty() && result.Tables.empty()) {
                throw TNothingToExport(spec.Key);
            }
            WriteCsv(result, fileName);
            break;
        case TOutputKind::Pdf:
            if (result.Charts.empty() && result.Tables.empty()) {
                throw TNothingToExport(spec.Key);
            }
            WriteResultPdf(result, fileName);
            break;
    }
    return HasRows(result);
}

void Disconnect() {
    if (PelvanDatabase().Connected()) {
        try {
            PelvanDatabase().DisConnect();
        } catch (...) {
            // Nothing is left to do with the session; its error is of no use at the end of a command.
        }
    }
}

int ModuleHelp(const TReportModule& module, TBatchMessages& messages) {
    std::string text = Format("%s - %s (%s)\n", module.Tag, module.Description,
                              ReportGroups().at(static_cast<std::size_t>(module.Group)));
    if (module.Spec == nullptr) {
        std::fputs((text + "Deze module is nog niet beschikbaar.\n").c_str(), stdout);
        return 0;
    }
    if (!StartKerno(false) || messages.Failed()) {
        return 1;
    }
    TReportContext context = Context();
    const std::vector<TSettingSpec> specs =
        module.Spec->Settings ? module.Spec->Settings(context) : std::vector<TSettingSpec>{};
    text += module.Spec->Compute
                ? Format("Gebruik: kerno --export %s --out BESTAND.xlsx|.csv|.pdf [--set NAAM=WAARDE]...\n",
                         module.Tag)
                : std::string("Deze module heeft geen berekening en dus geen export.\n");
    text += "Instellingen:\n" + SettingsHelp(specs);
    std::fputs(text.c_str(), stdout);
    return 0;
}

int ExportAll(const TBatchOptions& options, TBatchMessages& messages) {
    // A folder that is not there yet is made, with the folders above it.
    const fs::path folder(options.OutFile);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder)) {
        throw XOException(
            Format("De map '%s' kan niet worden aangemaakt: %s", options.OutFile,
                   error ? SystemErrorText(error.value()) : std::string("er staat een bestand")));
    }
    if (!StartKerno(options.DoLog) || messages.Failed()) {
        return 1;
    }
    bool failed = false;
    for (const TReportModule& module : ReportModules()) {
        StopIfTerminationRequested();
        if (const std::string why = NotExportable(module); !why.empty()) {
            messages.Report(Format("%s overgeslagen: de module %s.", module.Tag, why), false);
            continue;
        }
        try {
            if (!ExportModule(module, {}, (folder / (module.Tag + ".xlsx")).string())) {
                messages.Report(NoRowsText(module.Tag), false);
            }
        } catch (const TTerminated&) {
            throw;
        } catch (const TSettingError& e) {
            // A module whose default settings choose nothing to export (the company export with no table
            // ticked) cannot export here; that is no failure of the run. The checks run before any SQL.
            messages.Report(Format("%s overgeslagen: %s", module.Tag, e.what()), false);
        } catch (const TNothingToExport& e) {
            messages.Report(Format("%s overgeslagen: %s", module.Tag, e.what()), false);
        } catch (const std::exception& e) {
            // A statement stopped by the signal ends with an error of its own: the run ends, no module fails.
            StopIfTerminationRequested();
            AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
            messages.Report(Format("%s: %s", module.Tag, e.what()), false);
            failed = true;
        }
    }
    return failed || messages.Failed() ? 1 : 0;
}

int ExportOne(const TBatchOptions& options, TBatchMessages& messages) {
    // A file of a kind no renderer writes is refused before the module is looked up or anything runs.
    const TReportModule* known = FindReportModule(options.Tag);
    OutputKindOf(options.OutFile, known);
    const TReportModule& module = ModuleOf(options.Tag);
    if (const std::string why = NotExportable(module); !why.empty()) {
        throw XOException(Format("De module '%s' %s.", module.Tag, why));
    }
    // A setting given twice is refused before anything runs: which of the two was meant is not known.
    TSettingValues values;
    for (const auto& [name, value] : options.Settings) {
        if (!values.emplace(name, value).second) {
            throw TSettingError(Format(
                "De instelling '%s' is meer dan eens gegeven met --set; geef elke instelling één keer.",
                QuotedSettingValue(name)));
        }
    }
    CheckFolder(fs::path(options.OutFile).parent_path(), options.OutFile);
    if (!StartKerno(options.DoLog) || messages.Failed()) {
        return 1;
    }
    if (!ExportModule(module, values, options.OutFile)) {
        messages.Report(NoRowsText(module.Tag), false);
    }
    return messages.Failed() ? 1 : 0;
}

}  // namespace

bool IsBatchExport(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        if (kBatchWords.count(a) > 0) {
            return true;
        }
    }
    return false;
}

TBatchOptions ParseBatchArguments(const std::vector<std::string>& arguments) {
    TBatchOptions options;
    bool help = false;
    bool list = false;
    auto needValue = [&](std::size_t i, const std::string& option) {
        if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
            throw XOException(Format("Bij %s ontbreekt de waarde.\n%s", option, BatchUsage));
        }
        return arguments[i + 1];
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--export") {
            options.Tag = needValue(i, a);
            ++i;
        } else if (a == "--out") {
            options.OutFile = needValue(i, a);
            ++i;
        } else if (a == "--set") {
            std::string setting = needValue(i, a);
            ++i;
            auto eq = setting.find('=');
            if (eq == std::string::npos || eq == 0) {
                throw XOException(
                    Format("Ongeldige instelling '%s': verwacht NAAM=WAARDE.", QuotedSettingValue(setting)));
            }
            options.Settings.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--list") {
            list = true;
        } else if (a == "DoLog") {
            options.DoLog = true;
        } else {
            throw XOException(Format("Onbekende parameter '%s'.\n%s", QuotedSettingValue(a), BatchUsage));
        }
    }
    if (help) {
        options.Mode = options.Tag.empty() ? TBatchMode::Help : TBatchMode::ModuleHelp;
        return options;
    }
    if (list) {
        if (!options.Tag.empty() || !options.OutFile.empty() || !options.Settings.empty()) {
            throw XOException(std::string("--list gaat niet samen met andere parameters.\n") + BatchUsage);
        }
        options.Mode = TBatchMode::List;
        return options;
    }
    if (options.Tag.empty() || options.OutFile.empty()) {
        throw XOException(std::string("--export en --out zijn beide nodig.\n") + BatchUsage);
    }
    if (options.Tag == "all") {
        if (!options.Settings.empty()) {
            throw XOException(std::string("--export all neemt geen --set: elke module rekent met haar "
                                          "standaardinstellingen.\n") +
                              BatchUsage);
        }
        options.Mode = TBatchMode::ExportAll;
    }
    return options;
}

std::string KernoUsage() {
    return std::string(
               "Pelvan Management Informatie Systeem (kerno)\n\n"
               "Gebruik: kerno [DoLog]\n"
               "  opent het programmavenster; met DoLog wordt een logbestand bijgehouden\n\n") +
           BatchUsage +
           "\n\n"
           "  Zonder venster en zonder beeldscherm. Afsluitcode 0: gelukt; 1: fout in de opdracht, de map,\n"
           "  het bestand of de database; 2: een instelling met een ongeldige waarde of een bestand met een\n"
           "  onbekende extensie.\n\n"
           "Gebruik: kerno --vrijgegeven [--na JJJJ-MM-DD[Tuu:mm]] [--alle] [--out BESTAND]\n"
           "  de vrijgegeven subjecten als regels met tabs\n";
}

std::string ModuleListText() {
    std::string text;
    for (const TReportModule& module : ReportModules()) {
        std::string line = Format("%-26s %s", module.Tag, module.Description);
        if (module.Spec == nullptr) {
            line += " (nog niet beschikbaar)";
        }
        text += line + "\n";
    }
    return text;
}

int RunBatchExport(const TBatchOptions& options) {
    TBatchMessages messages;
    int code = 1;
    try {
        try {
            switch (options.Mode) {
                case TBatchMode::ExportAll:
                    code = ExportAll(options, messages);
                    break;
                case TBatchMode::ModuleHelp:
                    code = ModuleHelp(ModuleOf(options.Tag), messages);
                    break;
                default:
                    code = ExportOne(options, messages);
                    break;
            }
        } catch (const std::exception&) {
            // A termination signal stops the running statement (the program's signal handler), which then
            // ends with an error of its own, perhaps wrapped by the module: that is the stop, not a failure.
            StopIfTerminationRequested();
            throw;
        }
    } catch (const TSettingError& e) {
        messages.Report(e.what(), true);
        code = 2;
    } catch (const TOutputKindError& e) {
        messages.Report(e.what(), true);
        code = 2;
    } catch (const TTerminated& e) {
        AppLog().AddLog(ltStandard, e.what());
        messages.Report(e.what(), true);
        code = TerminationSignals::ExitCode();
    } catch (const std::exception& e) {
        AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
        messages.Report(e.what(), true);
        code = 1;
    }
    Disconnect();
    return code;
}

int RunBatch(const TBatchOptions& options) {
    switch (options.Mode) {
        case TBatchMode::Help:
            std::fputs(KernoUsage().c_str(), stdout);
            return 0;
        case TBatchMode::List:
            std::fputs(ModuleListText().c_str(), stdout);
            return 0;
        default: {
            // Before any Qt object: Qt's notices that mean nothing to the user stay off standard error.
            const TQuietQtMessages quiet;
            std::unique_ptr<QApplication> application;
            if (options.Mode == TBatchMode::Export) {
                // Refused before the data modules are made: an output of a kind that is not written.
                TOutputKind kind;
                try {
                    const TReportModule* known = FindReportModule(options.Tag);
                    kind = OutputKindOf(options.OutFile, known);
                } catch (const TOutputKindError& e) {
                    TBatchMessages messages;
                    messages.Report(e.what(), true);
                    return 2;
                }
                // A printout is drawn with the fonts and chart widgets of the window program; without a
                // window it is drawn offscreen, so that no display is needed.
                if (kind == TOutputKind::Pdf && QCoreApplication::instance() == nullptr) {
                    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
                        setenv("QT_QPA_PLATFORM", "offscreen", 1);
                    }
                    static int argc = 1;
                    static char name[] = "kerno";
                    static char* argv[] = {name, nullptr};
                    application = std::make_unique<QApplication>(argc, argv);
                }
            }
            TKernoServices services;
            return RunBatchExport(options);
        }
    }
}

#include "BatchExport.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "BatchMessages.h"
#include "Format.h"
#include "KernoServices.h"
#include "PelvanDatabase.h"
#include "ReportModules.h"
#include "ReportSettings.h"
#include "TerminationSignals.h"
#include "XODateTime.h"
#include "XOException.h"
#include "modExcel.h"
#include "modFrames.h"
#include "uLog.h"

namespace fs = std::filesystem;

const char* const BatchUsage =
    "Gebruik: kerno --export MODULE --out BESTAND.xlsx [--set NAAM=WAARDE]...\n"
    "         kerno --export all --out MAP\n"
    "         kerno --export MODULE --help\n"
    "         kerno --list\n"
    "  MODULE  de sleutel van een module, bijvoorbeeld werkvoorraad (kerno --list toont ze)\n"
    "  NAAM    de naam van een instelling van de module (kerno --export MODULE --help toont ze met hun\n"
    "          standaardwaarde en toegestane waarden)";

namespace {

const std::set<std::string> kBatchWords{"--export", "--out", "--set", "--list", "--help", "-h"};

// Why a module cannot be exported; empty when it can.
std::string NotExportable(const TReportModule& module) {
    if (module.Spec == nullptr) {
        return "is nog niet beschikbaar";
    }
    if (!module.Spec->Export) {
        return "heeft geen export";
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

// One module's computation and export to fileName (a second workbook beside it).
void ExportModule(const TReportModuleSpec& spec, const TSettingValues& values, const std::string& fileName) {
    TReportContext context = Context();
    TReportResult result = spec.Compute(context, values);
    // SIGTERM or Ctrl-C during the computation: write nothing more.
    StopIfTerminationRequested();
    struct EndBatchTarget {
        ~EndBatchTarget() { modExcel().SetBatchTarget(""); }
    } end;
    modExcel().SetBatchTarget(fileName);
    spec.Export(result, modExcel());
    if (modExcel().WrittenFiles().empty()) {
        throw TNothingToExport(spec.Key);
    }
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
    text += module.Spec->Export
                ? Format("Gebruik: kerno --export %s --out BESTAND.xlsx [--set NAAM=WAARDE]...\n", module.Tag)
                : std::string("Deze module heeft geen export.\n");
    text += "Instellingen:\n" + SettingsHelp(specs);
    std::fputs(text.c_str(), stdout);
    return 0;
}

int ExportAll(const TBatchOptions& options, TBatchMessages& messages) {
    const fs::path folder(options.OutFile);
    if (!fs::is_directory(folder)) {
        throw XOException(Format("De map '%s' bestaat niet.", options.OutFile));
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
            ExportModule(*module.Spec, {}, (folder / (module.Tag + ".xlsx")).string());
        } catch (const TTerminated&) {
            throw;
        } catch (const TSettingError& e) {
            // A module whose default settings choose nothing to export (the company export with no table
            // ticked) cannot export here; that is no failure of the run. The checks run before any SQL.
            messages.Report(Format("%s overgeslagen: %s", module.Tag, e.what()), false);
        } catch (const TNothingToExport& e) {
            messages.Report(Format("%s overgeslagen: %s", module.Tag, e.what()), false);
        } catch (const std::exception& e) {
            AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
            messages.Report(Format("%s: %s", module.Tag, e.what()), false);
            failed = true;
        }
    }
    return failed || messages.Failed() ? 1 : 0;
}

int ExportOne(const TBatchOptions& options, TBatchMessages& messages) {
    const TReportModule& module = ModuleOf(options.Tag);
    if (const std::string why = NotExportable(module); !why.empty()) {
        throw XOException(Format("De module '%s' %s.", module.Tag, why));
    }
    CheckFolder(fs::path(options.OutFile).parent_path(), options.OutFile);
    if (!StartKerno(options.DoLog) || messages.Failed()) {
        return 1;
    }
    TSettingValues values;
    for (const auto& [name, value] : options.Settings) {
        values[name] = value;
    }
    ExportModule(*module.Spec, values, options.OutFile);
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
           "  het bestand of de database; 2: een instelling met een ongeldige waarde.\n\n"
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
    } catch (const TSettingError& e) {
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
            TKernoServices services;
            return RunBatchExport(options);
        }
    }
}

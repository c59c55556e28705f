/*
 * Parses the arguments, then runs either the connection test or a script without a window, and
 * turns the result into an exit code and console text. Both commands first read nelo.ini through
 * ReadSettingsFile and get a fresh session from the factory. A script run passes
 * TCommandLinePrompts to the runner, so the version check is answered from --force instead of a
 * message box. The runner's log lines are echoed to out. After the run, RunScript reads the
 * refusal that the prompts recorded, together with the run result, to decide what goes to err and
 * which code is returned. Any exception that escapes a command becomes exit code 1 in
 * RunSetupCommandLine.
 */
#include "SetupCommandLine.h"

#include <algorithm>
#include <filesystem>

#include "ConnectionTest.h"
#include "DatabaseFileSetting.h"
#include "ScriptRunner.h"
#include "SetupIniFile.h"
#include "TerminalText.h"
#include "TerminationSignals.h"
#include "WizardVersion.h"
#include "XOException.h"

namespace {

// Printed to err with exit code 2 for any argument list that is not understood, and to out ahead
// of Help for --help.
constexpr const char* Usage = "gebruik: nelosetup [--check | --script BESTAND [--force]]";

// What --help prints: the usage line and what each form does.
constexpr const char* Help =
    "\n"
    "Zonder parameters opent het venster van de installatie: de verbinding met de database instellen\n"
    "en testen, en een databasescript uitvoeren. De instellingen staan in nelo.ini in de map van het\n"
    "programma.\n"
    "\n"
    "  --check           test zonder venster de verbinding die nelo.ini beschrijft\n"
    "  --script BESTAND  voert het databasescript BESTAND uit na de versiecontrole, zonder venster\n"
    "  --force           met --script: het script ook uitvoeren als het al eens is uitgevoerd of als de\n"
    "                    versie van de database er niet bij past\n"
    "  --help            toont deze tekst\n"
    "\n"
    "Afsluitcode 0: gelukt; 1: de verbinding, het script of nelo.ini faalde; 2: onbekende parameters;\n"
    "128 + het signaal: afgebroken met SIGTERM of Ctrl-C.\n";

// Both decisions get the same answer, the --force flag, and the text is printed to out either way.
class TCommandLinePrompts : public ISetupPrompts {
  public:
    TCommandLinePrompts(std::ostream& out, bool force) : out_(out), force_(force) {}
    bool ConfirmRerun(const std::string& question) override { return Answer(question); }
    bool WrongVersion(const std::string& message) override { return Answer(message); }
    // The question or message that stopped the script; "" when none did.
    const std::string& Refusal() const { return refusal_; }

  private:
    // Without --force the text is kept as the refusal, so that RunScript can tell a declined run
    // apart from a commit that failed.
    bool Answer(const std::string& text) {
        out_ << text << (force_ ? " (--force: het script wordt toch uitgevoerd)" : "") << '\n';
        if (!force_) {
            refusal_ = text;
        }
        return force_;
    }
    std::ostream& out_;
    bool force_;
    std::string refusal_;
};

// The settings the commands work with. Without nelo.ini the wizard's window shows its defaults for the user
// to fill in; a command has nobody to ask, and would only try a server at the default address.
TSetupSettings ReadSettingsFile(const std::string& iniFileName) {
    std::error_code ec;
    // LeesInstellingen gives the defaults for a missing file, so the missing file is caught here.
    // An error while checking also reads as missing, because the error_code overload reports it
    // and does not throw.
    if (!std::filesystem::exists(iniFileName, ec)) {
        throw XOException("Het instellingenbestand " + iniFileName + " ontbreekt.");
    }
    TSetupSettings settings = LeesInstellingen(iniFileName);
    RequireDatabaseFileSetting(iniFileName, settings.FileName);
    return settings;
}

int RunCheck(std::ostream& out, std::ostream& err, const std::string& iniFileName,
             const TSetupSessionFactory& makeSession) {
    const TSetupSettings settings = ReadSettingsFile(iniFileName);
    const std::unique_ptr<ISetupSession> session = makeSession();
    // The message goes to out when the connection works and to err when it does not, and the exit
    // code follows the same split.
    const TConnectionTestResult result = TestConnection(*session, settings);
    (result.Works ? out : err) << result.Message << '\n';
    return result.Works ? 0 : 1;
}

int RunScript(std::ostream& out, std::ostream& err, const std::string& scriptName, bool force,
              const std::string& iniFileName, const TSetupSessionFactory& makeSession) {
    const TSetupSettings settings = ReadSettingsFile(iniFileName);
    const std::unique_ptr<ISetupSession> session = makeSession();
    TCommandLinePrompts prompts(out, force);
    // The log keeps only ltStandard lines, without date, type or identifier, so each line matches
    // the plain text that SetOnLine echoes to out.
    TLog& log = AppLog();
    log.SetLogTypes({ltStandard});
    log.SetLogDate(false);
    log.SetLogTheType(false);
    log.SetLogIdentifier(false);
    log.SetLogToFile(true);
    TScriptRunResult result;
    try {
        TScriptRunner runner(*session, prompts, log, WizardVersion());
        // std::endl flushes after each line, so progress stays visible during a long run.
        runner.SetOnLine([&out](const std::string& line) { out << line << std::endl; });
        result = runner.Run(scriptName, settings);
        log.Flush();
    } catch (const TScriptInterrupted& e) {
        log.Flush();
        err << TerminalText(e.what()) << '\n';
        return TerminationSignals::ExitCode();
    } catch (const std::exception& e) {
        log.Flush();
        err << TerminalText(e.what()) << '\n';
        return 1;
    }
    // A refusal means Run returned normally without running or committing the script.
    if (!prompts.Refusal().empty()) {
        err << "Het script is niet uitgevoerd: " << TerminalText(prompts.Refusal()) << '\n';
    }
    if (result.Failed > 0) {
        // The total is Executed plus Failed. For example, 7 executed and 3 failed prints "3 van de
        // 10".
        err << result.Failed << " van de " << result.Executed + result.Failed
            << " opdrachten zijn mislukt:\n";
        for (const std::string& failure : result.Failures) {
            err << "FAIL " << TerminalText(failure) << '\n';
        }
    }
    // This line is printed only when no refusal already explains why nothing was committed.
    if (!result.Committed && prompts.Refusal().empty()) {
        err << "De wijzigingen van het script zijn niet vastgelegd.\n";
    }
    // Exit code 0 needs both the final commit and no failed statement. A refused run gives 1, and
    // so does a committed run with 2 failed statements.
    return result.Committed && result.Failed == 0 ? 0 : 1;
}

}  // namespace

// An unknown option such as --foo still selects the command line, which then prints the usage and
// returns 2.
bool IsCommandLineUse(const std::vector<std::string>& args) {
    // Qt's own options start with a single dash; every double-dash argument is ours, known or not.
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--"); });
}

int RunSetupCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& iniFileName, const TSetupSessionFactory& makeSession) {
    // --help counts only as the sole argument. "--help --check" reaches the loop, where --help is
    // not understood, and returns 2.
    if (args.size() == 1 && args[0] == "--help") {
        out << Usage << '\n' << Help;
        return 0;
    }
    bool check = false;
    bool force = false;
    std::optional<std::string> script;
    // An empty list is never understood and gets the usage with exit code 2.
    bool understood = !args.empty();
    for (std::size_t i = 0; i < args.size() && understood; ++i) {
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--force") {
            force = true;
        } else if (args[i] == "--script" && i + 1 < args.size() && !script) {
            script = args[++i];
        } else {
            understood = false;
        }
    }
    // Exactly one of --check and --script must be given, and --force only goes with --script. For
    // example, "--force --script a.sql" runs, while "--check --force" or "--force" alone returns
    // 2.
    if (understood && check != script.has_value() && !(check && force)) {
        try {
            return check ? RunCheck(out, err, iniFileName, makeSession)
                         : RunScript(out, err, *script, force, iniFileName, makeSession);
        } catch (const std::exception& e) {
            err << TerminalText(e.what()) << '\n';
            return 1;
        }
    }
    err << Usage << '\n';
    return 2;
}

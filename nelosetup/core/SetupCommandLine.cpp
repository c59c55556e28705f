#include "SetupCommandLine.h"

#include <algorithm>

#include "ConnectionTest.h"
#include "ScriptRunner.h"
#include "SetupIniFile.h"
#include "WizardVersion.h"

namespace {

constexpr const char* Usage = "gebruik: nelosetup [--check | --script BESTAND [--force]]";

class TCommandLinePrompts : public ISetupPrompts {
  public:
    TCommandLinePrompts(std::ostream& out, bool force) : out_(out), force_(force) {}
    bool ConfirmRerun(const std::string& question) override { return Answer(question); }
    bool WrongVersion(const std::string& message) override { return Answer(message); }

  private:
    bool Answer(const std::string& text) {
        out_ << text << (force_ ? " (--force: het script wordt toch uitgevoerd)" : "") << '\n';
        return force_;
    }
    std::ostream& out_;
    bool force_;
};

int RunCheck(std::ostream& out, const std::string& iniFileName, const TSetupSessionFactory& makeSession) {
    const TSetupSettings settings = LeesInstellingen(iniFileName);
    const std::unique_ptr<ISetupSession> session = makeSession();
    const TConnectionTestResult result = TestConnection(*session, settings);
    out << result.Message << '\n';
    return result.Works ? 0 : 1;
}

int RunScript(std::ostream& out, const std::string& scriptName, bool force, const std::string& iniFileName,
              const TSetupSessionFactory& makeSession) {
    const TSetupSettings settings = LeesInstellingen(iniFileName);
    const std::unique_ptr<ISetupSession> session = makeSession();
    TCommandLinePrompts prompts(out, force);
    TLog& log = AppLog();
    log.SetLogTypes({ltStandard});
    log.SetLogDate(false);
    log.SetLogTheType(false);
    log.SetLogIdentifier(false);
    log.SetLogToFile(true);
    int code = 1;
    try {
        TScriptRunner runner(*session, prompts, log, WizardVersion());
        runner.SetOnLine([&out](const std::string& line) { out << line << std::endl; });
        code = runner.Run(scriptName, settings).Committed ? 0 : 1;
        log.Flush();
    } catch (const std::exception& e) {
        log.Flush();
        out << e.what() << '\n';
    }
    return code;
}

}  // namespace

bool IsCommandLineUse(const std::vector<std::string>& args) {
    // Qt's own options start with a single dash; every double-dash argument is ours, known or not.
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.starts_with("--"); });
}

int RunSetupCommandLine(const std::vector<std::string>& args, std::ostream& out,
                        const std::string& iniFileName, const TSetupSessionFactory& makeSession) {
    bool check = false;
    bool force = false;
    std::optional<std::string> script;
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
    if (understood && check != script.has_value() && !(check && force)) {
        try {
            return check ? RunCheck(out, iniFileName, makeSession)
                         : RunScript(out, *script, force, iniFileName, makeSession);
        } catch (const std::exception& e) {
            out << e.what() << '\n';
            return 1;
        }
    }
    out << Usage << '\n';
    return 2;
}

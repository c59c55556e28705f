#include "ScriptRunner.h"

#include <filesystem>

#include "FbConnection.h"
#include "FbScript.h"
#include "Format.h"
#include "LimitedFile.h"
#include "ScriptLines.h"
#include "TerminationSignals.h"
#include "VersionCheck.h"
#include "XOException.h"

std::vector<TScriptStatement> LoadScript(const std::string& fileName) {
    const std::string contents = ReadLimitedFile(fileName, kScriptFileLimit, "Het script");
    try {
        return ScriptStatements(ScriptText(contents));
    } catch (const TScriptSyntaxError& e) {
        throw XOException("Het script " + fileName + " wordt niet uitgevoerd: " + e.what());
    }
}

TScriptRunner::TScriptRunner(ISetupSession& session, ISetupPrompts& prompts, TLog& log,
                             std::string ownVersion)
    : session_(session), prompts_(prompts), log_(log), ownVersion_(std::move(ownVersion)) {}

void TScriptRunner::Log(const std::string& text) {
    log_.AddLog(ltStandard, text);
    if (onLine_) {
        onLine_(text);
    }
}

TScriptRunResult TScriptRunner::Run(const std::string& fileName, const TSetupSettings& settings) {
    TScriptRunResult result;
    Log("openen " + fileName);
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) {
        const std::string missing = "Het script " + fileName + " bestaat niet.";
        Log(missing);
        throw XOException(missing);
    }
    const std::vector<TScriptStatement> statements = LoadScript(fileName);
    Log("geopend " + fileName);
    Log("connect naar oracle db");
    ConnectOrCreate(ZetVerbinding(settings));
    try {
        if (ControleerVersie(session_, ownVersion_, prompts_)) {
            RunStatements(statements, result);
            session_.Commit();
            result.Committed = true;
            Log("commited");
        } else {
            Log("script wordt niet uitgevoerd");
        }
    } catch (...) {
        session_.Disconnect();
        throw;
    }
    session_.Disconnect();
    Log("disconnected");
    Log("klaar");
    return result;
}

void TScriptRunner::ConnectOrCreate(const TSetupConnectionParams& params) {
    // Only a file of this machine whose folder exists: a name the engine resolves otherwise (an alias, a
    // server path) is never created by accident.
    const std::filesystem::path file(params.DatabaseName);
    std::error_code ec;
    const bool create = TFbConnection::IsEmbeddedTarget(params.DatabaseName) && file.has_parent_path() &&
                        std::filesystem::is_directory(file.parent_path(), ec) &&
                        !std::filesystem::exists(file, ec) && !ec;
    if (!create) {
        session_.Connect(params);
        return;
    }
    session_.CreateDatabase(params);
    Log("De database " + params.DatabaseName + " bestond nog niet en is aangemaakt.");
}

void TScriptRunner::RunStatements(const std::vector<TScriptStatement>& statements, TScriptRunResult& result) {
    // The last line of the last statement that committed (a metadata change or the script's own COMMIT):
    // everything up to it is committed, whether a metadata change itself went through or was refused; 0
    // while nothing is.
    int committedThrough = 0;
    for (const TScriptStatement& statement : statements) {
        // SIGTERM or Ctrl-C: stop before the next statement. The caller lets the session go without the
        // final commit, which rolls back everything after the last commit.
        if (TerminationSignals::Requested()) {
            const std::string text =
                committedThrough == 0
                    ? Format(
                          "Het script is afgebroken door een signaal voor regel %d; er is niets vastgelegd.",
                          statement.FirstLine)
                    : Format(
                          "Het script is afgebroken door een signaal voor regel %d; de opdrachten tot en met "
                          "regel %d zijn vastgelegd, die daarna zijn teruggedraaid.",
                          statement.FirstLine, committedThrough);
            Log(text);
            throw TScriptInterrupted(text);
        }
        const std::string shown = MaskPasswords(statement.Text);
        Log("executing " + shown);
        try {
            if (IsDdlStatement(statement.Text)) {
                committedThrough = statement.LastLine;
                RunDdl(statement.Text);
            } else {
                session_.Execute(statement.Text);
                if (IsCommitStatement(statement.Text)) {
                    committedThrough = statement.LastLine;
                }
            }
            ++result.Executed;
        } catch (const std::exception& e) {
            ++result.Failed;
            result.Failures.push_back(shown + " want " + MaskPasswords(e.what()));
            Log("FAIL " + result.Failures.back());
        }
        Log("executed ");
        if (onStep_) {
            onStep_();
        }
    }
}

void TScriptRunner::RunDdl(const std::string& statement) {
    // Firebird checks some metadata changes only when they are committed. The work before the statement is
    // committed first, so that a change refused at its commit can be rolled back alone, and the rest of the
    // run does not carry it to the final commit.
    session_.CommitRetaining();
    try {
        session_.Execute(statement);
        session_.CommitRetaining();
    } catch (...) {
        session_.RollbackRetaining();
        throw;
    }
}

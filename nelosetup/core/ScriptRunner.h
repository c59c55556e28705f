#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScriptSplitter.h"
#include "SetupPrompts.h"
#include "SetupSession.h"
#include "SetupSettings.h"
#include "XOException.h"
#include "uLog.h"

// A run stopped by a termination signal; the message says what was committed.
class TScriptInterrupted : public XOException {
  public:
    using XOException::XOException;
};

struct TScriptRunResult {
    // The version check allowed the script and the final commit went through.
    bool Committed = false;
    int Executed = 0;
    int Failed = 0;
    // Each failed statement with the database's reason, passwords masked.
    std::vector<std::string> Failures;
};

// Runs the statements of a script (split as ScriptSplitter.h says) in one transaction with one commit at the
// end. A failing statement is logged with "FAIL" and skipped; the run goes on. A statement that changes the
// metadata is
// committed (retaining the transaction) right after it succeeds, so that the statements after it can use a
// table it created; the work before it is committed just before it, so that a change the database refuses
// only at its commit is undone alone. Every step is logged at ltStandard; passwords in statements are masked
// in the log.
//
// A script that does not exist or cannot be read or split raises an XOException naming the file before
// anything runs (the log says so, and never "klaar"); a connection failure or a failing version query raise
// one after the connection is closed again.
//
// A database file that does not exist yet is created first (the log says so), with the settings' user,
// password and character set, when it is a file of this machine (no server address) in a folder that exists.
// Any other target is only connected to.
//
// SIGTERM or Ctrl-C (see TerminationSignals) stops the run before the next statement, never inside one: it
// raises TScriptInterrupted, and the connection is closed without the final commit, so the statements after
// the last metadata change or COMMIT of the script are rolled back and those up to it stay committed. The
// message says which, by the lines of the script.
class TScriptRunner {
  public:
    TScriptRunner(ISetupSession& session, ISetupPrompts& prompts, TLog& log, std::string ownVersion);

    TScriptRunResult Run(const std::string& fileName, const TSetupSettings& settings);
    // Called after every statement, so that a window can keep itself responsive during a long run.
    void SetOnStep(std::function<void()> onStep) { onStep_ = std::move(onStep); }
    // Receives every line of the run as it is logged, whatever the log accepts (the command line prints
    // them).
    void SetOnLine(std::function<void(const std::string&)> onLine) { onLine_ = std::move(onLine); }

  private:
    void Log(const std::string& text);
    void ConnectOrCreate(const TSetupConnectionParams& params);
    void RunDdl(const std::string& statement);
    void RunStatements(const std::vector<TScriptStatement>& statements, TScriptRunResult& result);

    ISetupSession& session_;
    ISetupPrompts& prompts_;
    TLog& log_;
    std::string ownVersion_;
    std::function<void()> onStep_;
    std::function<void(const std::string&)> onLine_;
};

// The statements of a script file; raises an XOException naming the file when it cannot be read or split
// (a text, name or comment that is not closed, with its line).
std::vector<TScriptStatement> LoadScript(const std::string& fileName);

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "FbConnection.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Format.h"
#include "UserPrompts.h"

// An event with a sender, a text and a number.
using TNotifyTextEventExt = std::function<void(const void* Sender, const std::string& AText, int ANumber)>;

// The update tool's own small database module: one connection whose settings come straight from nelo.ini
// beside the program, a statement runner, and two result-set slots. Statements run with automatic commit
// unless an explicit transaction was started.
class TmodDatabase {
  public:
    explicit TmodDatabase(IUserPrompts& prompts);
    ~TmodDatabase();
    TmodDatabase(const TmodDatabase&) = delete;
    TmodDatabase& operator=(const TmodDatabase&) = delete;

    // nelo.ini beside the program unless set (tests point it elsewhere).
    std::string SettingsFileName() const;
    void SetSettingsFileName(const std::string& value) { settingsFileName_ = value; }

    // Reads the settings and opens the connection. A missing settings file raises XOException; a connection
    // that cannot be opened is shown ("De verbinding werkt niet! ...") and leaves the module closed.
    void Open();
    // Reads the connection settings from the settings file (part of Open).
    void ReadSettings();
    void Close();
    bool Active() const;
    void SetActive(bool value);

    // A result set in a free slot; the caller closes it. A third open set raises "out of datasets".
    TFbQuery& OpenQuery(const std::string& SQL);
    template <typename... Args>
    TFbQuery& OpenQueryFmt(const std::string& AQuery, const Args&... args) {
        return OpenQuery(Format(AQuery, args...));
    }
    // Runs one line of SQL; "COMMIT;" commits and starts a new transaction. Failures are shown, not raised;
    // the result tells whether the line went through (a skipped line counts as done).
    bool ExecuteSQLLine(const std::string& SQLLine);
    void StartTransaction();
    void Commit();

    // The settings as read by the last Open.
    const std::string& Address() const { return FAddress; }
    const std::string& FileName() const { return FFileName; }
    const std::string& Username() const { return FUsername; }
    const std::string& Password() const { return FPassword; }
    const std::string& Charset() const { return FCharset; }
    bool UseUnicode() const { return FUseUnicode; }
    // The connection target: address + ":" + file path, or the file path alone.
    std::string DatabaseName() const;

    TNotifyTextEventExt OnLog;
    int OnLogDefaultNr = 1;

  private:
    void Log(const std::string& text);

    IUserPrompts& prompts_;
    std::string settingsFileName_;
    std::unique_ptr<TFbConnection> dbNelo;
    std::unique_ptr<TFbTransaction> transNelo;
    std::unique_ptr<TFbQuery> qry;
    std::unique_ptr<TFbQuery> Dataset1;
    std::unique_ptr<TFbQuery> Dataset2;
    bool explicitTransaction_ = false;

    std::string FAddress;
    std::string FFileName;
    std::string FUsername;
    std::string FPassword;
    std::string FCharset;
    bool FUseUnicode = false;
};

/*
 * Owns one connection, one transaction and three queries bound to it: qry for statements and two
 * slots for result sets. Open re-reads the settings file each time, drops any earlier connection
 * and connects; a failed connection is shown rather than raised. Statements commit one by one
 * unless StartTransaction set the explicit flag, which Commit and Close clear.
 */
#include "modDatabase.h"

#include <filesystem>

#include "DatabaseFileSetting.h"
#include "PasswordCipher.h"
#include "ProgramFolder.h"
#include "SettingsFile.h"
#include "XOException.h"
#include "xolib.h"

TmodDatabase::TmodDatabase(IUserPrompts& prompts)
    : prompts_(prompts),
      dbNelo(std::make_unique<TFbConnection>()),
      transNelo(std::make_unique<TFbTransaction>(dbNelo.get())),
      qry(std::make_unique<TFbQuery>(dbNelo.get())),
      Dataset1(std::make_unique<TFbQuery>(dbNelo.get())),
      Dataset2(std::make_unique<TFbQuery>(dbNelo.get())) {
    transNelo->SetParams({"read_committed", "rec_version", "nowait"});
    dbNelo->SetDefaultTransaction(transNelo.get());
    // All three queries share transNelo, so one Commit covers statements and open result sets
    // alike.
    for (TFbQuery* q : {qry.get(), Dataset1.get(), Dataset2.get()}) {
        q->SetTransaction(transNelo.get());
    }
    qry->SetName("qry");
    Dataset1->SetName("Dataset1");
    Dataset2->SetName("Dataset2");
}

// Errors from Close are swallowed because a destructor must not throw.
TmodDatabase::~TmodDatabase() {
    try {
        Close();
    } catch (...) {
    }
}

std::string TmodDatabase::SettingsFileName() const {
    return settingsFileName_.empty() ? ProgramFolder() + "nelo.ini" : settingsFileName_;
}

void TmodDatabase::Log(const std::string& text) {
    if (OnLog) {
        OnLog(this, text, OnLogDefaultNr);
    }
}

void TmodDatabase::ReadSettings() {
    const std::string fileName = SettingsFileName();
    if (!std::filesystem::is_regular_file(fileName)) {
        throw XOException("Kan het bestand '" + fileName + "' niet openen");
    }
    SettingsFile ini = SettingsFile::LoadStrict(fileName);
    FAddress = ini.Value("ipaddress");
    FFileName = ini.Value("filename");
    FUsername = ini.Value("username");
    std::string stored = ini.Value("password");
    // Only encryptedpw equal to "ja" after trimming unscrambles the password; any other value uses
    // it as stored.
    FPassword = Trim(ini.Value("encryptedpw")) == "ja" ? PasswordCipher().Unscramble(stored) : stored;
    FCharset = ini.Value("charset");
    FUseUnicode = Trim(ini.Value("useunicode")) == "ja";
}

std::string TmodDatabase::DatabaseName() const {
    // For example address "srv" and file "/db/nelo.fdb" give "srv:/db/nelo.fdb"; an empty address
    // gives the path alone.
    return FAddress.empty() ? FFileName : FAddress + ":" + FFileName;
}

void TmodDatabase::Open() {
    ReadSettings();
    // Closing first also clears the explicit-transaction flag, so the new settings go to a fresh
    // connection.
    Close();
    dbNelo->SetDatabase(DatabaseName());
    dbNelo->SetUserName(FUsername);
    dbNelo->SetPassword(FPassword);
    dbNelo->SetCharSet(FCharset);
    dbNelo->SetUseUnicode(FUseUnicode);
    Log("Open " + DatabaseName());
    try {
        // Errors from this check and from the connect are shown, not raised; errors from
        // ReadSettings above do reach the caller.
        RequireDatabaseFileSetting(SettingsFileName(), FFileName);
        dbNelo->Connect();
    } catch (const std::exception& e) {
        prompts_.Error(std::string("De verbinding werkt niet! De melding is \n") + e.what());
    }
}

void TmodDatabase::Close() {
    explicitTransaction_ = false;
    if (dbNelo->Connected()) {
        Log("Close");
        dbNelo->Disconnect();
    }
}

bool TmodDatabase::Active() const {
    return dbNelo->Connected();
}

void TmodDatabase::SetActive(bool value) {
    // SetActive(true) on an open connection does nothing, so the settings are not re-read.
    if (value != Active()) {
        value ? Open() : Close();
    }
}

TFbQuery& TmodDatabase::OpenQuery(const std::string& SQL) {
    TFbQuery* slot = nullptr;
    // Dataset1 is used first; with one set open the next goes to Dataset2, and with both open the
    // call raises, so callers must close sets they are done with.
    if (!Dataset1->Active()) {
        slot = Dataset1.get();
    } else if (!Dataset2->Active()) {
        slot = Dataset2.get();
    } else {
        throw XOException("out of datasets");
    }
    Log(SQL);
    slot->SetSQL(SQL);
    slot->Open();
    return *slot;
}

void TmodDatabase::StartTransaction() {
    // A transaction already running is committed, not rolled back, before the new one starts.
    if (transNelo->Active()) {
        transNelo->Commit();
    }
    transNelo->StartTransaction();
    explicitTransaction_ = true;
}

void TmodDatabase::Commit() {
    if (transNelo->Active()) {
        transNelo->Commit();
    }
    explicitTransaction_ = false;
}

bool TmodDatabase::ExecuteSQLLine(const std::string& SQLLine) {
    if (SQLLine.empty() || SQLLine.find("/*") != std::string::npos) {
        return true;
    }
    std::string statement = ReplaceAll(SQLLine, ";", "");
    try {
        // Compares the original line, so only "COMMIT;" exactly, in any letter case, qualifies; it
        // commits and reopens an explicit transaction.
        if (UpperCase(SQLLine) == "COMMIT;") {
            Commit();
            StartTransaction();
            return true;
        }
        Log(statement);
        qry->SetSQL(statement);
        qry->ExecSQL();
        // Outside an explicit transaction every statement is committed at once.
        if (!explicitTransaction_ && transNelo->Active()) {
            transNelo->Commit();
        }
        return true;
    } catch (const std::exception& e) {
        prompts_.Error("Opdracht niet gelukt:\n" + statement);
        prompts_.Information(std::string("Database zegt : \n") + e.what());
        return false;
    }
}

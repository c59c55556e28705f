/*
 * Holds the program's settings from three sources: a key/value settings file kept in memory,
 * per-area settings read by SQL from GEBIEDINST joined to INSTELLING, and a per-user character
 * string in GEBRUIKER. LoadIni has to run before CheckIniFile, IniByName, SetDatabaseProperties or
 * CreateDb have anything to work with. It keeps the passwords as stored in FOriPassword and
 * FOriBehPassword and the unscrambled ones in FInilist, and SaveIniFile writes the stored ones
 * back. Every database call goes through DefaultDatabase, which falls back to the global session
 * at each use, and modPelvanIniFile creates the process-wide instance on first use.
 */
#include "modPelvanIniFile.h"

#include <charconv>
#include <filesystem>

#include "DatabaseFileSetting.h"
#include "IntegerList.h"
#include "PasswordCipher.h"
#include "PelvanDatabase.h"
#include "ProgramFolder.h"
#include "XOException.h"
#include "uFbBaseDatabase.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// A function-local static shared by modPelvanIniFile and SetmodPelvanIniFile, so the instance
// lives from first use until program exit.
std::unique_ptr<TmodPelvanIniFile>& Instance() {
    static std::unique_ptr<TmodPelvanIniFile> instance;
    return instance;
}

// An optionally negative run of decimal digits that fits an int.
bool ReadWholeNumber(const std::string& text, int& value) {
    // Empty text or a lone minus holds no digits, so both are rejected before parsing.
    if (text.empty() || text == "-") {
        return false;
    }
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') {
        return false;
    }
    // from_chars skips no whitespace, and end == last rejects trailing characters: "42" and "-7"
    // pass, while " 42", "42x" and "12.5" fail. A value outside int's range fails with
    // result_out_of_range.
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && end == last;
}

}  // namespace

// Created on the first call. A reference taken here stays valid until SetmodPelvanIniFile replaces
// or clears the instance, which destroys the old one.
TmodPelvanIniFile& modPelvanIniFile() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TmodPelvanIniFile>();
    }
    return *instance;
}

void SetmodPelvanIniFile(std::unique_ptr<TmodPelvanIniFile> instance) {
    Instance() = std::move(instance);
}

TmodPelvanIniFile::TmodPelvanIniFile(TFbBaseDatabase* ADefaultDatabase)
    : FDefaultDatabase(ADefaultDatabase) {}

TFbBaseDatabase& TmodPelvanIniFile::DefaultDatabase() const {
    // Resolved at each call, so a module built without a session follows whichever global session
    // exists at that moment.
    return FDefaultDatabase != nullptr ? *FDefaultDatabase : PelvanDatabase();
}

// ---- The settings file ----

void TmodPelvanIniFile::LoadIni(const std::string& AFileName) {
    // Cleared first so that a missing or failed file leaves empty settings and empty original
    // passwords, not those of an earlier load.
    FInilist.Clear();
    FOriPassword.clear();
    FOriBehPassword.clear();
    std::string fileName = AFileName;
    if (fileName.empty()) {
        // The session type picks the default name: an Interbase session reads nelo.ini, and any
        // other type reads nelo_ora.ini.
        fileName =
            ProgramFolder() + (DefaultDatabase().DatabaseType() != dtInterbase ? "nelo_ora.ini" : "nelo.ini");
    }
    FIniFileName = fileName;
    FIniFileProblem.clear();

    SettingsFile loaded;
    std::error_code ec;
    // With an error_code, exists does not throw and returns false when the check itself fails, so
    // that case is also reported as a missing file.
    if (!std::filesystem::exists(fileName, ec)) {
        FIniFileProblem = Format("Het instellingenbestand %s ontbreekt.", fileName);
    } else {
        try {
            // Any std::exception from the strict load becomes the problem text instead of
            // propagating, and loaded stays a default-constructed SettingsFile.
            loaded = SettingsFile::LoadStrict(fileName);
        } catch (const std::exception& e) {
            FIniFileProblem = e.what();
        }
    }
    // The raw stored values are saved before any unscrambling so SaveIniFile can write them back
    // unchanged.
    FOriPassword = loaded.Value("password");
    FOriBehPassword = loaded.Value("beh_password");
    // Only "ja", after trimming, marks the passwords as scrambled. Any other value leaves them as
    // stored.
    if (Trim(loaded.Value("encryptedpw")) == "ja") {
        loaded.SetValue("password", UnscramblePassword(FOriPassword));
        loaded.SetValue("beh_password", UnscramblePassword(FOriBehPassword));
    }
    FInilist = std::move(loaded);
}

void TmodPelvanIniFile::CheckIniFile() const {
    // The load problem is raised first, so a missing file is reported with its own message rather
    // than as a missing database file entry.
    if (!FIniFileProblem.empty()) {
        throw XOException(FIniFileProblem);
    }
    if (DefaultDatabase().DatabaseType() == dtInterbase) {
        // Only Interbase sessions need the database file entry. The file name and the value under
        // DatabaseFileKey are both handed over for the message.
        RequireDatabaseFileSetting(FIniFileName, IniByName(DatabaseFileKey));
    }
}

std::string TmodPelvanIniFile::IniByName(const std::string& Instelling) const {
    return FInilist.Value(Instelling);
}

void TmodPelvanIniFile::AddIni(const std::string& AName, const std::string& AValue) {
    // Append, not SetValue, so a key that is already present gets a second entry.
    FInilist.Append(AName, AValue);
}

void TmodPelvanIniFile::SaveIniFile() {
    // The copy on disk keeps the passwords exactly as they were stored, scrambled or not.
    SettingsFile stored = FInilist;
    stored.SetValue("password", FOriPassword);
    stored.SetValue("beh_password", FOriBehPassword);
    stored.Save(FIniFileName);
    // The encoding the saved copy ended with is copied back, so the in-memory settings and the
    // file agree for the next save.
    FInilist.SetEncoding(stored.Encoding());
}

void TmodPelvanIniFile::SetDatabaseProperties(TFbBaseDatabase* ADatabase, TLog* ALog) {
    // A null ALog sends these debug lines to the application log.
    TLog& log = ALog != nullptr ? *ALog : AppLog();
    if (ADatabase == nullptr) {
        log.AddLog(ltDebug, "TmodPelvanIniFile.SetDatabaseProperties: defaulting to pelvanDatabase");
        ADatabase = &DefaultDatabase();
    }
    TFbBaseDatabase& db = *ADatabase;
    if (db.DatabaseType() == dtOracle) {
        log.AddLog(ltDebug, "ADatabase.DatabaseType: Oracle");
        // netdirect is matched without regard to case. With it the database string becomes
        // ipadres:ippoort:SID, e.g. "host", "5000" and "db" give "host:5000:db". Otherwise
        // clienttype is set and SID alone is the database string.
        db.SetUseDirect(SameText(IniByName("connectiontype"), "netdirect"));
        if (!db.UseDirect()) {
            db.SetClientType(IniByName("clienttype"));
            db.SetDatabaseString(IniByName("SID"));
        } else {
            db.SetDatabaseString(IniByName("ipadres") + ":" + IniByName("ippoort") + ":" + IniByName("SID"));
        }
    } else {
        log.AddLog(ltDebug, "ADatabase.DatabaseType: not Oracle");
        // Non-Oracle sessions put ipaddress in front of the file when that key is non-empty:
        // "host" and "data.fdb" give "host:data.fdb". The key here is ipaddress, not the Oracle
        // branch's ipadres.
        if (!IniByName("ipaddress").empty()) {
            db.SetDatabaseString(IniByName("ipaddress") + ":" + IniByName("filename"));
        } else {
            db.SetDatabaseString(IniByName("filename"));
        }
    }
    db.SetUserName(IniByName("username"));
    db.SetPassword(IniByName("password"));
    db.SetCharSet(IniByName("charset"));
    // Only the exact "ja" turns Unicode on. The database name is always set to pelvanDatabase, and
    // CreateDb may override it afterwards.
    db.SetUseUnicode(IniByName("useunicode") == "ja");
    db.SetDatabaseName("pelvanDatabase");
}

std::unique_ptr<TPelvanDatabase> TmodPelvanIniFile::CreateDb(const std::string& DbName, TLog* ALog) {
    auto db = std::make_unique<TPelvanDatabase>();
    // Properties are applied first, so the name set below replaces the fixed pelvanDatabase name
    // only when DbName is non-empty.
    SetDatabaseProperties(db.get(), ALog);
    if (!DbName.empty()) {
        db->SetDatabaseName(DbName);
    }
    if (ALog != nullptr) {
        db->SetLogTo(*ALog);
    }
    try {
        // A failed connection is logged to the application log, not to ALog, and the unconnected
        // session is still returned.
        db->Connect();
    } catch (const std::exception& e) {
        AppLog().AddLog(ltError, e.what());
    }
    return db;
}

// ---- Area settings ----

std::string TmodPelvanIniFile::InstellingByName(TFbBaseDatabase& ADatabase, const std::string& Instelling,
                                                int GebiedID) {
    AppLog().AddLogFmt(ltDebug, "TmodPelvanIniFile.InstellingByName(%s, %s, %d)", ADatabase.DatabaseName(),
                       Instelling, GebiedID);
    // -1 stands for area 1. Any other value, zero included, is queried as given.
    const int gebied = GebiedID == -1 ? 1 : GebiedID;
    // The name is lowercased and compared with LOWER(NAAM), so the match ignores case. It is
    // escaped because it is put straight into the SQL text.
    const std::string result = ADatabase.GetText(Format(
        "SELECT WAARDE FROM GEBIEDINST WHERE GEBIEDNR = %d AND INSTELLINGNR IN (SELECT INSTELLINGID FROM "
        "INSTELLING WHERE LOWER(NAAM)='%s')",
        gebied, EscapeSQLString(LowerCase(Instelling))));
    AppLog().AddLog(ltDebug, "Found: " + result);
    return result;
}

std::string TmodPelvanIniFile::InstellingByName(const std::string& Instelling, int GebiedID) {
    return InstellingByName(DefaultDatabase(), Instelling, GebiedID);
}

bool TmodPelvanIniFile::InstellingIsJa(TFbBaseDatabase& ADatabase, const std::string& Instelling,
                                       int GebiedID) {
    // Only an exact, case-sensitive "ja" counts: "Ja" or "ja " give false.
    return InstellingByName(ADatabase, Instelling, GebiedID) == "ja";
}

bool TmodPelvanIniFile::InstellingIsJa(const std::string& Instelling, int GebiedID) {
    return InstellingIsJa(DefaultDatabase(), Instelling, GebiedID);
}

int TmodPelvanIniFile::IntInstellingByName(TFbBaseDatabase& ADatabase, const std::string& Instelling,
                                           int GebiedID) {
    const std::string value = InstellingByName(ADatabase, Instelling, GebiedID);
    int result = 0;
    // An empty value fails too, so it raises like any other non-number. The message shows GebiedID
    // as passed, so -1 stays -1 rather than the area 1 that was queried.
    if (!ReadWholeNumber(value, result)) {
        throw XOException(Format("De waarde van instelling %s, gebied %d is geen integer (%s).", Instelling,
                                 GebiedID, value));
    }
    return result;
}

int TmodPelvanIniFile::IntInstellingByName(const std::string& Instelling, int GebiedID) {
    return IntInstellingByName(DefaultDatabase(), Instelling, GebiedID);
}

bool TmodPelvanIniFile::InstellingIsErgensJa(const std::string& Instelling) {
    TIntegerList gebieden;
    // Each area costs one query on the default session, and the loop stops at the first area whose
    // value is ja. With no areas the result is false.
    GetGebieden(gebieden);
    for (int i = 0; i < gebieden.Count(); ++i) {
        if (InstellingIsJa(Instelling, gebieden[i])) {
            return true;
        }
    }
    return false;
}

void TmodPelvanIniFile::GetGebieden(TIntegerList& AList) {
    // Emptied first, so the list holds only the ids from the gebied table, in the order the query
    // returns them.
    AList.Clear();
    TQueryGuard query(DefaultDatabase().OpenQuery("select gebiedid from gebied", ltDebug));
    for (query->First(); !query->Eof(); query->Next()) {
        AList.Add(query->FieldByName("gebiedid").AsInteger());
    }
}

// ---- User settings ----

std::string TmodPelvanIniFile::NormalizeUserSettings(const std::string& stored) {
    if (stored.empty()) {
        // A user with no stored string gets the full default string.
        return DefaultUserSettings;
    }
    if (stored.size() == OldUserSettingsLength) {
        // A 44-character string gets ten '0' inserted after its 42nd character, reaching the 54 of
        // UserSettingsLength. Its old 43rd and 44th characters move to positions 53 and 54, and
        // settings 43 to 52 read as off.
        return stored.substr(0, 42) + std::string(10, '0') + stored.substr(42);
    }
    return stored;
}

bool TmodPelvanIniFile::UserSettingIsOn(const std::string& settings, int Setting) {
    // Setting is 1-based, so setting 1 reads settings[0]. Zero, negatives and positions past the
    // end give false, and only the character '1' means on.
    return Setting >= 1 && static_cast<std::size_t>(Setting) <= settings.size() &&
           settings[Setting - 1] == '1';
}

std::string TmodPelvanIniFile::GetInstellingByUserID(int UserID) {
    // Normalized before it is logged and returned, so callers see the widened or default form,
    // never an empty or 44-character one.
    const std::string result = NormalizeUserSettings(
        DefaultDatabase().GetText(Format("SELECT INSTELLING FROM GEBRUIKER WHERE GEBRUIKERID=%d", UserID)));
    AppLog().AddLogFmt(ltDebug, "GetInstellingByUserID(UserID: %d): %s", UserID, result);
    return result;
}

bool TmodPelvanIniFile::HasUserSetting(int UserID, int Setting) {
    const bool result = UserSettingIsOn(GetInstellingByUserID(UserID), Setting);
    AppLog().AddLogFmt(ltDebug, "HasUserSetting(UserID: %d; Setting: %d): %s", UserID, Setting,
                       BoolToTrueFalse(result));
    return result;
}

void TmodPelvanIniFile::SetInstellingByUserID(int UserID, const std::string& Value) {
    TFbBaseDatabase& db = DefaultDatabase();
    db.ExecuteSQLStatement(
        Format("UPDATE GEBRUIKER SET INSTELLING='%s' WHERE GEBRUIKERID=%d", EscapeSQLString(Value), UserID));
    db.CommitRetaining();
}

void TmodPelvanIniFile::ResetOntvangtExterneAanvragen() {
    // Only area 1 is consulted. The flag stays false from construction until this is called, and
    // it is not refreshed otherwise.
    FOntvangtExterneAanvragen =
        InstellingIsJa("front_office_koppeling", 1) || InstellingIsJa("zsdms_service_aan", 1);
}

// ---- Log ----

std::vector<std::string> TmodPelvanIniFile::FormatInstellingen(const std::vector<InstellingRow>& rows) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    // Rows must be sorted by setting id and value, as LogInstellingen's ORDER BY gives them; each
    // run of adjacent rows with equal InstellingID and Waarde becomes one line. E.g. (7, x, 1,
    // ja), (7, x, 3, ja), (7, x, 2, nee) give "7 x (1, 3) = ja" and "7 x (2) = nee".
    while (i < rows.size()) {
        const InstellingRow& first = rows[i];
        std::string gebieden = "(" + std::to_string(first.GebiedNr);
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j].InstellingID == first.InstellingID &&
               rows[j].Waarde == first.Waarde) {
            gebieden += ", " + std::to_string(rows[j].GebiedNr);
            ++j;
        }
        // The name comes from the run's first row, and the closing bracket after the area list is
        // part of this format string.
        lines.push_back(Format("%d %s %s) = %s", first.InstellingID, first.Naam, gebieden, first.Waarde));
        i = j;
    }
    return lines;
}

void TmodPelvanIniFile::LogInstellingen() {
    TFbBaseDatabase& db = DefaultDatabase();
    AppLog().AddLog(ltDebug, "*** Gebieden:");
    {
        // Each query sits in its own block so its guard ends before the next query is opened.
        TQueryGuard query(db.OpenQuery("select * from gebied order by gebiedid", ltDebug));
        for (query->First(); !query->Eof(); query->Next()) {
            AppLog().AddLogFmt(ltDebug, "%d: %s", query->FieldByName("gebiedid").AsInteger(),
                               query->FieldByName("beschrijving").AsString());
        }
    }
    AppLog().AddLog(ltDebug, "*** Instellingen:");
    std::vector<InstellingRow> rows;
    {
        TQueryGuard query(db.OpenQuery(
            std::string("select instellingid, instelling.naam, gebiednr, gebiedinst.waarde from gebiedinst, "
                        "instelling where ") +
                "instellingnr = instellingid order by instellingid, gebiedinst.waarde, gebiednr",
            ltDebug));
        for (query->First(); !query->Eof(); query->Next()) {
            // Fields are read by position, so they must stay in the select list's order: id, name,
            // area, value.
            rows.push_back({query->Fields(0).AsInteger(), query->Fields(1).AsString(),
                            query->Fields(2).AsInteger(), query->Fields(3).AsString()});
        }
    }
    for (const auto& line : FormatInstellingen(rows)) {
        AppLog().AddLog(ltDebug, line);
    }
}

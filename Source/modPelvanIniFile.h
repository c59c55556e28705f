#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SettingsFile.h"

class TFbBaseDatabase;
class TPelvanDatabase;
class TLog;
class TIntegerList;

// The settings of the report client: the settings file nelo.ini in memory (with its passwords unscrambled),
// the area settings in the tables INSTELLING/GEBIEDINST and the per-user settings string in GEBRUIKER.
// The overloads without a session use the global session PelvanDatabase, unless the module was given another
// default session (tests do that).
class TmodPelvanIniFile {
  public:
    // The user settings string: one character per setting, "1" is on.
    static constexpr const char* DefaultUserSettings =
        "636307FN0OI0591201000951051020900902000010000000000000";
    static constexpr std::size_t UserSettingsLength = 54;
    static constexpr std::size_t OldUserSettingsLength = 44;

    // ADefaultDatabase null: the global PelvanDatabase, looked up at each use.
    explicit TmodPelvanIniFile(TFbBaseDatabase* ADefaultDatabase = nullptr);
    TmodPelvanIniFile(const TmodPelvanIniFile&) = delete;
    TmodPelvanIniFile& operator=(const TmodPelvanIniFile&) = delete;

    // ---- The settings file ----
    // Empty name: nelo.ini in the program's folder (nelo_ora.ini for a session that is not Firebird).
    // A missing or unreadable file leaves the settings empty; nothing is raised (IniFileProblem tells).
    void LoadIni(const std::string& AFileName = "");
    // Why the last LoadIni found no settings file: "" when it was read, else a message naming the file.
    const std::string& IniFileProblem() const { return FIniFileProblem; }
    // Raises XOException with IniFileProblem when there is one, and for a Firebird session when the file
    // names no database file (key "filename"): a program that needs the file says so instead of failing later
    // on the empty settings.
    void CheckIniFile() const;
    // Raw value of a key ("" when absent); names are matched without regard to case.
    std::string IniByName(const std::string& Instelling) const;
    // Appends AName=AValue to the settings in memory, without looking for an existing key; not saved.
    void AddIni(const std::string& AName, const std::string& AValue);
    // Writes the settings back to the file last loaded, with the passwords as they were stored in it.
    // Raises XOException when the file cannot be written.
    void SaveIniFile();
    // Fills the connection properties of a session (null: the default session) from the loaded settings.
    // Does not connect.
    void SetDatabaseProperties(TFbBaseDatabase* ADatabase = nullptr, TLog* ALog = nullptr);
    // A further session, configured from the settings and connected. A failing connection is logged and the
    // unconnected session is still returned. The caller owns it.
    std::unique_ptr<TPelvanDatabase> CreateDb(const std::string& DbName, TLog* ALog = nullptr);

    const std::string& IniFileName() const { return FIniFileName; }
    // The settings in memory (passwords unscrambled).
    const SettingsFile& Settings() const { return FInilist; }

    // ---- Area settings ----
    std::string InstellingByName(TFbBaseDatabase& ADatabase, const std::string& Instelling, int GebiedID);
    std::string InstellingByName(const std::string& Instelling, int GebiedID);
    bool InstellingIsJa(TFbBaseDatabase& ADatabase, const std::string& Instelling, int GebiedID);
    bool InstellingIsJa(const std::string& Instelling, int GebiedID);
    // Raises XOException when the value is not a whole number.
    int IntInstellingByName(TFbBaseDatabase& ADatabase, const std::string& Instelling, int GebiedID);
    int IntInstellingByName(const std::string& Instelling, int GebiedID);
    bool InstellingIsErgensJa(const std::string& Instelling);
    void GetGebieden(TIntegerList& AList);

    // ---- User settings ----
    std::string GetInstellingByUserID(int UserID);
    bool HasUserSetting(int UserID, int Setting);
    // Stores the string and commits.
    void SetInstellingByUserID(int UserID, const std::string& Value);

    void ResetOntvangtExterneAanvragen();
    bool OntvangtExterneAanvragen() const { return FOntvangtExterneAanvragen; }

    // Writes every area and every area setting to the log.
    void LogInstellingen();

    // The stored string as the program reads it: the default for an empty one, an older 44-character string
    // widened with ten "0" before its 43rd character, anything else unchanged.
    static std::string NormalizeUserSettings(const std::string& stored);
    // Position is 1-based; a position outside the string is off.
    static bool UserSettingIsOn(const std::string& settings, int Setting);

    // One row of the area-settings listing, and the log lines that LogInstellingen writes for the rows.
    struct InstellingRow {
        int InstellingID;
        std::string Naam;
        int GebiedNr;
        std::string Waarde;
    };
    static std::vector<std::string> FormatInstellingen(const std::vector<InstellingRow>& rows);

  private:
    TFbBaseDatabase& DefaultDatabase() const;

    TFbBaseDatabase* FDefaultDatabase;
    std::string FIniFileName;
    std::string FIniFileProblem;
    SettingsFile FInilist;
    std::string FOriPassword;
    std::string FOriBehPassword;
    bool FOntvangtExterneAanvragen = false;
};

// The process's one settings module. The first call creates it (a program calls it during start-up, in the
// order of its data modules) and it lives until the program ends. It reaches the global session and log only
// when used, so it may be created before or after them.
TmodPelvanIniFile& modPelvanIniFile();
// Installs another instance, e.g. one whose default session is a test database; null makes the next
// modPelvanIniFile() create a fresh one.
void SetmodPelvanIniFile(std::unique_ptr<TmodPelvanIniFile> instance);

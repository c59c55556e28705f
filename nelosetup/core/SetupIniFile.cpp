/*
 * Maps the wizard's fields to nelo.ini keys and back, storing the two flags as "ja" or "nee" and
 * the password scrambled when encryptedpw is set.
 */
#include "SetupIniFile.h"

#include <filesystem>

#include "PasswordCipher.h"
#include "ProgramFolder.h"
#include "ScriptLines.h"
#include "SettingsFile.h"
#include "XOException.h"

std::string SetupIniFileName() {
    return ProgramFolder() + "nelo.ini";
}

TSetupSettings LeesInstellingen(const std::string& fileName) {
    TSetupSettings settings;
    std::error_code ec;
    // The member initialisers of TSetupSettings serve as the defaults.
    if (!std::filesystem::exists(fileName, ec)) {
        return settings;
    }
    const SettingsFile file = SettingsFile::LoadStrict(fileName);
    settings.IPAddress = file.Value("ipaddress");
    settings.FileName = file.Value("filename");
    settings.Username = file.Value("username");
    // Only "ja", after trimming, ticks a box. An absent key, "Ja" or "yes" leaves it unticked.
    settings.Encoding = TrimBlanks(file.Value("encryptedpw")) == "ja";
    settings.Charset = file.Value("charset");
    settings.Unicode = TrimBlanks(file.Value("useunicode")) == "ja";
    const std::string password = file.Value("password");
    // The stored password is unscrambled only when this same file says it was scrambled.
    settings.Password = settings.Encoding ? UnscramblePassword(password) : password;
    return settings;
}

void SchrijfInstellingen(const std::string& fileName, const TSetupSettings& settings) {
    std::error_code ec;
    // Writing never creates the file.
    if (!std::filesystem::exists(fileName, ec)) {
        throw XOException("Het instellingenbestand " + fileName + " bestaat niet.");
    }
    SettingsFile file = SettingsFile::LoadStrict(fileName);
    file.SetValue("ipaddress", settings.IPAddress);
    file.SetValue("filename", settings.FileName);
    file.SetValue("username", settings.Username);
    file.SetValue("encryptedpw", settings.Encoding ? "ja" : "nee");
    file.SetValue("password", settings.Encoding ? ScramblePassword(settings.Password) : settings.Password);
    file.SetValue("charset", settings.Charset);
    file.SetValue("useunicode", settings.Unicode ? "ja" : "nee");
    file.Save(fileName);
}

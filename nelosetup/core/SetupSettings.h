#pragma once

#include <string>

// The connection part of nelo.ini as the wizard edits it: one value per field of the "Instellingen" page.
// The member initialisers are the values shown before the settings file is read.
struct TSetupSettings {
#ifdef _WIN32
    static constexpr const char* DefaultFileName = "c:\\database\\nelo.gdb";
    static constexpr const char* DefaultScriptName = "e:\\scripts\\pelvan_ora_wf.sql";
#else
    static constexpr const char* DefaultFileName = "/database/nelo.gdb";
    static constexpr const char* DefaultScriptName = "/scripts/pelvan_ora_wf.sql";
#endif

    std::string IPAddress = "127.0.0.1";
    std::string FileName = DefaultFileName;
    std::string Username = "brumel";
    // Always the password as the user types it; scrambling happens only in the file.
    std::string Password;
    bool Encoding = false;
    bool Unicode = false;
    std::string Charset = "ISO8859_1";

    bool operator==(const TSetupSettings&) const = default;
};

// What a connection needs, made from the fields (never from the scrambled file value).
struct TSetupConnectionParams {
    std::string DatabaseName;
    std::string UserName;
    std::string Password;
    std::string CharSet;
    bool UseUnicode = false;
    std::string Port = "3050";
};

// Server and file in the host:path form when an address is given, else the file alone (embedded engine).
TSetupConnectionParams ZetVerbinding(const TSetupSettings& settings);

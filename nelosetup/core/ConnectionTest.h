#pragma once

#include <string>

#include "SetupSession.h"
#include "SetupSettings.h"

inline constexpr const char* MessageConnectionWorks = "De verbinding werkt!";
inline constexpr const char* MessageConnectionFails = "De verbinding werkt niet! De melding is \n";

struct TConnectionTestResult {
    bool Works = false;
    // The text for the user: "De verbinding werkt!" or the failure text followed by the database's message.
    std::string Message;
};

// Connects with the fields as the programs do, reads every table of the database (DatabaseReadCheck.h) and
// disconnects again, whatever happened.
TConnectionTestResult TestConnection(ISetupSession& session, const TSetupSettings& settings);

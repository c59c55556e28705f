#pragma once

#include <string>

#include "SetupSettings.h"

// Reading and writing the connection part of nelo.ini for the wizard.

// The settings file beside the program.
std::string SetupIniFileName();

// A missing file gives the defaults; a key that is absent from an existing file gives an empty field (or an
// unticked box). The password is unscrambled when "encryptedpw" says so.
TSetupSettings LeesInstellingen(const std::string& fileName);

// Sets the wizard's keys in the existing file and leaves every other line as it was; an empty field removes
// its key. The password is scrambled when the Encoding box is ticked. Raises an XOException when the file
// does not exist or cannot be read or written.
void SchrijfInstellingen(const std::string& fileName, const TSetupSettings& settings);

#pragma once

#include <string>

// Settings of the report client beyond the connection: where spreadsheet exports go. The folder is the
// setting "exportmap" of nelo.ini; without it, the folder "Pelvan export" in the user's documents.
std::string DefaultExportFolder();
void ApplyKernoSettings();

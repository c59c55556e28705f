#pragma once

#include <optional>
#include <string>
#include <vector>

#include "XODateTime.h"

// kerno --vrijgegeven [--na JJJJ-MM-DD[Tuu:mm]] [--alle] [--out BESTAND]
// Writes the lines of the window "Vrijgegeven subjecten" (header, then one tab-separated line per release)
// to the file, or to standard output without --out. Without --na and --alle the window's own start value
// counts: the releases of the last two weeks. It runs without any application object, as --export does: no
// window, no widget, no display.
struct TVrijgegevenBatchOptions {
    // Empty: every release.
    std::optional<TDateTime> Na;
    // Empty: standard output.
    std::string OutFile;
    // "DoLog": keep a log file, as the window program does with it.
    bool DoLog = false;
};

bool IsVrijgegevenBatch(const std::vector<std::string>& arguments);
// Reads the arguments (after the program name); raises XOException with the usage on a mistake.
TVrijgegevenBatchOptions ParseVrijgegevenArguments(const std::vector<std::string>& arguments, TDateTime Now);
// Makes the report client's data modules that need no window (as batch export does), connects with the
// start-up work of the window program and writes the lines; returns the exit code (0 done, 1 failed, with the
// reason on standard error). On standard output the lines written before a failure stay; a file is written
// under a temporary name beside it and takes its name only when complete, so that on a failure whatever
// stood at the name stays as it was.
int RunVrijgegevenBatch(const TVrijgegevenBatchOptions& options);

extern const char* const VrijgegevenUsage;

#pragma once

#include <QStringList>

#include <optional>
#include <string>

#include "XODateTime.h"

// kerno --vrijgegeven [--na JJJJ-MM-DD[Tuu:mm]] [--alle] [--out BESTAND]
// Writes the lines of the window "Vrijgegeven subjecten" (header, then one tab-separated line per release)
// to the file, or to standard output without --out. Without --na and --alle the window's own start value
// counts: the releases of the last two weeks.
struct TVrijgegevenBatchOptions {
    // Empty: every release.
    std::optional<TDateTime> Na;
    // Empty: standard output.
    std::string OutFile;
};

bool IsVrijgegevenBatch(const QStringList& arguments);
// Reads the arguments (after the program name); raises XOException with the usage on a mistake.
TVrijgegevenBatchOptions ParseVrijgegevenArguments(const QStringList& arguments, TDateTime Now);
// Connects as the main window does and writes the lines; returns the exit code (0 done, 1 failed, with the
// reason on standard error). On standard output the lines written before a failure stay; a file is written
// under a temporary name beside it and takes its name only when complete, so that on a failure whatever
// stood at the name stays as it was.
int RunVrijgegevenBatch(const TVrijgegevenBatchOptions& options);

extern const char* const VrijgegevenUsage;

#pragma once

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class TsfmMamaFrame;

// kerno --export TAG --out FILE.xlsx [--set NAME=VALUE]...
// Opens the module with that tag without showing a window, sets the named controls of its frame, runs the
// module's calculation and writes what its "Exporteren Excel" writes to FILE (a second workbook to FILE with
// "-2" before the extension).
struct TBatchOptions {
    std::string Tag;
    std::string OutFile;
    std::vector<std::pair<std::string, std::string>> Settings;
};

// True when the arguments ask for batch mode at all.
bool IsBatchExport(const QStringList& arguments);
// Reads the batch arguments (after the program name); raises XOException with the usage on a mistake.
TBatchOptions ParseBatchArguments(const QStringList& arguments);

// Sets one control of the frame by its object name: combo boxes by item text or "#index" (an editable one
// also by any typed text, which its module checks), checked lists by their ticked item texts separated by
// ";", check boxes, radio buttons and checkable group boxes by 1/0, date pickers by yyyy-mm-dd, text and spin
// fields by text.
// Raises XOException for an unknown name or a value the control does not take.
void SetFrameControl(TsfmMamaFrame& frame, const std::string& name, const std::string& value);

// Runs the whole batch export in an application whose program objects exist; returns the exit code and
// writes every error to standard error.
int RunBatchExport(const TBatchOptions& options);

extern const char* const BatchUsage;

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ReportModules.h"
#include "XOException.h"

// The unattended commands of the report client. They create no window and need no display:
//   kerno --help                                   the usage of every mode
//   kerno --list                                   the module keys with their captions
//   kerno --export KEY --help                      the module's settings with defaults and allowed values
//   kerno --export KEY --out FILE [--set NAME=VALUE]...
//                                                  settings -> criteria -> computation -> the renderer the
//                                                  extension of FILE names: .xlsx the workbook (a module
//                                                  with an export of its own writes that one; a second
//                                                  workbook goes to FILE-2.xlsx), .csv the CSV text,
//                                                  .pdf the printout
//   kerno --export all --out FOLDER                every module's workbook into FOLDER (KEY.xlsx), over one
//                                                  connection; FOLDER is made when it is missing; a module
//                                                  that cannot export (no computation, default settings that
//                                                  choose nothing, or nothing to write) is skipped with a
//                                                  line on standard error
// A result without rows is written all the same (title, criteria and captions) and named on standard error
// with "geen rijen"; the run succeeds.
// Exit codes: 0 done; 1 a wrong command line, a missing folder, a database or file error; 2 a setting that
// does not fit or is given twice (the message names the setting and what it allows) or an output file of an
// unknown kind.
enum class TBatchMode { Export, ExportAll, ModuleHelp, List, Help };

// What an export writes, chosen by the extension of --out (in any letter case).
enum class TOutputKind {
    Workbook,
    Csv,
    Pdf,
    ModuleText,  // the text file of a module's own export (the table export's .txt)
};

// Raised for an --out file whose extension names no output kind (exit code 2).
class TOutputKindError : public XOException {
  public:
    using XOException::XOException;
};

// The kind of output the file name asks for; raises TOutputKindError with a Dutch message otherwise. A module
// (when given) whose own export writes a text file also takes its TextExtension.
TOutputKind OutputKindOf(const std::string& fileName, const TReportModule* module = nullptr);

struct TBatchOptions {
    std::string Tag;
    std::string OutFile;
    std::vector<std::pair<std::string, std::string>> Settings;
    TBatchMode Mode = TBatchMode::Export;
    bool DoLog = false;
};

// True when the arguments (after the program name) ask for one of these commands; --out or --set alone
// count too, so that they are refused with the usage rather than starting the window.
bool IsBatchExport(const std::vector<std::string>& arguments);
// Reads the arguments (after the program name); raises XOException with the usage on a mistake.
TBatchOptions ParseBatchArguments(const std::vector<std::string>& arguments);

// Runs a command from scratch: creates the data modules it needs (no window), runs it, returns the exit code.
int RunBatch(const TBatchOptions& options);
// The export modes in a program whose data modules exist already (the window program's or a test's).
int RunBatchExport(const TBatchOptions& options);

// The usage of every mode of the program.
std::string KernoUsage();
// The lines of kerno --list.
std::string ModuleListText();

extern const char* const BatchUsage;

#pragma once

#include <memory>

#include "KernoServices.h"

class TfrmMain;
class TmodPrinter;
class TfrmAbout;

// The process-wide windows and data modules of the report client: the data modules that need no window
// first (TKernoServices, shared with batch mode), then the main window, printing and the about box; destroyed
// in reverse order. Each is reachable through its global accessor while this exists.
class TKernoProgram {
  public:
    TKernoProgram();
    ~TKernoProgram();
    TKernoProgram(const TKernoProgram&) = delete;
    TKernoProgram& operator=(const TKernoProgram&) = delete;

    TfrmMain& MainWindow() { return *FMain; }

  private:
    TKernoServices FServices;
    std::unique_ptr<TfrmMain> FMain;
    std::unique_ptr<TmodPrinter> FPrinter;
    std::unique_ptr<TfrmAbout> FAbout;
};

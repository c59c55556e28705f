#pragma once

#include <memory>

class TfrmMain;
class TmodFrames;
class TmodPrinter;
class TmodExcel;
class TfrmAbout;

// The process-wide windows and data modules of the report client, created in their fixed order (main window
// first) and destroyed in reverse order. Each is reachable through its global accessor while this exists.
class TKernoProgram {
  public:
    TKernoProgram();
    ~TKernoProgram();
    TKernoProgram(const TKernoProgram&) = delete;
    TKernoProgram& operator=(const TKernoProgram&) = delete;

    TfrmMain& MainWindow() { return *FMain; }

  private:
    std::unique_ptr<TfrmMain> FMain;
    std::unique_ptr<TmodFrames> FFrames;
    std::unique_ptr<TmodPrinter> FPrinter;
    std::unique_ptr<TmodExcel> FExcel;
    std::unique_ptr<TfrmAbout> FAbout;
};

#pragma once

#include <QApplication>

#include <memory>

class TfrmMain;
class TmodFrames;
class TmodPrinter;
class TmodExcel;
class TfrmAbout;

// The application object of the report client: an error that escapes an event handler goes to AppLog's
// application-error handler (logged and shown), and the program goes on.
class TKernoApplication : public QApplication {
    Q_OBJECT
  public:
    TKernoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// How AppLog's threads reach the GUI: calls from other threads run on the main thread (and wait), errors
// are shown in an error box.
void InstallLogGuiHooks();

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

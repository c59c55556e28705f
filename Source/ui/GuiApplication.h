#pragma once

#include <QApplication>

// The application object of the three programs: Qt's dialogs and calendars speak Dutch (DutchLanguage.h); an
// exception that escapes an event handler is logged and shown through AppLog, and the program goes on.
// SIGTERM and SIGINT (see TerminationSignals) close every window and end the event loop.
class TGuiApplication : public QApplication {
  public:
    TGuiApplication(int& argc, char** argv);
    ~TGuiApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Connects the log's worker threads to the GUI: hand-overs run on the main thread (the caller waits), error
// boxes go through the message-box service, and a log that shuts down keeps serving pending hand-overs.
void InstallLogGuiHooks();

#pragma once

#include <QtGlobal>

#include <string>

// While it exists, Qt's notices that say nothing to the user of an unattended command stay off standard
// error: Qt names a missing XDG_RUNTIME_DIR whenever it needs a folder for run-time files, and the
// window-less platform of a printout says it cannot pass size hints on. When the variable is not set, a
// private folder (mode 0700) is made for this run and named in it, so that Qt has no reason for the first
// notice; should it come all the same, it is dropped, as is the second. Every other message of Qt goes on to
// the handler that was installed before. The folder goes, and the handler and the variable are restored, when
// this goes.
class TQuietQtMessages {
  public:
    TQuietQtMessages();
    ~TQuietQtMessages();
    TQuietQtMessages(const TQuietQtMessages&) = delete;
    TQuietQtMessages& operator=(const TQuietQtMessages&) = delete;

    // True for the notice this keeps off standard error.
    static bool IsDropped(const QString& message);

  private:
    std::string FRuntimeDir;  // the folder made for this run; empty when the variable was set already
    QtMessageHandler FPrevious = nullptr;
};

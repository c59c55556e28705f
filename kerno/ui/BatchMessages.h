#pragma once

#include <memory>
#include <string>

#include "MessageBoxes.h"
#include "uLog.h"

// While it exists, every message box and every error the log would show goes to standard error instead, as
// an unattended command needs; an error or warning marks the run as failed. Restores the previous handlers
// when it goes.
class TBatchMessages {
  public:
    TBatchMessages();
    ~TBatchMessages();
    TBatchMessages(const TBatchMessages&) = delete;
    TBatchMessages& operator=(const TBatchMessages&) = delete;

    // Writes the text to standard error; an error marks the run as failed.
    void Report(const std::string& text, bool isError);
    bool Failed() const { return FFailed; }

  private:
    bool FFailed = false;
    LogGuiHooks FPreviousHooks;
    std::unique_ptr<TScopedMessageHandler> FMessages;
};

/*
 * Sends message boxes and log error boxes to standard error for as long as the object lives. The
 * constructor saves the current log hooks before replacing ShowErrorBox, and the destructor puts
 * them back.
 */
#include "BatchMessages.h"

#include <cstdio>

#include "TerminalText.h"

TBatchMessages::TBatchMessages() : FPreviousHooks(GetLogGuiHooks()) {
    FMessages = std::make_unique<TScopedMessageHandler>([this](const TMessageRequest& r) {
        Report(r.Text, r.Kind == TMessageKind::Error || r.Kind == TMessageKind::Warning);
        // Questions are answered Yes so that an unattended run goes on; other kinds return Ok.
        return r.Kind == TMessageKind::Question ? TMessageAnswer::Yes : TMessageAnswer::Ok;
    });
    LogGuiHooks hooks = FPreviousHooks;
    hooks.ShowErrorBox = [this](const std::string& message) { Report(message, true); };
    SetLogGuiHooks(hooks);
}

TBatchMessages::~TBatchMessages() {
    SetLogGuiHooks(FPreviousHooks);
}

void TBatchMessages::Report(const std::string& text, bool isError) {
    std::fprintf(stderr, "%s\n", TerminalText(text).c_str());
    // Once set, the failed flag is never cleared.
    FFailed = FFailed || isError;
}

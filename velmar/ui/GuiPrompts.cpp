/*
 * Forwards each prompt of the interface to the shared message-box functions.
 */
#include "GuiPrompts.h"

#include "MessageBoxes.h"

void TGuiPrompts::Error(const std::string& text) {
    ShowError(text);
}
void TGuiPrompts::Warning(const std::string& text) {
    ShowWarning(text);
}
void TGuiPrompts::Information(const std::string& text) {
    ShowInformation(text);
}

// Uses question styling but offers only an OK button, so nothing is returned to the caller.
void TGuiPrompts::Notice(const std::string& text) {
    TMessageRequest request;
    request.Kind = TMessageKind::Question;
    request.Text = text;
    request.Buttons = TMessageButtons::Ok;
    ShowMessage(request);
}

bool TGuiPrompts::AskYesNo(const std::string& text) {
    return AskQuestion(text);
}

/*
 * Answers the setup's version questions with message boxes: a rerun goes ahead only on Yes, and a
 * wrong version is shown and then refused.
 */
#include "WindowPrompts.h"

#include "MessageBoxes.h"

bool TWindowPrompts::ConfirmRerun(const std::string& question) {
    TMessageRequest request;
    request.Kind = TMessageKind::Warning;
    request.Text = question;
    request.Buttons = TMessageButtons::YesNo;
    return ShowMessage(request) == TMessageAnswer::Yes;
}

bool TWindowPrompts::WrongVersion(const std::string& message) {
    ShowInformation(message);
    return false;
}

#pragma once

#include <functional>
#include <string>

// The one way the programs show standard message boxes (error, warning, information, question). A test
// installs its own handler to read the boxes and answer them; without one, real Qt message boxes appear.

enum class TMessageKind { Error, Warning, Information, Question };
enum class TMessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class TMessageAnswer { Ok, Cancel, Yes, No };

struct TMessageRequest {
    TMessageKind Kind = TMessageKind::Information;
    std::string Title;  // empty: the application's name
    std::string Text;
    TMessageButtons Buttons = TMessageButtons::Ok;
};

using TMessageHandler = std::function<TMessageAnswer(const TMessageRequest&)>;

// Installs a handler (an empty one restores the real boxes) and returns the one installed before.
TMessageHandler SetMessageHandler(TMessageHandler handler);

TMessageAnswer ShowMessage(const TMessageRequest& request);

void ShowError(const std::string& text, const std::string& title = "");
void ShowWarning(const std::string& text, const std::string& title = "");
void ShowInformation(const std::string& text, const std::string& title = "");
// True when the user answers "Ja".
bool AskQuestion(const std::string& text, const std::string& title = "");

// Keeps a handler installed for one scope, e.g. in a test.
class TScopedMessageHandler {
  public:
    explicit TScopedMessageHandler(TMessageHandler handler)
        : previous_(SetMessageHandler(std::move(handler))) {}
    ~TScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }
    TScopedMessageHandler(const TScopedMessageHandler&) = delete;
    TScopedMessageHandler& operator=(const TScopedMessageHandler&) = delete;

  private:
    TMessageHandler previous_;
};

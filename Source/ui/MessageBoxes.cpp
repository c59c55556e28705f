/*
 * Shows the programs' standard message boxes through one replaceable handler. The handler lives in
 * a function-local static, guarded by a mutex, so that installing and reading it can happen from
 * any thread. ShowMessage takes a copy of the installed handler and calls it, or builds a
 * QMessageBox with Dutch button captions when none is installed. The ShowError, ShowWarning,
 * ShowInformation and AskQuestion shortcuts only fill in a request and pass it to ShowMessage.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <mutex>

namespace {

// Guards every read and write of the handler returned by Handler(); it is held only while the
// handler is copied or swapped, never during a call to it.
std::mutex handlerMutex;
TMessageHandler& Handler() {
    static TMessageHandler handler;
    return handler;
}

// Maps the request onto a modal QMessageBox and turns the button that closed it back into a
// TMessageAnswer.
TMessageAnswer ShowQtBox(const TMessageRequest& request) {
    QMessageBox box;
    switch (request.Kind) {
        case TMessageKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case TMessageKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case TMessageKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case TMessageKind::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    // An empty title falls back to the application's display name, so a box never shows a blank
    // caption.
    QString title = QString::fromStdString(request.Title);
    if (title.isEmpty()) {
        title = QApplication::applicationDisplayName();
    }
    box.setWindowTitle(title);
    box.setText(QString::fromStdString(request.Text));
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    switch (request.Buttons) {
        case TMessageButtons::Ok:
            ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            break;
        case TMessageButtons::OkCancel:
            ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
            break;
        case TMessageButtons::YesNo:
            yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Nee"), QMessageBox::NoRole);
            break;
        case TMessageButtons::YesNoCancel:
            yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Nee"), QMessageBox::NoRole);
            cancel = box.addButton(QStringLiteral("Annuleren"), QMessageBox::RejectRole);
            break;
    }
    // Escape goes to "Annuleren" when the box has one, otherwise to "Nee"; a box with only "OK"
    // gets no escape button set.
    if (cancel != nullptr) {
        box.setEscapeButton(cancel);
    } else if (no != nullptr) {
        box.setEscapeButton(no);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == yes) {
        return TMessageAnswer::Yes;
    }
    if (clicked != nullptr && clicked == no) {
        return TMessageAnswer::No;
    }
    if (clicked != nullptr && clicked == ok) {
        return TMessageAnswer::Ok;
    }
    // A close that matches none of the buttons counts as the most cautious answer the box offers:
    // Cancel if there is one, else No, else Ok. For example, a YesNo box closed this way answers
    // No.
    return cancel != nullptr ? TMessageAnswer::Cancel
                             : (no != nullptr ? TMessageAnswer::No : TMessageAnswer::Ok);
}

}  // namespace

// Moves the old handler out before moving the new one in, so the caller receives exactly what was
// installed. An empty handler makes ShowMessage fall back to ShowQtBox.
TMessageHandler SetMessageHandler(TMessageHandler handler) {
    std::lock_guard lock(handlerMutex);
    TMessageHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

TMessageAnswer ShowMessage(const TMessageRequest& request) {
    TMessageHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        // The copy is called outside the lock, so a handler may itself call ShowMessage or
        // SetMessageHandler without blocking on the non-recursive mutex.
        handler = Handler();
    }
    if (handler) {
        return handler(request);
    }
    return ShowQtBox(request);
}

void ShowError(const std::string& text, const std::string& title) {
    ShowMessage({TMessageKind::Error, title, text, TMessageButtons::Ok});
}

void ShowWarning(const std::string& text, const std::string& title) {
    ShowMessage({TMessageKind::Warning, title, text, TMessageButtons::Ok});
}

void ShowInformation(const std::string& text, const std::string& title) {
    ShowMessage({TMessageKind::Information, title, text, TMessageButtons::Ok});
}

bool AskQuestion(const std::string& text, const std::string& title) {
    // Any answer other than Yes, including a closed box, gives false.
    return ShowMessage({TMessageKind::Question, title, text, TMessageButtons::YesNo}) == TMessageAnswer::Yes;
}

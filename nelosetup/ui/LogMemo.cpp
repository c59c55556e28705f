/*
 * Passes the log's text-control calls on to a plain text box held through a QPointer, so each call
 * does nothing once the box has been destroyed. BeginUpdate and EndUpdate switch repainting off
 * and on around a batch of appends.
 */
#include "LogMemo.h"

#include <QPlainTextEdit>
#include <QScrollBar>

TLogMemo::TLogMemo(QPlainTextEdit* edit) : edit_(edit) {}

void TLogMemo::BeginUpdate() {
    if (edit_) {
        edit_->setUpdatesEnabled(false);
    }
}

void TLogMemo::EndUpdate() {
    if (edit_) {
        edit_->setUpdatesEnabled(true);
    }
}

int TLogMemo::LineCount() const {
    // A QTextDocument always holds at least one block, so an empty box would count as one line
    // without this check.
    if (!edit_ || edit_->document()->isEmpty()) {
        return 0;
    }
    return edit_->document()->blockCount();
}

void TLogMemo::Clear() {
    if (edit_) {
        edit_->clear();
    }
}

void TLogMemo::AppendLines(const std::vector<std::string>& lines) {
    if (!edit_) {
        return;
    }
    for (const std::string& line : lines) {
        edit_->appendPlainText(QString::fromStdString(line));
    }
}

void TLogMemo::ScrollToEnd() {
    if (edit_) {
        edit_->moveCursor(QTextCursor::End);
        edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
    }
}

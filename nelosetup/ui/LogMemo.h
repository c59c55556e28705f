#pragma once

#include <QPointer>

#include "uLog.h"

class QPlainTextEdit;

// Lets the log show its lines in a multi-line text box of a window.
class TLogMemo : public ILogTextControl {
  public:
    explicit TLogMemo(QPlainTextEdit* edit);

    void BeginUpdate() override;
    void EndUpdate() override;
    int LineCount() const override;
    void Clear() override;
    void AppendLines(const std::vector<std::string>& lines) override;
    void ScrollToEnd() override;

  private:
    QPointer<QPlainTextEdit> edit_;
};

// Routes the log's hand-over to the GUI's main thread through Qt's event loop and its error reports into an
// error box. Called once, after the QApplication exists.
void InstallQtLogGuiHooks();

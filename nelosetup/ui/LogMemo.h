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

#pragma once

#include <QMainWindow>

#include "VelmarFlow.h"

class QGroupBox;
class QPlainTextEdit;
class QListWidget;
class QProgressBar;
class QFrame;
class QPushButton;
class QTimer;

// The update tool's only window: the latest message, the list of instructions, a progress bar and "Start".
class TfrmMain : public QMainWindow, public IVelmarView {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);

    // The flow is made after the window (the modules are created in that order).
    void SetFlow(TVelmarFlow* flow) { flow_ = flow; }
    const std::string& Caption() const { return caption_; }

    void FormShow();
    void cmdStartClick();
    // The trial run: shows what "Start" would do, changing nothing.
    void cmdProefClick();
    void tmrCloseTimer();

    // IVelmarView
    void ShowMelding(const std::string& text) override;
    void ShowStatus(const std::vector<std::string>& lines) override;
    void SetProgressMaximum(int maximum) override;
    void SetProgress(int position) override;
    void StepProgress() override;
    void ShowSummary(const std::vector<std::string>& lines,
                     const std::vector<std::string>& notFound) override;
    void HideWindow() override;
    void StartCloseTimer() override;

    QGroupBox* gbxMelding = nullptr;
    QPlainTextEdit* memMelding = nullptr;
    QGroupBox* gbxDocStatus = nullptr;
    QListWidget* lbxDocStatus = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QFrame* pnlControl = nullptr;
    QPushButton* cmdProef = nullptr;
    QPushButton* cmdStart = nullptr;
    QTimer* tmrClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TVelmarFlow* flow_ = nullptr;
    bool shown_ = false;
    std::string caption_;
};

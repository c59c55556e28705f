/*
 * Builds the tool's main window and acts as the flow's view: the Start and Proef buttons call the
 * flow's update or trial run, and the flow reports back through the methods that fill the message
 * box, the document list and the progress bar. The button handlers do nothing until SetFlow has
 * supplied a flow. Start-up runs once, queued to follow the first show. StartCloseTimer ends the
 * program through a single-shot timer that closes the window and quits.
 */
#include "frmMain.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "ProgramFolder.h"
#include "XOVersionInfo.h"
#include "uLog.h"

namespace {
// Line ends of the engine's texts (CR LF, or a lone CR) as the text box shows them.
QString ToDisplayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // CR LF is replaced before a lone CR; the other order would turn "a\r\nb" into "a\n\nb",
    // adding a blank line.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}
}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QCoreApplication::applicationName());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    gbxMelding = new QGroupBox("Melding", central);
    memMelding = new QPlainTextEdit(gbxMelding);
    memMelding->setReadOnly(true);
    memMelding->setFrameShape(QFrame::NoFrame);
    memMelding->setFocusPolicy(Qt::NoFocus);
    memMelding->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMelding->setBackgroundRole(QPalette::Window);
    memMelding->viewport()->setBackgroundRole(QPalette::Window);
    QFont font = memMelding->font();
    font.setPixelSize(15);
    memMelding->setFont(font);
    memMelding->setFixedHeight(110);
    (new QVBoxLayout(gbxMelding))->addWidget(memMelding);
    layout->addWidget(gbxMelding);

    gbxDocStatus = new QGroupBox("Documenten in de update", central);
    lbxDocStatus = new QListWidget(gbxDocStatus);
    (new QVBoxLayout(gbxDocStatus))->addWidget(lbxDocStatus);
    // Stretch factor 1 gives the document list all extra height when the window grows, while the
    // other rows keep their size.
    layout->addWidget(gbxDocStatus, 1);

    ProgressBar = new QProgressBar(central);
    ProgressBar->setMinimum(0);
    ProgressBar->setValue(0);
    layout->addWidget(ProgressBar);

    pnlControl = new QFrame(central);
    pnlControl->setFrameShape(QFrame::NoFrame);
    auto* panel = new QHBoxLayout(pnlControl);
    panel->setContentsMargins(0, 0, 10, 0);
    panel->addStretch();
    cmdProef = new QPushButton("Proef", pnlControl);
    cmdProef->setToolTip("Laat zien wat de update zou doen, zonder iets te wijzigen");
    panel->addWidget(cmdProef);
    cmdStart = new QPushButton("Start", pnlControl);
    panel->addWidget(cmdStart);
    layout->addWidget(pnlControl);
    setCentralWidget(central);
    resize(640, 480);

    tmrClose = new QTimer(this);
    // Single-shot with a 50 ms delay, so the close happens later from the event loop rather than
    // inside the flow call that started it.
    tmrClose->setInterval(50);
    tmrClose->setSingleShot(true);
    connect(tmrClose, &QTimer::timeout, this, &TfrmMain::tmrCloseTimer);
    connect(cmdStart, &QPushButton::clicked, this, &TfrmMain::cmdStartClick);
    connect(cmdProef, &QPushButton::clicked, this, &TfrmMain::cmdProefClick);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ makes start-up run only on the first show, not when the window is shown again after
    // being hidden.
    if (!shown_) {
        shown_ = true;
        // After the window is on screen, so that its boxes appear over it.
        QTimer::singleShot(0, this, &TfrmMain::FormShow);
    }
}

void TfrmMain::FormShow() {
    TXOVersionInfo version;
    caption_ = windowTitle().toStdString() + " " + version.FileVersion();
    setWindowTitle(QString::fromStdString(caption_));
    // The log goes to the flow's program folder when a flow is set, and otherwise to the default
    // program folder.
    TVelmarFlow::ConfigureLog(flow_ ? flow_->ProgramFolder() : ProgramFolder());
    if (flow_) {
        flow_->StartUp(caption_);
    }
}

void TfrmMain::cmdStartClick() {
    if (!flow_) {
        return;
    }
    // Both buttons are disabled for the run, because StepProgress processes events and a click
    // could otherwise start a second run inside the first.
    cmdStart->setEnabled(false);
    cmdProef->setEnabled(false);
    try {
        flow_->RunUpdate();
    } catch (const std::exception& e) {
        AppLog().HandleApplicationException(e);
    }
    cmdStart->setEnabled(true);
    cmdProef->setEnabled(true);
}

void TfrmMain::cmdProefClick() {
    if (!flow_) {
        return;
    }
    cmdStart->setEnabled(false);
    cmdProef->setEnabled(false);
    try {
        flow_->RunTrial();
    } catch (const std::exception& e) {
        AppLog().HandleApplicationException(e);
    }
    cmdStart->setEnabled(true);
    cmdProef->setEnabled(true);
}

void TfrmMain::tmrCloseTimer() {
    tmrClose->stop();
    close();
    // Closing the main window ends the program, also when it was hidden before.
    QCoreApplication::quit();
}

void TfrmMain::ShowMelding(const std::string& text) {
    memMelding->setPlainText(ToDisplayText(text));
    // repaint draws at once, because a running update keeps the event loop from painting the new
    // text.
    memMelding->repaint();
}

void TfrmMain::ShowStatus(const std::vector<std::string>& lines) {
    // Resets the title that ShowSummary changes to "Overzicht".
    gbxDocStatus->setTitle("Documenten in de update");
    lbxDocStatus->clear();
    for (const std::string& line : lines) {
        lbxDocStatus->addItem(QString::fromStdString(line));
    }
}

// A maximum of 0 would turn the bar into a busy indicator.
void TfrmMain::SetProgressMaximum(int maximum) {
    ProgressBar->setMaximum(std::max(maximum, 1));
}

void TfrmMain::SetProgress(int position) {
    ProgressBar->setValue(position);
}

void TfrmMain::StepProgress() {
    // Capped at the maximum, so steps beyond the counted work leave the bar full instead of
    // pushing it past the end.
    if (ProgressBar->value() < ProgressBar->maximum()) {
        ProgressBar->setValue(ProgressBar->value() + 1);
    }
    // Processing events here lets the window redraw and respond during a long run.
    QCoreApplication::processEvents();
}

void TfrmMain::ShowSummary(const std::vector<std::string>& lines, const std::vector<std::string>& notFound) {
    // In the list, where it stays readable after the box is closed (the instruction list comes back with the
    // next refresh).
    gbxDocStatus->setTitle("Overzicht");
    lbxDocStatus->clear();
    std::string text;
    for (const std::string& line : lines) {
        lbxDocStatus->addItem(QString::fromStdString(line));
        text += (text.empty() ? "" : "\n") + line;
    }
    if (notFound.empty()) {
        ShowInformation(text);
    } else {
        // With two missing documents, the box ends in "Let op: 2 documenten zijn niet gevonden;
        // ...".
        ShowWarning(text + "\n\nLet op: " + std::to_string(notFound.size()) +
                    (notFound.size() == 1 ? " document is" : " documenten zijn") +
                    " niet gevonden; controleer of de gemeente ze niet meer gebruikt.");
    }
}

void TfrmMain::HideWindow() {
    hide();
}

void TfrmMain::StartCloseTimer() {
    tmrClose->start();
}

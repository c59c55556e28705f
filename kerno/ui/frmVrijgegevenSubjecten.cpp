/*
 * A modeless dialog that lists released subjects, made of a checked date field defaulting to two
 * weeks back, a search button and a read-only, non-wrapping text output. A search clears the
 * output and hands a database, an optional date and a line callback to ListVrijgegevenSubjecten,
 * which appends each line as it arrives. One window per process is held in a guarded pointer.
 * ShowVrijgegevenSubjecten reuses that window while it exists and builds a new one after it has
 * been destroyed.
 */
#include "frmVrijgegevenSubjecten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "CheckedDateEdit.h"
#include "GuardedCall.h"
#include "PelvanDatabase.h"
#include "VrijgegevenSubjecten.h"
#include "XODateTime.h"

namespace {

// The function-local static is created on the first call. A QPointer turns null when its dialog is
// destroyed, which is how ShowVrijgegevenSubjecten knows to build a fresh window.
QPointer<TfrmVrijgegevenSubjecten>& Window() {
    static QPointer<TfrmVrijgegevenSubjecten> window;
    return window;
}

}  // namespace

TfrmVrijgegevenSubjecten::TfrmVrijgegevenSubjecten(QWidget* parent, TFbBaseDatabase* database)
    : QDialog(parent), FDatabase(database) {
    setObjectName(QStringLiteral("frmVrijgegevenSubjecten"));
    setWindowTitle(QStringLiteral("Vrijgegeven subjecten"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Vrijgegeven na"), this);
    dtpVrijgegevenNa = new TCheckedDateEdit(this);
    dtpVrijgegevenNa->setObjectName(QStringLiteral("dtpVrijgegevenNa"));
    cmdZoek = new QPushButton(QStringLiteral("Zoek"), this);
    cmdZoek->setObjectName(QStringLiteral("cmdZoek"));
    memOutput = new QPlainTextEdit(this);
    memOutput->setObjectName(QStringLiteral("memOutput"));
    memOutput->setReadOnly(true);
    memOutput->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(dtpVrijgegevenNa);
    top->addWidget(cmdZoek);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memOutput, 1);
    resize(635, 336);

    // Two weeks back from the moment the window is made, checked.
    dtpVrijgegevenNa->SetDateTime(IncDay(Now(), -14));
    dtpVrijgegevenNa->SetChecked(true);

    connect(cmdZoek, &QPushButton::clicked, this, [this] { GuardedCall([this] { cmdZoekClick(); }); });
}

void TfrmVrijgegevenSubjecten::cmdZoekClick() {
    memOutput->clear();
    // An unchecked date field leaves na empty, so the listing gets no lower date bound.
    std::optional<TDateTime> na;
    if (dtpVrijgegevenNa->Checked()) {
        na = dtpVrijgegevenNa->DateTime();
    }
    // With no database given at construction, the global PelvanDatabase is used. Each line is
    // appended as the callback receives it, so lines produced before an error stay visible.
    ListVrijgegevenSubjecten(
        FDatabase != nullptr ? *FDatabase : PelvanDatabase(), na,
        [this](const std::string& line) { memOutput->appendPlainText(QString::fromStdString(line)); });
}

void ShowVrijgegevenSubjecten(QWidget* parent) {
    auto& window = Window();
    if (window == nullptr) {
        // The parent passed on the first call is kept; later calls with another parent reuse the
        // existing window unchanged.
        window = new TfrmVrijgegevenSubjecten(parent);
    }
    window->show();
    window->raise();
}

// Null before the first ShowVrijgegevenSubjecten and again once the window has been destroyed.
TfrmVrijgegevenSubjecten* VrijgegevenSubjectenWindow() {
    return Window().data();
}

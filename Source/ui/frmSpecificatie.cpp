/*
 * Builds the "Verdere specificatie" tool window around a single subject search screen, with a
 * "Leeg maken" button that clears the criteria and an OK button that builds the query. The search
 * screen is initialised in the constructor and finalised in the destructor, and its show-time work
 * runs from showEvent. OK stores the statements built by MakeQuery in FSQL, and SQL() hands them
 * out with the first statement replaced by a fixed subject select. Exceptions from the search
 * screen are logged and shown, and they leave the dialog open.
 */
#include "frmSpecificatie.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageBoxes.h"
#include "sfmZoekScherm.h"
#include "uLog.h"

// Qt::Tool makes this a tool window belonging to its parent instead of an ordinary top-level
// dialog.
TfrmSpecificatie::TfrmSpecificatie(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmSpecificatie"));
    setWindowTitle(QStringLiteral("Verdere specificatie"));
    resize(793, 315);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    layout->addWidget(sfmZoekScherm1, 1);
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(8, 6, 8, 6);
    cmdLeegMaken = new QPushButton(QStringLiteral("Leeg maken"), this);
    cmdLeegMaken->setObjectName(QStringLiteral("cmdLeegMaken"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    bottom->addWidget(cmdLeegMaken);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    layout->addLayout(bottom);
    connect(cmdLeegMaken, &QPushButton::clicked, this, [this] { sfmZoekScherm1->ClearValues(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { OKClick(); });
    // Initialize runs only after the dialog and its buttons are fully built, and it is paired with
    // Finalize in the destructor.
    sfmZoekScherm1->Initialize();
}

TfrmSpecificatie::~TfrmSpecificatie() {
    sfmZoekScherm1->Finalize();
}

// DoOnShow runs after the base class has shown the window; a failure is reported and the dialog
// still appears.
void TfrmSpecificatie::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        sfmZoekScherm1->DoOnShow();
    } catch (const std::exception& e) {
        AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
        ShowError(e.what());
    }
}

// accept() is reached only when MakeQuery does not throw, so a failing query leaves the dialog
// open with the entered criteria intact.
void TfrmSpecificatie::OKClick() {
    try {
        sfmZoekScherm1->MakeQuery(FSQL, false);
        accept();
    } catch (const std::exception& e) {
        AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
        ShowError(e.what());
    }
}

// Before any successful OK, FSQL is empty and an empty vector is returned. Otherwise the first
// statement is overwritten in FSQL itself, and a copy of the whole list is returned.
std::vector<TSqlStatement> TfrmSpecificatie::SQL() {
    if (!FSQL.empty()) {
        FSQL[0] = TSqlStatement("SELECT SUBJECTID FROM SUBJECT");
    }
    return FSQL;
}

bool TfrmSpecificatie::AddedValue() const {
    return sfmZoekScherm1->AddedValue();
}

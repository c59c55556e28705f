/*
 * Builds a fixed-size white about dialog with a banner and rows of labels, and keeps one global
 * instance reached through frmAbout(), which throws until SetfrmAbout has stored one. The name
 * setters only store their strings; Initialize copies the stored texts and the version information
 * into the labels. showEvent runs Initialize at the first show unless it has already run, and logs
 * the program file's times at every show.
 */
#include "frmAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "XODateTime.h"
#include "XOException.h"
#include "uLog.h"
#include "xolib.h"

namespace {

TfrmAbout* instance = nullptr;

}  // namespace

TfrmAbout& frmAbout() {
    if (instance == nullptr) {
        // A call before SetfrmAbout, or after it stored null, raises an exception instead of
        // dereferencing null.
        throw XOException("frmAbout is niet aangemaakt");
    }
    return *instance;
}

void SetfrmAbout(TfrmAbout* value) {
    instance = value;
}

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(444, 267);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* grid = new QGridLayout(this);
    auto* banner = new QLabel(QStringLiteral("Pelvan"), this);
    QFont bannerFont = banner->font();
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 2.2);
    bannerFont.setBold(true);
    banner->setFont(bannerFont);
    banner->setStyleSheet(QStringLiteral("color: white; background: #1f4e79; padding: 8px;"));
    grid->addWidget(banner, 0, 0, 1, 2);

    // Puts the caption in column 0 and a plain-text value label, with the given object name, in
    // column 1 of the row, and returns the value label.
    auto addRow = [&](int row, const QString& caption, const char* name) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(value, row, 1);
        return value;
    };
    txtApplication = addRow(1, QStringLiteral("Application"), "txtApplication");
    txtVersion = addRow(2, QStringLiteral("Version"), "txtVersion");
    // The version date has no caption of its own and sits in column 1, under the version.
    txtVersionDate = new QLabel(this);
    txtVersionDate->setObjectName(QStringLiteral("txtVersionDate"));
    grid->addWidget(txtVersionDate, 3, 1);
    txtUsername = addRow(4, QStringLiteral("User name"), "txtUsername");
    txtCompany = addRow(5, QStringLiteral("Company name"), "txtCompany");
    // The special remark spans both columns of its row.
    txtSpecialRemark = new QLabel(this);
    txtSpecialRemark->setObjectName(QStringLiteral("txtSpecialRemark"));
    grid->addWidget(txtSpecialRemark, 6, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 7, 1, Qt::AlignRight);
}

void TfrmAbout::SetSpecialText(const std::string& value) {
    FSpecialText = value;
    // Unlike the name setters, this updates its label at once, so it shows even when it is set
    // after Initialize.
    txtSpecialRemark->setText(QString::fromStdString(value));
}

void TfrmAbout::Initialize() {
    FInitialized = true;
    setWindowTitle(QString::fromStdString("About  " + FVersionInfo.ProductName()));
    txtApplication->setText(QString::fromStdString(FVersionInfo.ProductName()));
    txtVersion->setText(QString::fromStdString(FVersionInfo.FileVersion()));
    txtVersionDate->setText(
        QString::fromStdString(FormatDateTime("d m yyyy hh:nn", FVersionInfo.LastModificationTime())));
    txtSpecialRemark->setText(QString::fromStdString(FSpecialText));
    // The labels show plain text, so an "&" in a name shows as it is without doubling.
    txtUsername->setText(QString::fromStdString(FUserName));
    txtCompany->setText(QString::fromStdString(FCompanyName));
}

void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Initialize runs only once this way; a user or company name set after that reaches the labels
    // only through another explicit Initialize.
    if (!FInitialized) {
        Initialize();
    }
    // Written at every show, not only the first, at debug level.
    AppLog().AddLog(ltDebug, "create : " + FormatDateTime("d m yyyy hh:nn", FVersionInfo.CreationTime()));
    AppLog().AddLog(ltDebug,
                    "last access : " + FormatDateTime("d m yyyy hh:nn", FVersionInfo.LastAccessTime()));
    AppLog().AddLog(ltDebug, "last modification : " +
                                 FormatDateTime("d m yyyy hh:nn", FVersionInfo.LastModificationTime()));
}

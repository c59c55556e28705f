/*
 * Declares the about dialog and the accessor pair for its one global instance. The company and
 * user names are only stored by their setters and reach the labels through Initialize, which
 * showEvent calls at the first show if it has not run yet. The label pointers are public and are
 * filled in by the constructor; FInitialized records whether Initialize has run.
 */
#pragma once

#include <QDialog>

#include <string>

#include "XOVersionInfo.h"

class QLabel;

// The about box: product name, file version and date of the program file, and three texts the program may
// set.
class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    const std::string& CompanyName() const { return FCompanyName; }
    void SetCompanyName(const std::string& value) { FCompanyName = value; }
    const std::string& UserName() const { return FUserName; }
    void SetUserName(const std::string& value) { FUserName = value; }
    const std::string& SpecialText() const { return FSpecialText; }
    void SetSpecialText(const std::string& value);

    const TXOVersionInfo& VersionInfo() const { return FVersionInfo; }
    void Initialize();

    QLabel* txtApplication;
    QLabel* txtVersion;
    QLabel* txtVersionDate;
    QLabel* txtSpecialRemark;
    QLabel* txtUsername;
    QLabel* txtCompany;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TXOVersionInfo FVersionInfo;
    bool FInitialized = false;
    std::string FCompanyName;
    std::string FUserName;
    std::string FSpecialText;
};

TfrmAbout& frmAbout();
void SetfrmAbout(TfrmAbout* instance);

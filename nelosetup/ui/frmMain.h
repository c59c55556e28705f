#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "SetupCommandLine.h"
#include "SetupSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TLogMemo;

// The wizard: one window with the pages "Introductie", "Instellingen", "Controle" and "Systeem tabellen" and
// the button bar "&OK" / "&Annuleren". It reads nelo.ini when first shown and writes it back on "&OK".
class TfrmMain : public QDialog {
    Q_OBJECT

  public:
    TfrmMain(TSetupSessionFactory makeSession, std::string iniFileName, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The fields as settings, and back.
    TSetupSettings Fields() const;
    void SetFields(const TSetupSettings& settings);

    void LeesInstellingen();
    void SchrijfInstellingen();

    QTabWidget* pgcMain = nullptr;
    QWidget* tsIntroductie = nullptr;
    QWidget* tsInstellingen = nullptr;
    QWidget* tsControle = nullptr;
    QWidget* tsSysteemTabellen = nullptr;

    QPushButton* cmdIntroductionNext = nullptr;
    QLineEdit* txtIPAddress = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkEncoding = nullptr;
    QCheckBox* chkUnicode = nullptr;
    QComboBox* cbxCharset = nullptr;
    QPushButton* cmdBackToIntroductie = nullptr;
    QPushButton* cmdForwardToCheck = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cdmXMLControle = nullptr;
    QPushButton* cmdBackInstellingen = nullptr;
    QLineEdit* txtInvoerSQL = nullptr;
    QPushButton* cmdBrowseSQL = nullptr;
    QPushButton* cmdInvoerSQL = nullptr;
    QPlainTextEdit* memLog = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdIntroductionNextClick();
    void cmdBackToIntroductieClick();
    void cmdForwardToCheckClick();
    void cmdBackInstellingenClick();
    void cmdCheckClick();
    void cdmXMLControleClick();
    void cmdInvoerSQLClick();
    void cmdBrowseSQLClick();
    void cmdOKClick();
    void cmdCancelClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    QWidget* MakeIntroductie();
    QWidget* MakeInstellingen();
    QWidget* MakeControle();
    QWidget* MakeSysteemTabellen();
    QWidget* MakeButtonBar();
    void PageChanged(int index);
    void ShowPage(QWidget* page);
    // An error that no step handles: logged and shown, and the program goes on.
    void HandleError(const std::exception& e);

    TSetupSessionFactory makeSession_;
    std::string iniFileName_;
    std::unique_ptr<TLogMemo> logMemo_;
    bool shown_ = false;
};

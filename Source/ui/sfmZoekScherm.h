#pragma once

#include <QFrame>
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "IntegerList.h"
#include "SqlStatement.h"
#include "SubjectCriteria.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TCheckedDateEdit;
class TXONumEdit;

// A caption bar that opens its panel when clicked.
class TCaptionBar : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void Clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The subject search screen embedded in report frames: three panels ("Standaard", "Extra",
// "Vergunningen") of criteria that it turns into a subject query (MakeQuery), case conditions (ZakenSql) and
// a permit sub-select (MakeVergunningQuery). The SQL itself is built by the query builder from the plain
// criteria value that Criteria() reads from the widgets.
class TsfmZoekScherm : public QFrame {
    Q_OBJECT
  public:
    static constexpr int ClosedPanelHeight = 26;
    static constexpr const char* InformatieMarkering = " (heeft informatie)";

    explicit TsfmZoekScherm(QWidget* parent = nullptr);

    void Initialize();
    // Reads the street-table setting, lays out the controls and fills the lookup lists.
    void DoOnShow();
    // Initialize and DoOnShow for a report whose query takes subject ids only, with the permit criteria
    // inside the subject query.
    void ShowForSubjectIds();
    void MakeQuery(std::vector<TSqlStatement>& SQL, bool LookingForZaken);
    bool HeeftVergunningInformatie() const;
    void GetVergunningProduktType(int& ProduktType, int& APVModule) const;
    void MakeVergunningQuery(std::vector<TSqlStatement>& SQL, bool Geschiedenis) const;
    void ClearValues();
    void Finalize();

    // The criteria as entered.
    TSubjectCriteria Criteria() const;

    bool AddedValue() const { return FAddedValue; }
    bool SeperateVergunningSQL() const { return FSeperateVergunningSQL; }
    void SetSeperateVergunningSQL(bool value) { FSeperateVergunningSQL = value; }
    bool JustSubjectID() const { return FJustSubjectID; }
    void SetJustSubjectID(bool value) { FJustSubjectID = value; }
    const TSqlStatement& ZakenSql() const { return FZakenSql; }
    bool ShowStratentabel() const { return FShowStratentabel; }
    int AdresID() const { return FAdresID; }

    // Handlers.
    void pnlCaptionStandardClick(TCaptionBar* Sender);
    void cmdStratenTabelClick();
    void chkAOAdresClick();
    void cmdLeidinggevendeClick();
    void cbxSubjectTypeChange();
    void cbxChapter1Change();
    void cbxChapter2Change();

    // Panel "Standaard".
    QFrame* pnlStandaard;
    TCaptionBar* pnlCaptionStandard;
    QLineEdit* txtNaam;
    QLineEdit* txtHandelsnaam;
    QLineEdit* txtStraat;
    QPushButton* cmdStratenTabel;
    QLineEdit* txtKvKNummer;
    QLineEdit* txtPostcode1;
    QLineEdit* txtPostcode2;
    QComboBox* cbxSubjectType;
    QLineEdit* txtPlaats;
    QComboBox* cbxStadsdeel;
    QComboBox* cbxGebied;
    QComboBox* cbxTerrasAantal;
    TXONumEdit* numTerrasAantal;
    QComboBox* cbxTerrasOppervlakte;
    TXONumEdit* numTerrasOppervlakte;
    QCheckBox* chkStatischArchief;
    QCheckBox* chkAOAdres;
    QLabel* lblAOAdres;
    // Panel "Extra".
    QFrame* pnlExtra;
    TCaptionBar* pnlCaptionExtra;
    QLineEdit* txtAanvraagNaam;
    QLineEdit* txtBijzonderheden;
    QComboBox* cbxPolitieTeam;
    QLabel* lblSubjectSoort;
    QComboBox* cbxSubjectSoort;
    QComboBox* cbxSubpersoonSoort;
    QComboBox* cbxOndernemingsvorm;
    QComboBox* cbxRechtsvorm;
    QLineEdit* txtBSN;
    QLineEdit* txtLeidinggevende;
    QPushButton* cmdLeidinggevende;
    QComboBox* cbxChapter1;
    QComboBox* cbxInfo1;
    QLineEdit* txtExtraInfo1;
    QComboBox* cbxChapter2;
    QComboBox* cbxInfo2;
    QLineEdit* txtExtraInfo2;
    // Panel "Vergunningen".
    QFrame* pnlVergunningen;
    TCaptionBar* pnlCaptionVergunningen;
    QComboBox* cbxVergunning;
    QLineEdit* txtRegistratieNummer;
    TCheckedDateEdit* dtpAanvraagDatumNa;
    TCheckedDateEdit* dtpAanvraagDatumVoor;
    TCheckedDateEdit* dtpVerleningdatumNa;
    TCheckedDateEdit* dtpVerleningdatumVoor;
    TCheckedDateEdit* dtpGeldigNa;
    TCheckedDateEdit* dtpGeldigTot;

    QMenu* mnuZoekScherm;
    QAction* mnuClearFields;

  private:
    QFrame* MakePanel(const QString& name, TCaptionBar*& caption, const QString& captionText,
                      QWidget*& content);
    void RefillInfo(QComboBox* Chapter, QComboBox* Info, QLineEdit* Text);
    bool StandaardHeeftInformatie() const;
    bool ExtraHeeftInformatie() const;
    void MarkCaption(TCaptionBar* caption, const QString& baseText, bool hasInformation, bool active);
    void Fail(const std::exception& e);

    QWidget* FContentStandaard = nullptr;
    QWidget* FContentExtra = nullptr;
    QWidget* FContentVergunningen = nullptr;
    TCaptionBar* FActiveCaption = nullptr;
    std::unique_ptr<TIntegerList> FPolitieIDList;
    bool FShowStratentabel = false;
    bool FAddedValue = false;
    bool FSeperateVergunningSQL = false;
    bool FJustSubjectID = false;
    TSqlStatement FZakenSql;
    int FAdresID = -1;
};

// Turns a search screen into a caller's subject condition: the format text (one "%s") with the subject query
// when a criterion was entered, else (with AllIfEmpty) with the query of all subjects, else nothing; then the
// screen's case conditions. The typed values are the statement's parameters.
void MakeSubjectFilter(TsfmZoekScherm& ZoekScherm, bool LookingForZaken, const std::string& FormatText,
                       TSqlStatement& Filter, bool AllIfEmpty);

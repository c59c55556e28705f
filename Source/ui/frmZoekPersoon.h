#pragma once

#include <QDialog>

#include <string>

#include "IntegerList.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class TFbBaseDatabase;

// "Zoeken van persoon": finds natural persons by surname, shows the details of the current one and the
// subjects it is registered with, and merges selected duplicates into the current person ("Voeg samen").
class TfrmZoekPersoon : public QDialog {
    Q_OBJECT
  public:
    // Database null: the global PelvanDatabase.
    explicit TfrmZoekPersoon(QWidget* parent = nullptr, TFbBaseDatabase* Database = nullptr);

    // Fills the list for the surname and shows the dialog modally; after Accepted, PersoonID is the choice.
    int ZoekPersoon(const std::string& Achternaam);
    int PersoonID() const { return FPersoonID; }

    // The list of persons for a surname (all natural persons for an empty one).
    void FillPersoonList(const std::string& Achternaam);
    // Shows the details of a person; clears them when there is no such person.
    void ShowPersoon(int PersoonID);
    void ClearDetails();
    // "Voeg samen".
    void CheckOpDubbel();
    const TIntegerList& PersoonIDList() const { return FPersoonIDList; }

    QListWidget* lbxPersoon;
    QMenu* mnuPersoon;
    QAction* mnuCheckOpDubbel;
    QLineEdit* txtZoekAchternaam;
    QPushButton* Zoek;
    QCheckBox* chkSubjectIsNull;
    QGroupBox* gbxPersoon;
    QLabel* txtAchternaam;
    QLabel* txtVoorNaam;
    QLabel* txtPersoonStraatnaam;
    QLabel* txtPersoonPostcodeNummer;
    QLabel* txtPersoonPlaats;
    QLabel* txtSofinummer;
    QLabel* txtEmail;
    QLabel* txtTelefoon;
    QLabel* txtMobiel;
    QLabel* txtPersoonGeboortedatum;
    QLabel* txtGeslacht;
    QLabel* txtPersoonGeboorteplaats;
    QLabel* txtGeboorteLand;
    QPlainTextEdit* memPersoonHoortBij;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TFbBaseDatabase& Database() const;
    void ListClick();
    void UpdateOK();
    std::string DescribePersoon(int PersoonID);
    void Fail(const std::exception& e);

    TFbBaseDatabase* FDatabase;
    TIntegerList FPersoonIDList;
    int FPersoonID = -1;
};

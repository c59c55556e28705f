#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "SqlStatement.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class TFbBaseDatabase;
class TXONumEdit;

// "StratenTabel": looks an address up in the municipality's address register (the view
// brs_v_adres_object_corsa). A search that matches one street shows its addresses at once; one that
// matches several shows the streets, and a click on a street shows its addresses. OK takes the current
// address into the fields below.
class TfrmStratenTabel : public QDialog {
    Q_OBJECT
  public:
    // Database null: the global PelvanDatabase.
    explicit TfrmStratenTabel(QWidget* parent = nullptr, TFbBaseDatabase* Database = nullptr);

    // Searches for the street and shows the dialog modally; Accepted when an address was taken.
    int FindStraat(const std::string& StraatNaam);
    // Takes the first address of the street and number without showing the dialog.
    void FindStadsdeelByAdres(const std::string& StraatNaam, int Huisnummer);
    void SetFilter(const std::string& StraatNaam, int StraatNummer, bool ForceSingleStreetName);
    void ResizeGrid();

    // The address taken.
    int AdresID() const { return FAdresID; }
    const std::string& StraatNaam() const { return FStraatNaam; }
    int Huisnummer() const { return FHuisnummer; }
    const std::string& Toevoeging() const { return FToevoeging; }
    const std::string& Postcode() const { return FPostcode; }
    const std::string& Buurt() const { return FBuurt; }
    const std::string& Wijk() const { return FWijk; }
    const std::string& WijkCode() const { return FWijkCode; }
    const std::string& Woonplaats() const { return FWoonplaats; }

    // The rows shown: column names and, per row, each column's text (none for null).
    const std::vector<std::string>& Columns() const { return FColumns; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    bool HasResult() const { return FHasResult; }

    QLineEdit* txtStraatnaam;
    TXONumEdit* numStraatNummer;
    QPushButton* cmdZoek;
    QTableWidget* DBGrid;
    QPushButton* cmdOK;
    QPushButton* cmdAnnuleren;

    // With this on, OK without a chosen address while the grid shows the addresses of one street (not
    // narrowed to a house number) takes that street alone: AdresID -1, Huisnummer 0, and the place when
    // every address of the street lies in the same one. Off (the default), an address must be chosen.
    void SetStreetAlone(bool Allowed) { FStreetAlone = Allowed; }

    // The handlers, public so that the screen's tests can drive them.
    void GridCellClick(int Row);
    // Takes the current row (or, when allowed, the street alone) and closes with OK; reports an error and
    // stays open when that is impossible.
    void TakeCurrentRow();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

  private:
    TFbBaseDatabase& Database() const;
    void CloseResult();
    void OpenResult(const TSqlStatement& sql);
    std::optional<std::string> Value(int Row, const std::string& Column) const;
    int IntValue(int Row, const std::string& Column) const;
    void TakeRow(int Row);
    // Takes the street of the addresses shown; false when they are no single street's.
    bool TakeStreet();
    void Fail(const std::exception& e);

    TFbBaseDatabase* FDatabase;
    bool FHasResult = false;
    bool FStreetAlone = false;
    std::vector<std::string> FColumns;
    std::vector<std::vector<std::optional<std::string>>> FRows;
    int FAdresID = -1;
    std::string FStraatNaam;
    int FHuisnummer = 0;
    std::string FToevoeging;
    std::string FPostcode;
    std::string FBuurt;
    std::string FWijk;
    std::string FWijkCode;
    std::string FWoonplaats;
};

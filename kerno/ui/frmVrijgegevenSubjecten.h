#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TCheckedDateEdit;
class TFbBaseDatabase;

// "Vrijgegeven subjecten": the releases of locked subjects as tab-separated lines, one header line first.
// A window of its own beside the main window, shown without waiting; "Zoek" fills the output again.
class TfrmVrijgegevenSubjecten : public QDialog {
    Q_OBJECT
  public:
    // Database null: the global PelvanDatabase.
    explicit TfrmVrijgegevenSubjecten(QWidget* parent = nullptr, TFbBaseDatabase* database = nullptr);

    TCheckedDateEdit* dtpVrijgegevenNa;
    QPushButton* cmdZoek;
    QPlainTextEdit* memOutput;

    // Fills the output; an error (database, a description of another form) is raised after the lines
    // found before it are shown.
    void cmdZoekClick();

  private:
    TFbBaseDatabase* FDatabase;
};

// Shows the process's released-subjects window modelessly, creating it on first use.
void ShowVrijgegevenSubjecten(QWidget* parent);
// The window once created, else nullptr.
TfrmVrijgegevenSubjecten* VrijgegevenSubjectenWindow();

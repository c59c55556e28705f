#pragma once

#include <QComboBox>

#include <vector>

// The "Gebruiker" drop-down of the report frames: "allemaal" first, then the users by name, each with its
// id kept beside it, so that the frames need no list of their own.
class TUserPicker : public QComboBox {
    Q_OBJECT
  public:
    explicit TUserPicker(QWidget* parent);

    // Reads the users from the database and selects "allemaal".
    void Fill();
    // Forgets the users (when the frame closes).
    void Forget();
    // The chosen user's id; -1 for "allemaal" or when nothing is chosen.
    int SelectedID() const;

  private:
    std::vector<int> FIDs;
};

#pragma once

#include <QWidget>

class QToolButton;

// A part of the criteria that folds away under its caption ("▸ Zoeken op subject"): a click on the caption
// opens or closes it. A frame folds a large, optional part of its criteria (the subject search screen), so
// that the result below keeps the room of a small screen.
class TFoldSection : public QWidget {
    Q_OBJECT
  public:
    TFoldSection(const QString& caption, QWidget* body, bool open, QWidget* parent = nullptr);

    void SetOpen(bool open);
    bool IsOpen() const;
    QToolButton* Caption() const { return FCaption; }
    QWidget* Body() const { return FBody; }

  signals:
    void Toggled(bool open);

  private:
    QToolButton* FCaption;
    QWidget* FBody;
};

// The subject search screen of a list frame, folded under "Zoeken op subject": it narrows the list now and
// then, and folded it leaves the list the room of the window. Named "fldZoekScherm", as the frames' tests
// find it.
TFoldSection* FoldedSubjectSearch(QWidget* searchScreen, QWidget* parent);

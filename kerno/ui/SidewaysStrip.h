#pragma once

#include <QScrollArea>

// A strip that scrolls its widget sideways only: as high as the widget wants plus the scroll bar, as wide as
// its place allows. A frame puts a wide part of its criteria (the subject search screen) in one, so that the
// frame fits a small screen and the result below keeps its room.
class TSidewaysStrip : public QScrollArea {
    Q_OBJECT
  public:
    explicit TSidewaysStrip(QWidget* widget, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    // The widget's own size changes (a panel of the search screen opens) reach the frame's layout.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

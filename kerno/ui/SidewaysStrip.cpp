/*
 * Wraps one widget in a frameless scroll area that never scrolls vertically. Its size hint is the
 * widget's own hint plus the horizontal scroll bar's height, so a layout gives it exactly the
 * height the widget wants. Layout requests on the strip itself, and on the widget through the
 * filter installed in the constructor, call updateGeometry, so a change in the widget's wanted
 * size reaches the enclosing layout. The minimum width stays that of a plain scroll area, so the
 * strip can shrink and scroll sideways.
 */
#include "SidewaysStrip.h"

#include <QEvent>
#include <QScrollBar>

TSidewaysStrip::TSidewaysStrip(QWidget* widget, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setWidget(widget);
    widget->installEventFilter(this);
}

bool TSidewaysStrip::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::event(event);
}

bool TSidewaysStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

QSize TSidewaysStrip::sizeHint() const {
    QSize size = QScrollArea::sizeHint();
    if (widget() != nullptr) {
        size.setWidth(widget()->sizeHint().width() + 2 * frameWidth());
        size.setHeight(widget()->sizeHint().height() + horizontalScrollBar()->sizeHint().height() +
                       2 * frameWidth());
    }
    return size;
}

QSize TSidewaysStrip::minimumSizeHint() const {
    return {QScrollArea::minimumSizeHint().width(), sizeHint().height()};
}

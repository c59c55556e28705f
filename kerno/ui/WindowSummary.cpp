/*
 * Keeps one plain-text label, found by its object name, among the permanent widgets of the main
 * window's status bar, and makes it on first use. MainWindowOf walks up the parent chain to the
 * nearest QMainWindow. Each ShowWindowSummary records the calling frame in a dynamic property.
 * ForgetWindowSummary clears the text only while that property still names the same frame, so a
 * frame that went behind cannot wipe a summary set later by another frame.
 */
#include "WindowSummary.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

const char* const kOwner = "samenvattingVan";
const QString kName = QStringLiteral("lblSamenvatting");

QMainWindow* MainWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            return main;
        }
    }
    return nullptr;
}

}  // namespace

QLabel* WindowSummaryLabel(QWidget* widget) {
    QMainWindow* main = MainWindowOf(widget);
    return main != nullptr ? main->statusBar()->findChild<QLabel*>(kName) : nullptr;
}

void ShowWindowSummary(QWidget* frame, const QString& text) {
    QMainWindow* main = MainWindowOf(frame);
    if (main == nullptr) {
        return;
    }
    QLabel* label = WindowSummaryLabel(frame);
    if (label == nullptr) {
        label = new QLabel(main->statusBar());
        label->setObjectName(kName);
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(6, 0, 6, 0);
        main->statusBar()->addPermanentWidget(label);
    }
    label->setText(text);
    label->setProperty(kOwner, QVariant::fromValue<QObject*>(frame));
}

void ForgetWindowSummary(QWidget* frame) {
    QLabel* label = WindowSummaryLabel(frame);
    if (label != nullptr && label->property(kOwner).value<QObject*>() == frame) {
        label->clear();
        label->setProperty(kOwner, QVariant());
    }
}

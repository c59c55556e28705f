#include "frmVrijgegevenSubjecten.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// Until the released-subjects overview is built, its window says so plainly.
void ShowVrijgegevenSubjecten(QWidget* parent) {
    static QPointer<QDialog> window;
    if (window == nullptr) {
        window = new QDialog(parent);
        window->setObjectName(QStringLiteral("frmVrijgegevenSubjecten"));
        window->setWindowTitle(QStringLiteral("Vrijgegeven subjecten"));
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(new QLabel(QStringLiteral("Dit overzicht is nog niet beschikbaar."), window));
        window->resize(400, 120);
    }
    window->show();
    window->raise();
}

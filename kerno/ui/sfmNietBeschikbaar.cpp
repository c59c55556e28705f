/*
 * Shows a placeholder frame: the module's description as an enlarged bold heading, and a sentence
 * saying the module is not available. Calculating raises an error that names the module.
 */
#include "sfmNietBeschikbaar.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Format.h"

TsfmNietBeschikbaar::TsfmNietBeschikbaar(QWidget* AOwner, const std::string& Description)
    : TsfmMamaFrame(AOwner), FDescription(Description) {
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromStdString(Description), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    auto* text = new QLabel(QStringLiteral("Deze module is nog niet beschikbaar."), this);
    text->setObjectName(QStringLiteral("lblNietBeschikbaar"));
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addStretch(1);
}

void TsfmNietBeschikbaar::RunCalculation() {
    // Through Calculate, this reaches the application's error handler.
    throw XOException(Format("De module \"%s\" is nog niet beschikbaar.", FDescription));
}

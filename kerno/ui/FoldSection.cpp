/*
 * A caption button folds a body widget in and out. The button's checked state is the open state,
 * and its toggled signal sets the arrow and the body's visibility and passes the change on as
 * Toggled.
 */
#include "FoldSection.h"

#include <QToolButton>
#include <QVBoxLayout>

TFoldSection::TFoldSection(const QString& caption, QWidget* body, bool open, QWidget* parent)
    : QWidget(parent), FBody(body) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FCaption = new QToolButton(this);
    FCaption->setObjectName(QStringLiteral("cmdVouwen"));
    FCaption->setText(caption);
    FCaption->setCheckable(true);
    FCaption->setAutoRaise(true);
    FCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(FCaption, 0, Qt::AlignLeft);
    // The body becomes a child of the section and is destroyed with it.
    body->setParent(this);
    layout->addWidget(body);
    connect(FCaption, &QToolButton::toggled, this, [this](bool checked) {
        FCaption->setArrowType(checked ? Qt::DownArrow : Qt::RightArrow);
        FBody->setVisible(checked);
        emit Toggled(checked);
    });
    // Unchecking a button that starts unchecked emits no toggled signal, so the next two lines set
    // the arrow and visibility for either start.
    FCaption->setChecked(open);
    FCaption->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body->setVisible(open);
}

void TFoldSection::SetOpen(bool open) {
    // This goes through the button, so the toggled handler updates the arrow and body; asking for
    // the present state does nothing.
    FCaption->setChecked(open);
}

bool TFoldSection::IsOpen() const {
    return FCaption->isChecked();
}

TFoldSection* FoldedSubjectSearch(QWidget* searchScreen, QWidget* parent) {
    // The section starts folded.
    auto* fold = new TFoldSection(QStringLiteral("Zoeken op subject"), searchScreen, false, parent);
    fold->setObjectName(QStringLiteral("fldZoekScherm"));
    return fold;
}

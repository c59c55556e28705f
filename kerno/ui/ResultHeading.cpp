/*
 * Shows a report result's title and joined criteria in two plain-text labels and hides whichever
 * is empty. It sets its own minimum height to what the wrapped lines need at the present width,
 * refreshed after every new heading and every resize.
 */
#include "ResultHeading.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "ReportModule.h"

TResultHeading::TResultHeading(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResultHeading"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("lblTitel"));
    QFont font = FTitle->font();
    font.setBold(true);
    // The title is 1.2 times the default point size, so 10 pt becomes 12 pt.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    FTitle->setFont(font);
    // Plain text, so markup characters in a title show as typed.
    FTitle->setTextFormat(Qt::PlainText);
    FTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FCriteria = new QLabel(this);
    FCriteria->setObjectName(QStringLiteral("lblCriteria"));
    FCriteria->setTextFormat(Qt::PlainText);
    FCriteria->setWordWrap(true);
    FCriteria->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FTitle);
    layout->addWidget(FCriteria);
    // The heading starts hidden, with empty labels.
    Clear();
}

void TResultHeading::SetResult(const TReportResult& result) {
    SetHeading(result.Title, result.Criteria);
}

void TResultHeading::SetHeading(const std::string& title, const std::vector<std::string>& criteria) {
    QStringList lines;
    for (const std::string& line : criteria) {
        lines << QString::fromStdString(line);
    }
    FTitle->setText(QString::fromStdString(title));
    FTitle->setVisible(!title.empty());
    // The criteria side by side, so that the heading takes few lines of the screen.
    FCriteria->setText(lines.join(CriteriaSeparator));
    FCriteria->setVisible(!lines.isEmpty());
    // The whole widget is hidden only when the title and the criteria are both empty.
    setVisible(!title.empty() || !lines.isEmpty());
    FitHeight();
}

QSize TResultHeading::sizeHint() const {
    const QSize hint = QWidget::sizeHint();
    // The minimum height set by FitHeight overrides the layout's own height; until FitHeight sets
    // one, the layout's hint is used.
    return {hint.width(), minimumHeight() > 0 ? minimumHeight() : hint.height()};
}

void TResultHeading::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width may change the wrapping, so the height is fitted again after the base handling.
    FitHeight();
}

void TResultHeading::FitHeight() {
    const int height = layout()->totalHeightForWidth(width());
    // A zero height or an unchanged one leaves the minimum height as it is.
    if (height > 0 && height != minimumHeight()) {
        setMinimumHeight(height);
    }
}

void TResultHeading::Clear() {
    SetHeading({}, {});
}

QString TResultHeading::TitleText() const {
    return FTitle->text();
}

QString TResultHeading::CriteriaText() const {
    return FCriteria->text();
}

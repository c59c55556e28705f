#include "ChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

#include "XODateTime.h"
#include "xolib.h"

namespace {

QColor ToQColor(TChartColor c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

QString AxisText(const TChartAxis& axis, double value) {
    if (axis.DateTime) {
        return QString::fromStdString(FormatDateTime("dd-mm-yyyy", value));
    }
    return QString::fromStdString(FloatToStr(value));
}

}  // namespace

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundVisible(true);
    chart()->setBackgroundBrush(Qt::white);
}

QColor TChartView::DefaultColor(int i) {
    // Distinct, saturated colours that stay readable with dark labels; no white, no light grey.
    static const QColor palette[] = {QColor(220, 50, 47), QColor(38, 139, 210),  QColor(133, 153, 0),
                                     QColor(203, 75, 22), QColor(108, 113, 196), QColor(42, 161, 152),
                                     QColor(181, 137, 0), QColor(211, 54, 130),  QColor(88, 110, 117),
                                     QColor(0, 100, 0),   QColor(128, 0, 128),   QColor(70, 130, 180)};
    return palette[static_cast<std::size_t>(i) % std::size(palette)];
}

void TChartView::SetModel(const TChart* model) {
    model_ = model;
    Refresh();
}

void TChartView::Refresh() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    if (model_ == nullptr) {
        c->setTitle(QString());
        return;
    }
    QStringList titleLines;
    for (const auto& line : model_->Title) {
        titleLines << QString::fromStdString(line);
    }
    c->setTitle(titleLines.join('\n'));
    c->legend()->setVisible(model_->ShowLegend);
    c->legend()->setAlignment(Qt::AlignRight);

    // One category per distinct X over all series, in ascending order; its text is the first label found.
    std::map<double, QString> categories;
    for (int s = 0; s < model_->SeriesCount(); ++s) {
        for (const auto& p : model_->Series(s).Points()) {
            auto [it, isNew] = categories.emplace(p.X, QString::fromStdString(p.Label));
            if (!isNew && it->second.isEmpty()) {
                it->second = QString::fromStdString(p.Label);
            }
        }
    }
    QStringList categoryTexts;
    std::map<double, int> categoryIndex;
    for (auto& [x, text] : categories) {
        categoryIndex[x] = static_cast<int>(categoryTexts.size());
        categoryTexts << (text.isEmpty() ? AxisText(model_->BottomAxis, x) : text);
    }

    auto* axisX = new QBarCategoryAxis;
    axisX->append(categoryTexts);
    axisX->setTitleText(QString::fromStdString(model_->BottomAxis.Title));
    axisX->setLabelsColor(Qt::black);
    // Many bars leave too little room for a label under each: standing labels stay readable.
    if (categoryTexts.size() > 12) {
        axisX->setLabelsAngle(-90);
        axisX->setTruncateLabels(false);
    }
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QString::fromStdString(model_->LeftAxis.Title));
    axisY->setLabelsColor(Qt::black);
    c->addAxis(axisX, Qt::AlignBottom);
    c->addAxis(axisY, Qt::AlignLeft);

    double maxY = 0;
    double minY = 0;
    bool allWhole = true;
    const auto n = static_cast<int>(categoryTexts.size());
    for (int s = 0; s < model_->SeriesCount(); ++s) {
        const TChartSeries& series = model_->Series(s);
        QAbstractBarSeries* qs = nullptr;
        if (series.ColorEachPoint && model_->SeriesCount() == 1) {
            // One set per bar: every bar its own colour and its own legend entry.
            auto* stacked = new QStackedBarSeries;
            for (int i = 0; i < series.Count(); ++i) {
                const TChartPoint& p = series.Point(i);
                auto* set = new QBarSet(QString::fromStdString(p.Label));
                QList<qreal> values(n, 0.0);
                values[categoryIndex[p.X]] = p.Y;
                set->append(values);
                set->setColor(p.Color == ChartDefaultColor ? DefaultColor(i) : ToQColor(p.Color));
                set->setLabelColor(Qt::black);
                stacked->append(set);
            }
            stacked->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
            qs = stacked;
        } else {
            auto* bars = new QBarSeries;
            auto* set = new QBarSet(QString::fromStdString(series.Title));
            QList<qreal> values(n, 0.0);
            for (const auto& p : series.Points()) {
                values[categoryIndex[p.X]] += p.Y;
            }
            set->append(values);
            set->setColor(series.Color == ChartDefaultColor ? DefaultColor(s) : ToQColor(series.Color));
            set->setLabelColor(Qt::black);
            bars->append(set);
            bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
            qs = bars;
        }
        qs->setName(QString::fromStdString(series.Title));
        qs->setLabelsVisible(series.ShowMarks);
        qs->setLabelsFormat(QStringLiteral("@value"));
        for (const auto& p : series.Points()) {
            maxY = std::max(maxY, p.Y);
            minY = std::min(minY, p.Y);
            allWhole = allWhole && std::floor(p.Y) == p.Y;
        }
        c->addSeries(qs);
        qs->attachAxis(axisX);
        qs->attachAxis(axisY);
    }

    if (!model_->LeftAxis.Automatic && model_->LeftAxis.Maximum > model_->LeftAxis.Minimum) {
        axisY->setRange(model_->LeftAxis.Minimum, std::max(model_->LeftAxis.Maximum, maxY));
    } else {
        axisY->setRange(std::min(0.0, minY), maxY > 0 ? maxY * 1.1 + (allWhole ? 1 : 0) : 1.0);
    }
    if (allWhole) {
        axisY->setLabelFormat(QStringLiteral("%d"));
        // Counts get a tick on whole numbers only: over a small range the ticks would otherwise fall on
        // fractions and repeat the same whole label.
        const double low = std::floor(axisY->min());
        const double high = std::ceil(axisY->max());
        if (high - low <= 10) {
            axisY->setRange(low, high);
            axisY->setTickCount(static_cast<int>(high - low) + 1);
        } else {
            axisY->applyNiceNumbers();
        }
    }
}

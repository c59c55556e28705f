/*
 * Turns a chart model into Qt Charts bars, with one of three bottom axes: buckets of a date
 * period, a plain value axis, or one category per distinct x. Refresh empties the chart and
 * slots_, then DrawBars (fed by BucketSlots or CategorySlots) or DrawValueBars builds the axes and
 * series and refills slots_. BarText reads slots_ when a bar is hovered. drawn_ and drawnRevision_
 * let RefreshIfChanged redraw only when the model's revision has moved. An overlay label in the
 * viewport carries the empty-chart text; it is re-centred, and the bottom labels are re-fitted, on
 * every resize.
 */
#include "ChartView.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>

#include "ReportSeries.h"
#include "XODateTime.h"
#include "xolib.h"

namespace {

// More columns than this get a label on every so many columns only, so that the labels stay readable.
constexpr int kLabelledSlots = 40;
// A period is shown in at most this many columns (ten years of days); a longer one keeps its first columns.
constexpr int kMaxSlots = 3660;

// Red comes from bits 16–23, green from 8–15 and blue from 0–7; higher bits are ignored. For
// example, 0x00FF8000 gives (255, 128, 0).
QColor ToQColor(TChartColor c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// A date axis shows the value as a day-month-year date; any other axis shows the plain number.
QString AxisText(const TChartAxis& axis, double value) {
    if (axis.DateTime) {
        return QString::fromStdString(FormatDateTime("dd-mm-yyyy", value));
    }
    return QString::fromStdString(FloatToStr(value));
}

// Any bucket other than Week or Day, None included, is grouped per month.
int PeriodOf(TDateBucket bucket) {
    switch (bucket) {
        case TDateBucket::Week:
            return pkWeek;
        case TDateBucket::Day:
            return pkDay;
        default:
            return pkMonth;
    }
}

// An automatic axis, or one whose Maximum lies below its Minimum, sets no limits and lets every x
// through; otherwise both bounds are inclusive.
bool InRange(const TChartAxis& axis, double x) {
    return axis.Automatic || axis.Maximum < axis.Minimum || (x >= axis.Minimum && x <= axis.Maximum);
}

// The columns of a date axis grouped in buckets: every bucket of the period, each point in its bucket.
std::vector<TChartView::TSlot> BucketSlots(const TChart& model) {
    const TChartAxis& axis = model.BottomAxis;
    const int periode = PeriodOf(axis.Bucket);
    std::vector<TChartView::TSlot> columns;
    // last is the start of the bucket that holds PeriodLast, so a point anywhere in that last
    // bucket still finds its column.
    const double last = PeriodStart(periode, axis.PeriodLast);
    // Columns are built in ascending x, which the lower_bound below relies on; building stops at
    // kMaxSlots, and later buckets are dropped.
    for (double x = PeriodStart(periode, axis.PeriodFirst);
         x <= last && static_cast<int>(columns.size()) < kMaxSlots; x = NextPeriodStart(periode, x)) {
        columns.push_back(
            TChartView::TSlot{x, {}, std::vector<double>(static_cast<std::size_t>(model.SeriesCount()))});
    }
    // Labels name the year only when the first and last columns fall in different years; with no
    // columns there is nothing to label.
    const bool withYear = !columns.empty() && YearOf(columns.front().X) != YearOf(columns.back().X);
    for (auto& slot : columns) {
        slot.Label =
            QString::fromStdString(BucketLabel(periode, slot.X, withYear, axis.PeriodFirst, axis.PeriodLast));
    }
    for (int s = 0; s < model.SeriesCount(); ++s) {
        for (const TChartPoint& p : model.Series(s).Points()) {
            // Each point is moved to its bucket's start and added to the column with exactly that
            // x, so points of one bucket sum per series. Points outside the period find no equal
            // column and are not drawn.
            const double x = PeriodStart(periode, p.X);
            auto it = std::lower_bound(columns.begin(), columns.end(), x,
                                       [](const TChartView::TSlot& slot, double v) { return slot.X < v; });
            if (it != columns.end() && it->X == x) {
                it->Values[static_cast<std::size_t>(s)] += p.Y;
            }
        }
    }
    return columns;
}

// One slot per distinct x within the axis range, in ascending order; its text is the first label found.
std::vector<TChartView::TSlot> CategorySlots(const TChart& model) {
    // The map keeps x ascending and merges equal x across all series into one slot.
    std::map<double, TChartView::TSlot> byX;
    for (int s = 0; s < model.SeriesCount(); ++s) {
        for (const TChartPoint& p : model.Series(s).Points()) {
            if (!InRange(model.BottomAxis, p.X)) {
                continue;
            }
            // A new slot gets one zeroed value per series, so series without a point at this x
            // show 0.
            auto [it, isNew] = byX.try_emplace(p.X);
            TChartView::TSlot& slot = it->second;
            if (isNew) {
                slot.X = p.X;
                slot.Values.assign(static_cast<std::size_t>(model.SeriesCount()), 0.0);
            }
            // The first non-empty label wins, even if it comes from a later series.
            if (slot.Label.isEmpty()) {
                slot.Label = QString::fromStdString(p.Label);
            }
            slot.Values[static_cast<std::size_t>(s)] += p.Y;
        }
    }
    std::vector<TChartView::TSlot> columns;
    QStringList seen;
    for (auto& [x, slot] : byX) {
        // A slot whose points have no label is named by its x in the axis's format.
        if (slot.Label.isEmpty()) {
            slot.Label = AxisText(model.BottomAxis, x);
        }
        // Two points with one label would share a category; the second gets its x as well.
        if (seen.contains(slot.Label)) {
            // Example: x 3 and x 5 both labelled "A" give the categories "A" and "A (5)".
            slot.Label += QStringLiteral(" (%1)").arg(AxisText(model.BottomAxis, x));
        }
        seen << slot.Label;
        columns.push_back(std::move(slot));
    }
    return columns;
}

// A value axis is chosen only for a non-date axis where no point has a label. There must also be
// points or a fixed range; an empty automatic model goes to categories instead.
bool ValueAxisModel(const TChart& model) {
    if (model.BottomAxis.DateTime) {
        return false;
    }
    for (int s = 0; s < model.SeriesCount(); ++s) {
        for (const TChartPoint& p : model.Series(s).Points()) {
            if (!p.Label.empty()) {
                return false;
            }
        }
    }
    return model.HasPoints() || !model.BottomAxis.Automatic;
}

}  // namespace

TChartView::TChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setBackgroundVisible(true);
    chart()->setBackgroundBrush(Qt::white);
    // The chart takes the room its frame leaves, however much that is.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A child of the viewport is placed in viewport coordinates and stands above the chart scene.
    FEmpty = new QLabel(viewport());
    FEmpty->setObjectName(QStringLiteral("lblGeenGegevens"));
    FEmpty->setTextFormat(Qt::PlainText);
    FEmpty->setWordWrap(true);
    FEmpty->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the overlay, so hovering the bars beneath it still shows their
    // tips.
    FEmpty->setAttribute(Qt::WA_TransparentForMouseEvents);
    FEmpty->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255, 255, 255, 230); color: #333333; "
                       "border: 1px solid #999999; padding: 12px; }"));
    QFont font = FEmpty->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    FEmpty->setFont(font);
    // The overlay stays hidden until SetEmptyText gives it text.
    FEmpty->hide();
}

// Small hints let the layout give the view whatever room its frame leaves.
QSize TChartView::sizeHint() const {
    return {480, 240};
}

QSize TChartView::minimumSizeHint() const {
    return {240, 160};
}

void TChartView::SetEmptyText(const QString& text) {
    // PlaceEmptyText shows the label for non-empty text and hides it for empty text.
    FEmpty->setText(text);
    PlaceEmptyText();
}

QString TChartView::EmptyText() const {
    return FEmpty->text();
}

bool TChartView::EmptyTextShown() const {
    return !FEmpty->isHidden();
}

void TChartView::PlaceEmptyText() {
    const bool show = !FEmpty->text().isEmpty();
    if (show) {
        // Half the viewport but at least 320, and never wider than the viewport less 12 on each
        // side. A 500-wide viewport gives min(476, max(320, 250)) = 320; a 300-wide viewport gives
        // 276.
        const int width = std::min(viewport()->width() - 24, std::max(320, viewport()->width() / 2));
        // The label wraps, so its height follows from the chosen width.
        const int height = FEmpty->heightForWidth(width);
        FEmpty->setGeometry((viewport()->width() - width) / 2, (viewport()->height() - height) / 2, width,
                            height);
        FEmpty->raise();
    }
    FEmpty->setVisible(show);
}

void TChartView::resizeEvent(QResizeEvent* event) {
    // The base class lays the chart out first; then the labels are re-fitted against the new plot
    // area, and the overlay is re-centred.
    QChartView::resizeEvent(event);
    FitBottomLabels();
    PlaceEmptyText();
}

QString TChartView::BarText(int slot, int series) const {
    // Indices out of range, or no model, give an empty text, so the tip shows nothing.
    if (model_ == nullptr || slot < 0 || slot >= static_cast<int>(slots_.size()) || series < 0 ||
        series >= model_->SeriesCount()) {
        return {};
    }
    const TSlot& s = slots_[static_cast<std::size_t>(slot)];
    const double value = s.Values.at(static_cast<std::size_t>(series));
    // Whole values are printed without decimals (23.0 becomes "23"); others use FloatToStr, for
    // example "2.5".
    const QString number = std::floor(value) == value ? QString::number(static_cast<long long>(value))
                                                      : QString::fromStdString(FloatToStr(value));
    QString text = s.Label;
    // The series title is added only when there are several series to tell apart.
    if (model_->SeriesCount() > 1 && !model_->Series(series).Title.empty()) {
        text += QStringLiteral(" \u00B7 ") + QString::fromStdString(model_->Series(series).Title);
    }
    return text + QStringLiteral(": ") + number;
}

void TChartView::ShowBarTip(bool status, int slot, int series) {
    if (status) {
        QToolTip::showText(QCursor::pos(), BarText(slot, series), this);
    } else {
        QToolTip::hideText();
    }
}

int TChartView::BottomLabelsAngle() const {
    // Only the first horizontal axis counts; with no horizontal axis the angle is 0.
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal)) {
        return axis->labelsAngle();
    }
    return 0;
}

void TChartView::FitBottomLabels() {
    for (QAbstractAxis* axis : chart()->axes(Qt::Horizontal)) {
        auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
        // Value axes and empty category axes are left as they are.
        if (categories == nullptr || categories->count() == 0) {
            continue;
        }
        const QFontMetrics metrics(categories->labelsFont());
        int widest = 0;
        for (const QString& text : categories->categories()) {
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // The plot area is known once the chart is laid out; before that most of the view's width.
        const qreal plot =
            chart()->plotArea().width() > 0 ? chart()->plotArea().width() : viewport()->width() * 0.7;
        // Each category gets an equal share of the plot, less 6 pixels of gap. Example: 600 pixels
        // over 20 categories gives 24, so a widest label of 30 pixels stands upright (-90).
        const qreal room = plot / categories->count() - 6;
        // Labels are never elided; a label that does not fit turns upright instead.
        categories->setTruncateLabels(false);
        categories->setLabelsAngle(widest <= room ? 0 : -90);
    }
}

QColor TChartView::DefaultColor(int i) {
    // Distinct, saturated colours that stay readable with dark labels; no white, no light grey.
    static const QColor palette[] = {QColor(220, 50, 47), QColor(38, 139, 210),  QColor(133, 153, 0),
                                     QColor(203, 75, 22), QColor(108, 113, 196), QColor(42, 161, 152),
                                     QColor(181, 137, 0), QColor(211, 54, 130),  QColor(88, 110, 117),
                                     QColor(0, 100, 0),   QColor(128, 0, 128),   QColor(70, 130, 180)};
    // Indices wrap around the 12 colours: index 13 gets the second colour.
    return palette[static_cast<std::size_t>(i) % std::size(palette)];
}

void TChartView::SetModel(const TChart* model) {
    model_ = model;
    // Draws at once, also for a null model, which clears the chart.
    Refresh();
}

void TChartView::RefreshIfChanged() {
    // The first call always draws. After that a null model never redraws, and a model redraws only
    // when its revision differs from the drawn one.
    if (!drawn_ || (model_ != nullptr && model_->Revision() != drawnRevision_)) {
        Refresh();
    }
}

void TChartView::showEvent(QShowEvent* event) {
    // Catches model changes made while the view was hidden, before the base class shows it.
    RefreshIfChanged();
    QChartView::showEvent(event);
}

void TChartView::Refresh() {
    QChart* c = chart();
    // removeAllSeries deletes the series. removeAxis hands each axis back to the caller, which is
    // why each one is deleted here.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    slots_.clear();
    // The draw is recorded before the null check, so a null model counts as drawn with revision 0.
    drawn_ = true;
    drawnRevision_ = model_ != nullptr ? model_->Revision() : 0;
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

    const TChartAxis& bottom = model_->BottomAxis;
    // The bucketed layout needs a date axis with a bucket and a period that is not inverted. Other
    // date axes fall through to categories, because ValueAxisModel refuses date axes.
    if (bottom.DateTime && bottom.Bucket != TDateBucket::None && bottom.PeriodLast >= bottom.PeriodFirst) {
        DrawBars(BucketSlots(*model_));
    } else if (ValueAxisModel(*model_)) {
        DrawValueBars();
    } else {
        DrawBars(CategorySlots(*model_));
    }
}

void TChartView::DrawBars(const std::vector<TSlot>& columns) {
    QChart* c = chart();
    slots_ = columns;
    const auto n = static_cast<int>(slots_.size());
    QStringList categoryTexts;
    // With more than 40 slots, only every so many slots are labelled. Example: 100 slots give
    // every = (100 + 39) / 40 = 3, so slots 0, 3, 6 and so on are labelled.
    const int every = n > kLabelledSlots ? (n + kLabelledSlots - 1) / kLabelledSlots : 1;
    for (int i = 0; i < n; ++i) {
        // A category axis needs distinct texts; an unlabelled slot gets its own run of invisible spaces.
        categoryTexts << (i % every == 0 ? slots_[static_cast<std::size_t>(i)].Label
                                         : QString(i, QChar(0x200B)));
    }

    auto* axisX = new QBarCategoryAxis;
    axisX->append(categoryTexts);
    axisX->setTitleText(QString::fromStdString(model_->BottomAxis.Title));
    axisX->setLabelsColor(Qt::black);
    axisX->setTruncateLabels(false);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QString::fromStdString(model_->LeftAxis.Title));
    axisY->setLabelsColor(Qt::black);
    c->addAxis(axisX, Qt::AlignBottom);
    c->addAxis(axisY, Qt::AlignLeft);

    // Both bounds start at 0, so the automatic range always includes zero.
    double maxY = 0;
    double minY = 0;
    bool allWhole = true;
    for (const TSlot& slot : slots_) {
        for (double v : slot.Values) {
            maxY = std::max(maxY, v);
            minY = std::min(minY, v);
            allWhole = allWhole && std::floor(v) == v;
        }
    }

    QList<QAbstractBarSeries*> added;
    if (model_->SeriesCount() == 1 && model_->Series(0).ColorEachPoint) {
        // One set per bar: every bar its own colour and its own legend entry.
        const TChartSeries& series = model_->Series(0);
        auto* stacked = new QStackedBarSeries;
        for (int i = 0; i < n; ++i) {
            const TSlot& slot = slots_[static_cast<std::size_t>(i)];
            TChartColor color = ChartDefaultColor;
            // A bar takes the colour of the first point at its x. A bucket without such a point,
            // or a point left at the default, gets DefaultColor(i).
            for (const TChartPoint& p : series.Points()) {
                if (p.X == slot.X) {
                    color = p.Color;
                    break;
                }
            }
            auto* set = new QBarSet(slot.Label);
            // Each set is zero everywhere but its own column; stacked, those zeros keep the bars
            // from shifting sideways.
            QList<qreal> values(n, 0.0);
            values[i] = slot.Values.at(0);
            set->append(values);
            set->setColor(color == ChartDefaultColor ? DefaultColor(i) : ToQColor(color));
            set->setLabelColor(Qt::black);
            stacked->append(set);
        }
        stacked->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
        stacked->setName(QString::fromStdString(series.Title));
        stacked->setLabelsVisible(series.ShowMarks);
        // Set i holds bar i only.
        connect(stacked, &QStackedBarSeries::hovered, this,
                [this](bool status, int index, QBarSet*) { ShowBarTip(status, index, 0); });
        added << stacked;
    } else {
        // The series side by side in one group per slot.
        auto* bars = new QBarSeries;
        bool marks = false;
        for (int s = 0; s < model_->SeriesCount(); ++s) {
            const TChartSeries& series = model_->Series(s);
            auto* set = new QBarSet(QString::fromStdString(series.Title));
            QList<qreal> values;
            for (const TSlot& slot : slots_) {
                values << slot.Values.at(static_cast<std::size_t>(s));
            }
            set->append(values);
            set->setColor(series.Color == ChartDefaultColor ? DefaultColor(s) : ToQColor(series.Color));
            set->setLabelColor(Qt::black);
            bars->append(set);
            marks = marks || series.ShowMarks;
        }
        bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        bars->setLabelsVisible(marks);
        connect(bars, &QBarSeries::hovered, this, [this, bars](bool status, int index, QBarSet* set) {
            // Sets were appended in series order, so a set's position in the series is its series
            // index.
            ShowBarTip(status, index, static_cast<int>(bars->barSets().indexOf(set)));
        });
        added << bars;
    }
    for (QAbstractBarSeries* series : added) {
        series->setLabelsFormat(QStringLiteral("@value"));
        c->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }

    if (!model_->LeftAxis.Automatic && model_->LeftAxis.Maximum > model_->LeftAxis.Minimum) {
        // The fixed upper bound is raised to the largest value, so no bar is cut off.
        axisY->setRange(model_->LeftAxis.Minimum, std::max(model_->LeftAxis.Maximum, maxY));
    } else {
        // Example: a largest whole value of 20 gives 0 to 20 × 1.1 + 1 = 23. All values zero or
        // negative give an upper bound of 1.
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
    // The axis exists now, so its labels can be fitted against the current plot width.
    FitBottomLabels();
}

void TChartView::DrawValueBars() {
    QChart* c = chart();
    const TChartAxis& bottom = model_->BottomAxis;
    auto* axisX = new QValueAxis;
    axisX->setTitleText(QString::fromStdString(bottom.Title));
    axisX->setLabelsColor(Qt::black);
    axisX->setLabelFormat(QStringLiteral("%d"));
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QString::fromStdString(model_->LeftAxis.Title));
    axisY->setLabelsColor(Qt::black);
    axisY->setLabelFormat(QStringLiteral("%d"));
    c->addAxis(axisX, Qt::AlignBottom);
    c->addAxis(axisY, Qt::AlignLeft);

    // With no points in range, the automatic bottom axis runs from -1 to 2.
    double minX = 0, maxX = 1, maxY = 0;
    bool first = true;
    for (int s = 0; s < model_->SeriesCount(); ++s) {
        const TChartSeries& series = model_->Series(s);
        // A bar is a rectangle of the outline of an area whose lower edge is the x axis.
        auto* outline = new QLineSeries;
        std::vector<const TChartPoint*> points;
        for (const TChartPoint& p : series.Points()) {
            if (InRange(bottom, p.X)) {
                points.push_back(&p);
            }
        }
        std::sort(points.begin(), points.end(),
                  [](const TChartPoint* a, const TChartPoint* b) { return a->X < b->X; });
        // Points with the same x in one series add up to a single bar.
        std::map<double, double> sums;
        for (const TChartPoint* p : points) {
            sums[p->X] += p->Y;
        }
        for (const auto& [x, y] : sums) {
            // A bar is 0.8 wide and centred on x: x 3 with y 5 traces (2.6, 0), (2.6, 5), (3.4,
            // 5), (3.4, 0). The outline returns to the baseline between bars.
            outline->append(x - 0.4, 0);
            outline->append(x - 0.4, y);
            outline->append(x + 0.4, y);
            outline->append(x + 0.4, 0);
            // Each series adds its own slot per x, holding only its own value; two series at one x
            // give two slots.
            TSlot slot{x, AxisText(bottom, x),
                       std::vector<double>(static_cast<std::size_t>(model_->SeriesCount()))};
            slot.Values[static_cast<std::size_t>(s)] = y;
            slots_.push_back(std::move(slot));
            minX = first ? x : std::min(minX, x);
            maxX = first ? x : std::max(maxX, x);
            maxY = std::max(maxY, y);
            first = false;
        }
        auto* area = new QAreaSeries(outline);
        area->setName(QString::fromStdString(series.Title));
        const QColor color = series.Color == ChartDefaultColor ? DefaultColor(s) : ToQColor(series.Color);
        area->setColor(color);
        area->setBorderColor(color.darker());
        connect(area, &QAreaSeries::hovered, this, [this, s](const QPointF& point, bool state) {
            // Each series keeps its own slots; the one of this series at the bar's x.
            const double x = std::round(point.x());
            for (std::size_t i = 0; i < slots_.size(); ++i) {
                if (slots_[i].X == x && slots_[i].Values.at(static_cast<std::size_t>(s)) != 0) {
                    ShowBarTip(state, static_cast<int>(i), s);
                    return;
                }
            }
            ShowBarTip(false, -1, s);
        });
        c->addSeries(area);
        area->attachAxis(axisX);
        area->attachAxis(axisY);
    }
    // Slots of all series are merged into ascending x, so BarText indices follow the axis order.
    std::sort(slots_.begin(), slots_.end(), [](const TSlot& a, const TSlot& b) { return a.X < b.X; });
    if (!bottom.Automatic && bottom.Maximum > bottom.Minimum) {
        // Half a unit of padding keeps the outer bars' half-widths inside the axis.
        axisX->setRange(bottom.Minimum - 0.5, bottom.Maximum + 0.5);
    } else {
        axisX->setRange(minX - 1, maxX + 1);
    }
    const TChartAxis& left = model_->LeftAxis;
    const double high =
        !left.Automatic && left.Maximum > left.Minimum ? std::max(left.Maximum, maxY) : maxY + 1;
    axisY->setRange(left.Automatic ? 0 : left.Minimum, std::ceil(high));
    if (axisY->max() - axisY->min() <= 10) {
        axisY->setTickCount(static_cast<int>(axisY->max() - axisY->min()) + 1);
    } else {
        axisY->applyNiceNumbers();
    }
}

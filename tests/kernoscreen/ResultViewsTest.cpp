// The result views keep every value whole: list columns as wide as their widest cell, chart labels that
// stand upright rather than being cut off, the value of a bar on hover, and a word where there is nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include "ChartView.h"
#include "ResultTableModel.h"
#include "ResultTableView.h"

namespace {

// A fee list as the fees report makes it: amounts in a narrow share of the width and a bold total at the end,
// far below the rows a view measures first.
TResultTable FeeList(int rows) {
    TResultTable table;
    table.AddColumn("Handelsnaam", TColumnKind::Text, TSortKind::LocaleText, 12);
    table.AddColumn("Bijzonderheden", TColumnKind::Text);
    table.AddColumn("Bedrag", TColumnKind::Money, TSortKind::TypedValue, 6);
    for (int r = 0; r < rows; ++r) {
        table.AddRow({TResultCell::OfText("Cafe " + std::to_string(r)),
                      TResultCell::OfText(std::string(400, 'w')),
                      {"53,85", 53.85}});
    }
    table.AddRow({TResultCell::OfText(""), TResultCell::OfText("totaal"), {"233679,12", 233679.12}}, true);
    return table;
}

int TextWidth(const QTreeView& view, const QAbstractItemModel& model, int row, int column) {
    const QVariant font = model.data(model.index(row, column), Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view.font());
    return metrics.horizontalAdvance(model.data(model.index(row, column)).toString());
}

}  // namespace

TEST(ResultViewsTest, AnAmountColumnIsWideEnoughForEveryAmountAndItsTotal) {
    for (int rows : {3, 500}) {
        TResultTableView view;
        view.resize(700, 300);
        view.show();
        view.SetTable(FeeList(rows));
        QApplication::processEvents();
        const QTreeView& tree = view.View();
        const QAbstractItemModel& model = *tree.model();
        for (int r = 0; r < model.rowCount(); ++r) {
            ASSERT_GE(tree.columnWidth(2), TextWidth(tree, model, r, 2)) << rows << " rows, row " << r;
        }
        // The amounts still take at least their share of the width.
        EXPECT_GE(tree.columnWidth(2), tree.viewport()->width() * 6 / 100);
        // A long free text stops at a readable width and shows whole on hover.
        EXPECT_LT(tree.columnWidth(1), TextWidth(tree, model, 0, 1));
        EXPECT_EQ(model.data(model.index(0, 1), Qt::ToolTipRole).toString(), QString(400, 'w'));
    }
}

TEST(ResultViewsTest, AnEmptyListSaysWhy) {
    TResultTableView view;
    view.resize(500, 300);
    view.show();
    TResultTable table = FeeList(0);
    table.Rows.clear();
    view.SetTable(table);
    view.SetEmptyText(
        QStringLiteral("Geen gegevens voor deze keuze: niets voldoet aan de selectiecriteria."));
    EXPECT_TRUE(view.EmptyTextShown());
    view.SetTable(FeeList(2));
    EXPECT_FALSE(view.EmptyTextShown());
    view.Clear();
    EXPECT_TRUE(view.EmptyTextShown());
    view.SetEmptyText({});
    EXPECT_FALSE(view.EmptyTextShown());
}

namespace {

// The work queues: one bar per queue, labels as long as the queue names.
TChart Queues() {
    TChart chart;
    TChartSeries& series = chart.AddSeries("Werkvoorraad");
    series.ColorEachPoint = true;
    const char* names[] = {"Nieuwe aanvragen",      "Wacht op aanvulling",  "Controle inrichtingseisen",
                           "Toets leidinggevenden", "Advies en Bibob",      "Besluitvorming",
                           "Verzenden besluit",     "Controle en toezicht", "Handhaving",
                           "Bezwaar en beroep"};
    for (int i = 0; i < 10; ++i) {
        series.AddXY(i, i * 3, names[i]);
    }
    chart.Changed();
    return chart;
}

QBarCategoryAxis* BottomAxis(TChartView& view) {
    for (QAbstractAxis* axis : view.chart()->axes(Qt::Horizontal)) {
        return qobject_cast<QBarCategoryAxis*>(axis);
    }
    return nullptr;
}

}  // namespace

TEST(ResultViewsTest, ChartLabelsAreNeverCutOffAndBarsTellTheirValue) {
    const TChart chart = Queues();
    const struct {
        int width;
        int angle;
    } cases[] = {{700, -90}, {4000, 0}};
    for (const auto& c : cases) {
        TChartView view;
        view.resize(c.width, 400);
        view.show();
        view.SetModel(&chart);
        QApplication::processEvents();
        QBarCategoryAxis* axis = BottomAxis(view);
        ASSERT_NE(axis, nullptr);
        EXPECT_FALSE(axis->truncateLabels());
        EXPECT_EQ(view.BottomLabelsAngle(), c.angle) << c.width;
        EXPECT_TRUE(axis->categories().contains("Controle inrichtingseisen"));
        EXPECT_TRUE(axis->categories().contains("Controle en toezicht"));
    }
    TChartView view;
    view.SetModel(&chart);
    EXPECT_EQ(view.BarText(2, 0), "Controle inrichtingseisen: 6");
    EXPECT_EQ(view.BarText(7, 0), "Controle en toezicht: 21");
}

TEST(ResultViewsTest, AChartWithoutFiguresSaysWhy) {
    TChart empty;
    empty.AddSeries("Rappel verzoek nadere informatie");
    empty.Changed();
    TChartView view;
    view.resize(600, 400);
    view.show();
    view.SetModel(&empty);
    EXPECT_FALSE(view.EmptyTextShown());
    view.SetEmptyText(QStringLiteral("Geen gegevens voor deze keuze: kies een vergunning"));
    EXPECT_TRUE(view.EmptyTextShown());
    EXPECT_EQ(view.EmptyText(), "Geen gegevens voor deze keuze: kies een vergunning");
    // The view asks for little room of its own, so that a frame fits a small screen.
    EXPECT_LE(view.minimumSizeHint().height(), 200);
    EXPECT_LE(view.sizeHint().height(), 300);
}

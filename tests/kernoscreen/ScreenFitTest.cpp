// Every module as a user meets it in a window of 1366x768 pixels: the frame fits the window (no scrolling
// page), its calculate button lies within the window, an empty result says why and the status bar sums up
// the list.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "ChartView.h"
#include "FoldSection.h"
#include "KernoFixture.h"
#include "ReportModules.h"
#include "ResultTableView.h"
#include "WindowSummary.h"
#include "frmMain.h"
#include "sfmChartFrame.h"
#include "sfmListFrame.h"

namespace {

class ScreenFitTest : public KernoFixture {
  protected:
    // Opens the module in the program's window (1366x768 unless told) and gives its frame.
    TsfmMamaFrame& Open(const std::string& tag, QSize size = QSize(1366, 768)) {
        Main().resize(size);
        const auto& modules = ReportModules();
        const auto found = std::find_if(modules.begin(), modules.end(),
                                        [&](const TReportModule& m) { return m.Tag == tag; });
        EXPECT_NE(found, modules.end()) << tag;
        ModuleItem(static_cast<int>(found - modules.begin()))->trigger();
        QApplication::processEvents();
        auto* frame = Main().pgcMain->currentWidget()->findChild<TsfmMamaFrame*>();
        EXPECT_NE(frame, nullptr) << tag;
        return *frame;
    }

    static QScrollArea* PageOf(TsfmMamaFrame& frame) {
        return qobject_cast<QScrollArea*>(frame.parentWidget()->parentWidget());
    }

    static QPushButton* CalcButton(TsfmMamaFrame& frame) {
        if (auto* list = qobject_cast<TsfmListFrame*>(&frame)) {
            return list->cmdCalc;
        }
        if (auto* chart = qobject_cast<TsfmChartFrame*>(&frame)) {
            return chart->cmdCalc;
        }
        return nullptr;
    }

    // The frame fits the window: no page that scrolls, the calculate button wholly within the window.
    void ExpectFits(TsfmMamaFrame& frame, const std::string& what) {
        QApplication::processEvents();
        QScrollArea* page = PageOf(frame);
        ASSERT_NE(page, nullptr) << what;
        EXPECT_LE(frame.minimumSizeHint().width(), page->viewport()->width()) << what;
        EXPECT_EQ(page->horizontalScrollBar()->maximum(), 0) << what;
        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << what;
        EXPECT_LE(frame.width(), Main().width()) << what;
        if (QPushButton* calc = CalcButton(frame)) {
            const QRect button(calc->mapTo(&Main(), QPoint(0, 0)), calc->size());
            EXPECT_TRUE(calc->isVisibleTo(&Main())) << what;
            EXPECT_TRUE(Main().rect().contains(button))
                << what << ": button at " << button.x() << "," << button.y() << " in " << Main().width()
                << "x" << Main().height();
        }
    }
};

}  // namespace

TEST_F(ScreenFitTest, EveryModuleFitsTheWindowWithItsCalculateButtonInSight) {
    StartProgram();
    // A maximised window on a screen of 1366x768, and the smaller size the window first opens with.
    for (const QSize size : {QSize(1366, 768), Main().size()}) {
        for (const TReportModule& module : ReportModules()) {
            ExpectFits(Open(module.Tag, size), module.Tag + " at " + std::to_string(size.width()) + "x" +
                                                   std::to_string(size.height()));
        }
    }
}

// The folded parts of the criteria (the subject search screen) fit too once they are opened.
TEST_F(ScreenFitTest, OpenedSubjectSearchStillFits) {
    StartProgram();
    for (const TReportModule& module : ReportModules()) {
        TsfmMamaFrame& frame = Open(module.Tag);
        for (TFoldSection* fold : frame.findChildren<TFoldSection*>()) {
            fold->SetOpen(true);
            ExpectFits(frame, module.Tag + " (opened)");
            fold->SetOpen(false);
        }
    }
}

// "Alle vergunningen" has no steps of its own: the chart says so instead of staying silently empty.
TEST_F(ScreenFitTest, StepChartsWithoutAPermitAskForOne) {
    StartProgram();
    for (const char* tag : {"rappels", "voornemens", "handhaving"}) {
        auto& frame = static_cast<TsfmChartFrame&>(Open(tag));
        auto* chart = frame.findChild<TChartView*>(QStringLiteral("Chart"));
        ASSERT_NE(chart, nullptr) << tag;
        EXPECT_FALSE(chart->EmptyTextShown()) << tag;
        frame.cmdCalc->click();
        QApplication::processEvents();
        EXPECT_TRUE(chart->EmptyTextShown()) << tag;
        EXPECT_EQ(chart->EmptyText().toStdString(), "Geen gegevens voor deze keuze: kies een vergunning")
            << tag;
    }
}

// The status bar shows the rows and the total of the amounts of the list in front; an empty list says why.
TEST_F(ScreenFitTest, TheStatusBarSumsUpTheListInFront) {
    StartProgram();
    auto& leges = static_cast<TsfmListFrame&>(Open("leges"));
    leges.cmdCalc->click();
    QApplication::processEvents();
    QLabel* summary = WindowSummaryLabel(&leges);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text().toStdString(), "0 rijen \u00B7 Totaal Bedrag: \u20AC 0,00");
    auto* list = leges.findChild<TResultTableView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->EmptyTextShown());
    EXPECT_EQ(list->EmptyText().toStdString(),
              "Geen gegevens voor deze keuze: niets voldoet aan de selectiecriteria.");

    // Another module in front takes the line; coming back brings the list's own line back.
    Open("werkvoorraad");
    EXPECT_EQ(summary->text(), QString());
    Open("leges");
    EXPECT_EQ(summary->text().toStdString(), "0 rijen \u00B7 Totaal Bedrag: \u20AC 0,00");
}

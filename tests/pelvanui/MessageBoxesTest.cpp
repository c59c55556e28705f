/*
 * These tests exercise the functions that show errors, warnings, information and questions. A
 * TScopedMessageHandler routes every such request to a callback for as long as it lives and then
 * puts the previous handler back. With no handler, a real Qt message box appears, and the last
 * test answers it from a timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "MessageBoxes.h"

TEST(MessageBoxes, InstalledHandlerSeesEveryBoxAndAnswers) {
    std::vector<TMessageRequest> seen;
    // The handler records each request and answers Yes to questions and Ok to everything else, so
    // AskQuestion returns true.
    TScopedMessageHandler scope([&seen](const TMessageRequest& r) {
        seen.push_back(r);
        return r.Kind == TMessageKind::Question ? TMessageAnswer::Yes : TMessageAnswer::Ok;
    });
    ShowError("fout");
    ShowWarning("let op", "Titel");
    ShowInformation("klaar");
    EXPECT_TRUE(AskQuestion("doorgaan?"));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Kind, TMessageKind::Error);
    EXPECT_EQ(seen[0].Text, "fout");
    EXPECT_EQ(seen[1].Title, "Titel");
    EXPECT_EQ(seen[2].Kind, TMessageKind::Information);
    // AskQuestion is the only call of the four that asks for the YesNo button set.
    EXPECT_EQ(seen[3].Buttons, TMessageButtons::YesNo);
}

TEST(MessageBoxes, ScopeRestoresThePreviousHandler) {
    int outer = 0;
    TScopedMessageHandler a([&outer](const TMessageRequest&) {
        ++outer;
        return TMessageAnswer::No;
    });
    {
        // The inner scope overrides the outer handler; when it ends, the outer one answers No
        // again. outer ends at 1, which shows the first question never reached it.
        TScopedMessageHandler b([](const TMessageRequest&) { return TMessageAnswer::Yes; });
        EXPECT_TRUE(AskQuestion("?"));
    }
    EXPECT_FALSE(AskQuestion("?"));
    EXPECT_EQ(outer, 1);
}

TEST(MessageBoxes, RealBoxShowsDutchButtonsAndReportsTheAnswer) {
    QStringList buttons;
    // A zero-delay timer fires once the event loop runs, which happens inside the modal loop
    // AskQuestion starts. All texts are read before any click, because a click answers and closes
    // the box.
    QTimer::singleShot(0, [&buttons] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                for (QAbstractButton* b : box->buttons()) {
                    buttons << b->text();
                }
                for (QAbstractButton* b : box->buttons()) {
                    if (b->text() == "Nee") {
                        b->click();
                    }
                }
            }
        }
    });
    EXPECT_FALSE(AskQuestion("Opslaan?"));
    EXPECT_TRUE(buttons.contains("Ja"));
    EXPECT_TRUE(buttons.contains("Nee"));
}

/*
 * Checks how TWindowPrompts turns its two questions into message boxes, with a
 * TScopedMessageHandler recording each request instead of showing a box. ConfirmRerun asks a
 * Yes/No warning and follows the answer; WrongVersion shows information and returns false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MessageBoxes.h"
#include "WindowPrompts.h"

namespace {

TEST(WindowPrompts, TheOwnVersionAsksAWarningQuestionWithYesAndNo) {
    std::vector<TMessageRequest> asked;
    TMessageAnswer answer = TMessageAnswer::Yes;
    // answer is captured by reference, so changing it between calls changes what the handler
    // returns.
    TScopedMessageHandler handler([&](const TMessageRequest& r) {
        asked.push_back(r);
        return answer;
    });
    TWindowPrompts prompts;
    EXPECT_TRUE(prompts.ConfirmRerun("vraag"));
    answer = TMessageAnswer::No;
    EXPECT_FALSE(prompts.ConfirmRerun("vraag"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Kind, TMessageKind::Warning);
    EXPECT_EQ(asked[0].Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(asked[0].Text, "vraag");
}

TEST(WindowPrompts, AnotherVersionIsToldAndRefused) {
    std::vector<TMessageRequest> told;
    TScopedMessageHandler handler([&](const TMessageRequest& r) {
        told.push_back(r);
        return TMessageAnswer::Ok;
    });
    TWindowPrompts prompts;
    EXPECT_FALSE(prompts.WrongVersion("verkeerde versie"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Kind, TMessageKind::Information);
    EXPECT_EQ(told[0].Text, "verkeerde versie");
}

}  // namespace

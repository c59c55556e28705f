// The numeric entry field on the offscreen platform: limits, precision, typing and leaving the field.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "FormatSettings.h"
#include "XONumEdit.h"

namespace {

// Counts warnings instead of sounding them, so tests can tell a dropped key or a refused step from
// an accepted one.
class CountingNumEdit : public TXONumEdit {
  public:
    using TXONumEdit::TXONumEdit;
    int Beeps = 0;

  protected:
    void WarningBeep() override { ++Beeps; }
};

// A window with the field and a second field to move the focus to.
class XONumEditTest : public ::testing::Test {
  protected:
    // The comma is set before the field is created, so its texts use it from the start. The window
    // is shown and made active so the focus changes in Type and Leave send real focus events.
    void SetUp() override {
        FormatSettings.DecimalSeparator = ',';
        auto* layout = new QVBoxLayout(&window);
        edit = new CountingNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus(Qt::OtherFocusReason);
    }
    // Restores the comma, which one test replaces with a point; the fixture-less key test below
    // also expects it.
    void TearDown() override { FormatSettings.DecimalSeparator = ','; }

    void Type(const QString& keys) {
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, keys);
    }
    void Leave() { other->setFocus(Qt::TabFocusReason); }

    QWidget window;
    CountingNumEdit* edit;
    QLineEdit* other;
};

TEST_F(XONumEditTest, Defaults) {
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(edit->Precision(), 2);
    EXPECT_EQ(edit->Increment(), 1);
    EXPECT_TRUE(edit->EditorEnabled());
    EXPECT_EQ(edit->Button()->width(), 15);
    EXPECT_EQ(edit->Button()->focusPolicy(), Qt::NoFocus);
}

// While typing, "0" is left as it is. Leaving the field limits it to the minimum and formats it
// with the default precision of 2: "1,00".
TEST_F(XONumEditTest, ZeroTypedIntoALimitedFieldShowsTheMinimumAfterLeaving) {
    edit->SetMinValue(1);
    edit->SetMaxValue(50000);
    edit->clear();
    Type("0");
    EXPECT_EQ(edit->text(), "0");
    Leave();
    EXPECT_EQ(edit->text(), "1,00");
    EXPECT_EQ(edit->Value(), 1);
}

TEST_F(XONumEditTest, AboveTheMaximumIsLimitedOnLeaving) {
    edit->SetMinValue(0);
    edit->SetMaxValue(99);
    edit->SetPrecision(0);
    edit->clear();
    Type("150");
    Leave();
    EXPECT_EQ(edit->text(), "99");
}

TEST_F(XONumEditTest, WithoutLimitsAnyValueStays) {
    edit->clear();
    Type("-123456,5");
    Leave();
    EXPECT_EQ(edit->text(), "-123456,5");
    EXPECT_DOUBLE_EQ(edit->Value(), -123456.5);
    edit->SetValue(1e9);
    EXPECT_EQ(edit->Value(), 1e9);
}

// With precision 0 the value itself is rounded (2.6 becomes 3), and the text carries a leading
// space. Raising the precision only reformats that 3.
TEST_F(XONumEditTest, PrecisionRoundsTheShownValue) {
    edit->SetPrecision(0);
    edit->SetValue(2.6);
    EXPECT_EQ(edit->text(), " 3");
    EXPECT_EQ(edit->Value(), 3);
    edit->SetPrecision(2);
    EXPECT_EQ(edit->text(), "3,00");
}

// Changing the precision reformats the out-of-range 50 without limiting it; only RecheckValue
// applies the maximum of 10.
TEST_F(XONumEditTest, PrecisionChangeDoesNotLimit) {
    edit->SetMinValue(1);
    edit->SetMaxValue(10);
    edit->setText("50");
    edit->SetPrecision(1);
    EXPECT_EQ(edit->text(), "50,0");
    edit->RecheckValue();
    EXPECT_EQ(edit->text(), "10,0");
}

// A point and a comma both enter the current separator. A second separator is dropped with one
// warning; with a point as separator, a typed comma becomes a point.
TEST_F(XONumEditTest, PointAndCommaBothEnterTheSeparatorOnce) {
    edit->clear();
    Type("1.5");
    EXPECT_EQ(edit->text(), "1,5");
    EXPECT_EQ(edit->Beeps, 0);
    Type(",");
    EXPECT_EQ(edit->text(), "1,5");
    EXPECT_EQ(edit->Beeps, 1);

    FormatSettings.DecimalSeparator = '.';
    edit->clear();
    Type("2,25");
    EXPECT_EQ(edit->text(), "2.25");
    EXPECT_DOUBLE_EQ(edit->Value(), 2.25);
}

// The selected text already held the separator, so replacing it with a new one is allowed.
TEST_F(XONumEditTest, SeparatorMayReplaceASelectionHoldingOne) {
    edit->setText("1,5");
    edit->selectAll();
    QTest::keyClicks(edit, ",");
    EXPECT_EQ(edit->text(), ",");
    EXPECT_EQ(edit->Beeps, 0);
}

TEST_F(XONumEditTest, InvalidKeysAreDroppedWithABeep) {
    edit->clear();
    // The letters and the space are dropped, one warning each (3 in all), while the signs are
    // accepted anywhere in the text.
    Type("1a2 b+-");
    EXPECT_EQ(edit->text(), "12+-");
    EXPECT_EQ(edit->Beeps, 3);
}

TEST_F(XONumEditTest, NonNumericTextReadsAsTheMinimumAndIsRewrittenOnLeaving) {
    edit->SetMinValue(5);
    edit->SetMaxValue(10);
    edit->clear();
    // "1-2" is no number, so Value returns the minimum of 5 even before leaving.
    Type("1-2");
    EXPECT_EQ(edit->Value(), 5);
    Leave();
    EXPECT_EQ(edit->text(), "5,00");
}

TEST_F(XONumEditTest, ArrowKeysAndButtonsStep) {
    edit->SetPrecision(0);
    edit->SetIncrement(5);
    edit->SetValue(10);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Value(), 15);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->Value(), 5);
    QTest::mouseClick(edit->UpButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Value(), 10);
    QTest::mouseClick(edit->DownButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Value(), 5);
}

TEST_F(XONumEditTest, StepsStayWithinTheLimits) {
    edit->SetMinValue(0);
    edit->SetMaxValue(99);
    edit->SetPrecision(0);
    edit->SetValue(99);
    edit->StepUp();
    EXPECT_EQ(edit->Value(), 99);
    edit->SetValue(0);
    edit->StepDown();
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(XONumEditTest, ReadOnlyFieldBeepsOnSteps) {
    edit->setReadOnly(true);
    edit->SetValue(3);
    edit->StepUp();
    EXPECT_EQ(edit->Value(), 3);
    EXPECT_EQ(edit->Beeps, 1);
}

// With the editor off, the typed digit, Backspace and Delete each warn and leave " 4", while the
// arrow key still steps. A paste is ignored as well.
TEST_F(XONumEditTest, WithoutTheEditorOnlySpinningChangesTheValue) {
    edit->SetEditorEnabled(false);
    edit->SetPrecision(0);
    edit->SetValue(4);
    edit->end(false);
    Type("7");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), " 4");
    EXPECT_EQ(edit->Beeps, 3);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Value(), 5);

    QApplication::clipboard()->setText("123");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Value(), 5);
}

// Focus by Tab selects the whole text, while focus by mouse does not; with auto-select off, Tab
// does not select either.
TEST_F(XONumEditTest, EnteringByKeyboardSelectsAllButNotByMouse) {
    edit->SetValue(12);
    other->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->selectedText(), edit->text());
    other->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edit->selectedText().isEmpty());
    edit->SetAutoSelect(false);
    other->setFocus(Qt::OtherFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

TEST(XONumEditKeys, ValidKeys) {
    TXONumEdit edit;
    // This test has no fixture, so the comma is valid here because the global separator is the
    // default ','. Backspace and Tab count as valid keys.
    for (QChar c : QStringLiteral("+-0123456789,\b\t")) {
        EXPECT_TRUE(edit.IsValidKey(c)) << int(c.unicode());
    }
    for (QChar c : QStringLiteral("a .e\r")) {
        EXPECT_FALSE(edit.IsValidKey(c)) << int(c.unicode());
    }
    // With the editor off, the digit and Backspace become invalid, while control character 3 stays
    // valid.
    edit.SetEditorEnabled(false);
    EXPECT_TRUE(edit.IsValidKey(QChar(3)));
    EXPECT_FALSE(edit.IsValidKey(QChar(8)));
    EXPECT_FALSE(edit.IsValidKey(QLatin1Char('5')));
}

}  // namespace

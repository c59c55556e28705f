/*
 * Implements the numeric line edit: a QLineEdit whose text is the value, with a child widget on
 * its right edge holding auto-repeating up and down tool buttons. Reading and writing go through
 * Value, ClampValue and FormatValue, so stepping, focus loss and SetValue all produce the same
 * formatted, limited text. keyPressEvent filters each typed character, mapping "." and "," to the
 * regional separator, before handing it to the line edit. focusOutEvent repairs text that is not a
 * number or lies outside the limits. The button follows the widget's size through resizeEvent.
 */
#include "XONumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "FormatSettings.h"
#include "xolib.h"

namespace {

constexpr int kButtonWidth = 15;
constexpr int kButtonHeight = 17;

// Read from FormatSettings on every call, so a changed setting takes effect at the next key press
// or format.
QChar DecimalSeparator() {
    return QChar::fromLatin1(FormatSettings.DecimalSeparator);
}

}  // namespace

// Neither the button widget nor its arrows take focus, so clicking them leaves the caret in the
// text. With both limits at their default of 0, no limits apply until the caller sets them.
TXONumEdit::TXONumEdit(QWidget* parent) : QLineEdit(parent) {
    FButton = new QWidget(this);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->resize(kButtonWidth, kButtonHeight);
    auto* layout = new QVBoxLayout(FButton);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FUpButton = new QToolButton(FButton);
    FDownButton = new QToolButton(FButton);
    for (QToolButton* button : {FUpButton, FDownButton}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    FUpButton->setArrowType(Qt::UpArrow);
    FDownButton->setArrowType(Qt::DownArrow);
    connect(FUpButton, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(FDownButton, &QToolButton::clicked, this, [this] { StepDown(); });
    // The right text margin of kButtonWidth + 2 keeps the typed text from running under the spin
    // button.
    setTextMargins(0, 0, kButtonWidth + 2, 0);
    setText(QStringLiteral("0"));
    // The button is placed here as well, because no resize event may come before the widget is
    // first shown.
    PlaceButton();
}

// When off, IsValidKey lets through only control characters other than backspace, and Delete,
// paste and cut beep.
void TXONumEdit::SetEditorEnabled(bool value) {
    FEditorEnabled = value;
    // Without the editor the clipboard and drops cannot change the text either.
    setContextMenuPolicy(value ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    setAcceptDrops(value);
}

void TXONumEdit::SetPrecision(int value) {
    const double current = Value();
    FPrecision = value;
    setText(FormatValue(current));
}

// The text is parsed freshly on every call; nothing caches the value between edits.
double TXONumEdit::Value() const {
    double value = 0;
    if (TryStrToFloat(text().toStdString(), value)) {
        return value;
    }
    return FMinValue;
}

void TXONumEdit::SetValue(double value) {
    setText(FormatValue(ClampValue(value)));
}

// Rewrites the text in its formatted and limited form; for example, with limits 0 to 10, a text
// "abc" becomes MinValue, "0.00" at the default precision.
void TXONumEdit::RecheckValue() {
    SetValue(ClampValue(Value()));
}

// Example: with limits 0 to 10 and an increment of 1, the value 9.5 steps up to 10.5, which
// SetValue clamps to 10.
void TXONumEdit::StepUp() {
    if (isReadOnly()) {
        WarningBeep();
    } else {
        SetValue(Value() + FIncrement);
    }
}

void TXONumEdit::StepDown() {
    if (isReadOnly()) {
        WarningBeep();
    } else {
        SetValue(Value() - FIncrement);
    }
}

// Equal limits, the default 0 and 0 included, mean the field is unlimited.
double TXONumEdit::ClampValue(double value) const {
    if (FMinValue == FMaxValue) {
        return value;
    }
    if (value < FMinValue) {
        return FMinValue;
    }
    if (value > FMaxValue) {
        return FMaxValue;
    }
    return value;
}

// With the editor off, only control codes below 32 other than backspace (8) pass. With it on,
// every control code except carriage return (13) passes, and printable characters pass only as
// "+", "-", a digit or the current separator.
bool TXONumEdit::IsValidKey(QChar key) const {
    const ushort code = key.unicode();
    if (!FEditorEnabled) {
        return code < 32 && code != 8;
    }
    if (code < 32) {
        return code != 13;
    }
    return key == QLatin1Char('+') || key == QLatin1Char('-') || (code >= '0' && code <= '9') ||
           key == DecimalSeparator();
}

// Example: 5 at precision 0 formats as "5" and is padded to " 5"; 12.5 at precision 2 gives
// "12.50", which the padding leaves unchanged.
QString TXONumEdit::FormatValue(double value) const {
    // "%*.*f" with a minimum width of 2.
    return QString::fromStdString(FloatToStrF(value, FPrecision)).rightJustified(2, QLatin1Char(' '));
}

// The arrow keys step the value and then, because they carry no text, still reach the line edit
// through the navigation branch below.
void TXONumEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        StepUp();
    } else if (event->key() == Qt::Key_Down) {
        StepDown();
    }
    // Paste and cut are refused when the field is read-only as well as when the editor is off, so
    // clipboard text never bypasses the character filter.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        if (!FEditorEnabled || isReadOnly()) {
            WarningBeep();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (!FEditorEnabled) {
            WarningBeep();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Navigation keys, Enter (for the dialog's default button) and composed input go their usual way.
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Example: with "," as the separator, a typed "." is turned into ","; a typed "," is left as
    // it is.
    QChar key = typed.at(0);
    const QChar separator = DecimalSeparator();
    if ((key == QLatin1Char('.') || key == QLatin1Char(',')) && key != separator) {
        key = separator;
    }
    // The duplicate check is made only when the editor is on; with the editor off, IsValidKey
    // refuses the separator anyway. Example: in "1,50" with nothing selected, a further "," beeps,
    // but with all of "1,50" selected it is accepted and replaces the text.
    if (key == separator && FEditorEnabled) {
        // A second separator is refused, unless the one there is about to be typed over.
        if (text().contains(separator) && !selectedText().contains(separator)) {
            WarningBeep();
            return;
        }
    }
    if (!IsValidKey(key)) {
        WarningBeep();
        return;
    }
    // A remapped character needs a new key event that carries the separator as its text, because
    // the line edit inserts the event's text and not its key code.
    if (key != typed.at(0)) {
        QKeyEvent converted(event->type(), event->key(), event->modifiers(), QString(key));
        QLineEdit::keyPressEvent(&converted);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TXONumEdit::focusInEvent(QFocusEvent* event) {
    // The selection state is read before the base class runs, because the base class may select
    // all the text itself on Tab.
    const bool hadSelection = hasSelectedText();
    QLineEdit::focusInEvent(event);
    // A mouse click keeps the caret where it was clicked even when AutoSelect is on.
    if (FAutoSelect && event->reason() != Qt::MouseFocusReason) {
        selectAll();
    } else if (!FAutoSelect && !hadSelection) {
        // The line edit selects everything on Tab by itself; without AutoSelect the caret just goes in.
        deselect();
    }
}

void TXONumEdit::focusOutEvent(QFocusEvent* event) {
    // A value outside the limits, or a text that is no number at all, is written back in its proper form.
    double typed = 0;
    const bool isNumber = TryStrToFloat(text().toStdString(), typed);
    // Example: with limits 0 to 100, "150" clamps to 100, which differs, so the text becomes
    // "100.00"; "abc" is not a number, so it becomes MinValue. An in-range number keeps its text
    // exactly as typed.
    if (!isNumber || ClampValue(typed) != typed) {
        SetValue(Value());
    }
    QLineEdit::focusOutEvent(event);
}

void TXONumEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

void TXONumEdit::WarningBeep() {
    QApplication::beep();
}

void TXONumEdit::PlaceButton() {
    // Example: in a field 100 by 22, the button sits at x 84, y 1, 15 wide and 20 high; a height
    // below 1 is raised to 1.
    FButton->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, std::max(1, height() - 2));
}

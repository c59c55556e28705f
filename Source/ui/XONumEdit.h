#pragma once

#include <QLineEdit>

class QToolButton;
class QWidget;

// A one-line field for a number with a spin button, limits and a fixed number of decimals. The text is the
// value: it is read with the regional decimal separator and written with Precision decimals. Only "+", "-",
// digits and the decimal separator can be typed; "." and "," both stand for the separator.
class TXONumEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TXONumEdit(QWidget* parent = nullptr);

    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    // When equal to MinValue, no limits apply.
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    // Off: the value changes only through the spin button and the arrow keys.
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value);
    int Precision() const { return FPrecision; }
    // Reformats the current value with the new number of decimals, without limiting it.
    void SetPrecision(int value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }

    // The text read as a number; text that does not read as a number gives MinValue.
    double Value() const;
    // Writes the value, limited, with Precision decimals.
    void SetValue(double value);
    void RecheckValue();
    void StepUp();
    void StepDown();
    // The value held within the limits (unchanged when there are none).
    double ClampValue(double value) const;

    // The spin button: a small widget with an up and a down arrow at the right edge of the field.
    QWidget* Button() const { return FButton; }
    QToolButton* UpButton() const { return FUpButton; }
    QToolButton* DownButton() const { return FDownButton; }

    // Whether a typed character would be accepted as it stands.
    bool IsValidKey(QChar key) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The warning sound for a refused key or step; tests count it.
    virtual void WarningBeep();

  private:
    QString FormatValue(double value) const;
    void PlaceButton();

    double FMinValue = 0;
    double FMaxValue = 0;
    int FIncrement = 1;
    bool FEditorEnabled = true;
    int FPrecision = 2;
    bool FAutoSelect = true;
    QWidget* FButton;
    QToolButton* FUpButton;
    QToolButton* FDownButton;
};

#pragma once

#include <QString>

class QLabel;
class QWidget;

// The line at the right of the main window's status bar that tells what the frame in front shows (the rows
// of its list and the totals of its amounts). A frame sets it when it shows a result and when it comes to
// the front, and takes it back when it goes behind another, so the line always belongs to the frame in
// front. Outside a main window nothing is shown.
void ShowWindowSummary(QWidget* frame, const QString& text);
// Empties the line when it belongs to this frame.
void ForgetWindowSummary(QWidget* frame);
// The line of the window the widget stands in; nullptr outside a main window or before any summary.
QLabel* WindowSummaryLabel(QWidget* widget);

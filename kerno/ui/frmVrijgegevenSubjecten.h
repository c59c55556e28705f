#pragma once

class QWidget;

// Shows the released-subjects window modelessly.
void ShowVrijgegevenSubjecten(QWidget* parent);

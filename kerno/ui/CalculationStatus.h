#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QProgressBar;
class QPushButton;

// The strip a frame shows while its calculation runs: "Bezig… 0:05" (the time since the start), the progress
// where the computation reports it ("12 van 568" with a bar) and the "Stoppen" button. Hidden otherwise.
class TCalculationStatus : public QWidget {
    Q_OBJECT
  public:
    // Reads the progress (done, total; total 0 when not known) from the running computation.
    using TProgressSource = std::function<std::pair<int, int>()>;

    explicit TCalculationStatus(QWidget* parent);

    // Shows the strip with the clock at 0:00.
    void Begin(TProgressSource progress);
    // Hides the strip.
    void End();
    bool Running() const { return FClock.isValid(); }
    // The text beside the clock as it reads now ("Bezig… 0:05").
    QString Text() const;

    QLabel* lblBezig;
    QProgressBar* Progress;
    QPushButton* cmdStoppen;

  private:
    void Tick();

    QElapsedTimer FClock;
    QTimer FTicker;
    TProgressSource FProgress;
};

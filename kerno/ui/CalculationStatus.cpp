/*
 * Builds a hidden strip with a label, a progress bar and a stop button. Begin stores the progress
 * source, starts the clock and a 250 ms ticker, and shows the strip; every tick polls the source
 * and redraws. End stops the ticker, invalidates the clock so that Running turns false, and drops
 * the source.
 */
#include "CalculationStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// The clock and the progress are read this often (milliseconds).
constexpr int kTickMs = 250;

}  // namespace

TCalculationStatus::TCalculationStatus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CalculationStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lblBezig = new QLabel(this);
    lblBezig->setObjectName(QStringLiteral("lblBezig"));
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("prgBerekening"));
    Progress->setFormat(QStringLiteral("%v van %m"));
    Progress->setMaximumWidth(240);
    cmdStoppen = new QPushButton(QStringLiteral("Stoppen"), this);
    cmdStoppen->setObjectName(QStringLiteral("cmdStoppen"));
    cmdStoppen->setAutoDefault(false);
    layout->addWidget(lblBezig);
    layout->addWidget(Progress);
    layout->addWidget(cmdStoppen);
    layout->addStretch(1);
    FTicker.setInterval(kTickMs);
    connect(&FTicker, &QTimer::timeout, this, [this] { Tick(); });
    setVisible(false);
}

void TCalculationStatus::Begin(TProgressSource progress) {
    FProgress = std::move(progress);
    FClock.start();
    FTicker.start();
    // Drawn at once so the strip does not show old text until the first timeout.
    Tick();
    setVisible(true);
}

void TCalculationStatus::End() {
    FTicker.stop();
    // An invalid clock makes Text read 0:00 and Running return false.
    FClock.invalidate();
    FProgress = nullptr;
    setVisible(false);
}

QString TCalculationStatus::Text() const {
    // Whole seconds, rounded down: 125000 ms gives 125 s, shown as "2:05".
    const qint64 seconds = FClock.isValid() ? FClock.elapsed() / 1000 : 0;
    return QStringLiteral("Bezig… %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TCalculationStatus::Tick() {
    // Without a source the pair is 0, 0: only the clock is shown.
    const auto [done, total] = FProgress ? FProgress() : std::pair<int, int>{0, 0};
    // A count without a known end stands beside the clock.
    lblBezig->setText(total == 0 && done > 0 ? Text() + QStringLiteral(", %1 verwerkt").arg(done) : Text());
    // The bar is hidden when the total is unknown.
    Progress->setVisible(total > 0);
    if (total > 0) {
        Progress->setMaximum(total);
        // done is capped at total: 600 reported against 568 shows 568.
        Progress->setValue(std::min(done, total));
    }
}

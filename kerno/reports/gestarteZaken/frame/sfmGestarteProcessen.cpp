#include "sfmGestarteProcessen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include "SubjectSettings.h"
#include "sfmZoekScherm.h"

namespace {

// A strip that scrolls its widget sideways only: as high as the widget wants plus the scroll bar.
class TSidewaysStrip : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        QSize size = QScrollArea::sizeHint();
        if (widget() != nullptr) {
            size.setHeight(widget()->sizeHint().height() + horizontalScrollBar()->sizeHint().height() +
                           2 * frameWidth());
        }
        return size;
    }
    QSize minimumSizeHint() const override {
        return {QScrollArea::minimumSizeHint().width(), sizeHint().height()};
    }
};

}  // namespace

TsfmGestarteProcessen::TsfmGestarteProcessen(QWidget* AOwner)
    : TsfmProcesStappen(AOwner, TStapModule::GestarteProcessen) {
    sfmZoekScherm1 = new TsfmZoekScherm(this);
    sfmZoekScherm1->setObjectName(QStringLiteral("sfmZoekScherm1"));
    // The search screen is wider than a small screen leaves beside the criteria (1366 pixels, or larger
    // fonts). It scrolls sideways within its own strip, always shown whole in height, so the frame fits the
    // window and the chart below keeps its room.
    auto* strip = new TSidewaysStrip(this);
    strip->setObjectName(QStringLiteral("scrZoekScherm"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidget(sfmZoekScherm1);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FStrip = strip;
    TopRow()->addWidget(strip, 1);
}

void TsfmGestarteProcessen::Initialize() {
    TsfmProcesStappen::Initialize();
    sfmZoekScherm1->ShowForSubjectIds();
    // The search screen shows fewer parts now; the strip takes their height.
    FStrip->updateGeometry();
}

void TsfmGestarteProcessen::Finalize() {
    sfmZoekScherm1->Finalize();
    TsfmProcesStappen::Finalize();
}

TSettingValues TsfmGestarteProcessen::CurrentSettings() const {
    TSettingValues values = TsfmProcesStappen::CurrentSettings();
    for (auto& [name, value] : SubjectCriteriaToSettings(sfmZoekScherm1->Criteria())) {
        values[name] = value;
    }
    return values;
}

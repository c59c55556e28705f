// A frame's calculation runs on a worker thread with a database attachment of its own: the window keeps
// processing events, "Stoppen" and Esc end it with the earlier result kept, a new start replaces a running
// one, and closing the window stops and waits for every calculation before the attachments close.

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "CalculationStatus.h"
#include "KernoFixture.h"
#include "PelvanDatabase.h"
#include "ReportSettings.h"
#include "frmMain.h"
#include "sfmListFrame.h"

namespace {

// Far longer than any calculation of these tests may take: a guard against hanging, not a time limit.
constexpr int kHangGuardMs = 30000;

bool WaitUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, kHangGuardMs);
}

// The users' attachments to the database besides the asking one (the engine's own are left out).
const char* const kOtherAttachments =
    "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> "
    "CURRENT_CONNECTION";

std::vector<TSettingSpec> SlowSettings() {
    return {Setting("txtNaam", TSettingKind::Text, "", "wat er berekend wordt")};
}

// "lang": one statement that runs for hours (a cross join of the column list with itself four times);
// "lus": small statements without end; "een": one row; anything else: three rows.
const TReportModuleSpec& SlowModule() {
    static const TReportModuleSpec module{
        "traag",
        "Traag",
        0,
        [](TReportContext&) { return SlowSettings(); },
        [](TReportContext& context, const TSettingValues& given) {
            const std::string what = SettingText(CheckSettings(SlowSettings(), given), "txtNaam");
            if (what == "lang") {
                context.ReportProgress(1, 2);
                context.Database.CountRecord(
                    "SELECT COUNT(*) FROM RDB$RELATION_FIELDS a, RDB$RELATION_FIELDS b, RDB$RELATION_FIELDS "
                    "c, "
                    "RDB$RELATION_FIELDS d");
            }
            for (int done = 1; what == "lus"; ++done) {
                context.Database.GetInteger("SELECT 1 FROM RDB$DATABASE", 0);
                context.ReportProgress(done, 0);
            }
            TReportResult result;
            result.Title = what;
            TResultTable table;
            table.AddColumn("Nummer", TColumnKind::Text, TSortKind::LocaleText);
            const int rows = what == "een" ? 1 : 3;
            for (int r = 0; r < rows; ++r) {
                table.AddRow({TResultCell::OfText(std::to_string(r))});
            }
            result.Tables.push_back(table);
            return result;
        },
        nullptr,
    };
    return module;
}

class TSlowFrame : public TsfmListFrame {
  public:
    explicit TSlowFrame(QWidget* owner) : TsfmListFrame(owner, SlowModule()) {
        txtNaam = new QLineEdit(CriteriaBox());
        CriteriaLayout()->addWidget(txtNaam, 0, 0);
    }
    TSettingValues CurrentSettings() const override { return {{"txtNaam", txtNaam->text().toStdString()}}; }
    QLineEdit* txtNaam;
};

class CalculationTest : public KernoFixture {
  protected:
    void SetUp() override {
        KernoFixture::SetUp();
        TsfmMamaFrame::SetWaitForCalculations(false);
    }

    // Starts with the given setting.
    static void Start(TSlowFrame& frame, const char* what) {
        frame.txtNaam->setText(QString::fromLatin1(what));
        frame.cmdCalc->click();
    }
};

}  // namespace

TEST_F(CalculationTest, TheWindowGoesOnWhileItRunsAndStoppenKeepsTheEarlierResult) {
    StartProgram();
    QWidget owner;
    auto* frame = new TSlowFrame(&owner);
    owner.show();
    TCalculationStatus* status = frame->CalculationStatus();
    Start(*frame, "kort");
    ASSERT_TRUE(WaitUntil([&] { return !frame->Calculating(); }));
    ASSERT_EQ(frame->RowCount(), 3);
    EXPECT_FALSE(status->isVisible());

    // A statement that runs for hours, and a computation of many short statements.
    for (const char* slow : {"lang", "lus"}) {
        SCOPED_TRACE(slow);
        Start(*frame, slow);
        EXPECT_TRUE(frame->Calculating());
        EXPECT_TRUE(status->isVisible());
        // The window's thread handles its events meanwhile, the clock runs and the progress shows.
        bool fired = false;
        QTimer::singleShot(0, &owner, [&fired] { fired = true; });
        ASSERT_TRUE(WaitUntil([&] {
            return fired && (status->Progress->isVisible() || status->lblBezig->text().contains("verwerkt"));
        }));
        EXPECT_TRUE(frame->Calculating());
        EXPECT_TRUE(status->lblBezig->text().startsWith(QStringLiteral("Bezig… 0:")));
        // The window's own attachment is free for the window.
        EXPECT_EQ(PelvanDatabase().GetInteger("SELECT 1 FROM RDB$DATABASE", 0), 1);

        status->cmdStoppen->click();
        ASSERT_TRUE(WaitUntil([&] { return !frame->Calculating(); }));
        EXPECT_FALSE(status->isVisible());
        EXPECT_EQ(frame->Result().Title, "kort");
        EXPECT_EQ(frame->RowCount(), 3);
    }
    EXPECT_TRUE(Errors().empty());

    // The worker's attachment stays for the next calculation.
    Start(*frame, "een");
    ASSERT_TRUE(WaitUntil([&] { return !frame->Calculating(); }));
    EXPECT_EQ(frame->RowCount(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CalculationTest, ASecondStartStopsTheFirstAndEscStops) {
    StartProgram();
    QWidget owner;
    auto* frame = new TSlowFrame(&owner);
    owner.show();
    Start(*frame, "lang");
    EXPECT_TRUE(frame->Calculating());
    Start(*frame, "een");
    ASSERT_TRUE(WaitUntil([&] { return !frame->Calculating(); }));
    EXPECT_EQ(frame->Result().Title, "een");
    EXPECT_EQ(frame->RowCount(), 1);

    Start(*frame, "lang");
    QTest::keyClick(frame->txtNaam, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !frame->Calculating(); }));
    EXPECT_EQ(frame->Result().Title, "een");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CalculationTest, ClosingTheWindowStopsTheCalculationAndClosesItsAttachment) {
    StartProgram();
    // The frame on a page of the main window, as an opened module's.
    auto* page = new QWidget(Main().pgcMain);
    auto* frame = new TSlowFrame(page);
    page->setProperty("Frame", QVariant::fromValue<QObject*>(frame));
    Main().pgcMain->addWidget(page);
    Start(*frame, "lang");
    ASSERT_TRUE(WaitUntil([&] {
        db->Disconnect();
        return db->QueryInt(kOtherAttachments) == 2;
    })) << "the window's attachment and the worker's";

    Main().close();
    EXPECT_FALSE(frame->Calculating());
    EXPECT_FALSE(PelvanDatabase().Connected());
    db->Disconnect();  // the monitoring tables show what stood when the fixture's transaction began
    EXPECT_EQ(db->QueryInt(kOtherAttachments), 0);
    EXPECT_TRUE(Errors().empty());
}

/*
 * Drives the main window through KernoFixture. The tests cover start-up building the module tree
 * and menu, the Bijzonderheid switch file, opening modules into tabs, print and export following
 * the frame in front, and closing. They also cover the error paths for connection, settings,
 * computation, export and module start, plus the log hooks, the About box and the panel width.
 * Many tests swap a module's frame class for TRecordingFrame, so that journal shows which frame
 * operations the window called and in what order. The module index is the shared key across menu
 * items, tree nodes, FindFrame and the sfmN/tabN names.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "KernoFixture.h"
#include "KernoSettings.h"
#include "PelvanDatabase.h"
#include "ReportModules.h"
#include "XOException.h"
#include "XlsxSheet.h"
#include "frmMain.h"
#include "modExcel.h"
#include "modFrames.h"
#include "sfmBakken.h"
#include "uLog.h"

namespace fs = std::filesystem;

using MainWindowTest = KernoFixture;

// The 5 groups hold 12+3+4+1+1 = 21 modules, matching the 21 menu actions. Each action's name and
// Tag carry its index.
TEST_F(MainWindowTest, TreeAndMenuAfterStartUp) {
    StartProgram();
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(PelvanDatabase().Connected());
    EXPECT_EQ(Main().windowTitle(), "Pelvan Management  Informatie Systeem");
    QTreeWidget* tree = Main().TreeView;
    const QStringList groups{"Algemeen", "Stappen", "Doorlooptijden", "Export", "Leges"};
    const int children[] = {12, 3, 4, 1, 1};
    ASSERT_EQ(tree->topLevelItemCount(), 5);
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(tree->topLevelItem(g)->text(0), groups[g]);
        EXPECT_EQ(tree->topLevelItem(g)->childCount(), children[g]);
        EXPECT_TRUE(tree->topLevelItem(g)->isExpanded());
    }
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "Werkvoorraad");
    QList<QAction*> items = Main().mnuModule->actions();
    ASSERT_EQ(items.size(), 21);
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(items[i]->objectName(), QStringLiteral("mnu%1").arg(i));
        EXPECT_EQ(items[i]->property("Tag").toInt(), i);
    }
    EXPECT_EQ(items[0]->text(), "Algemeen, verleende vergunningen");
    EXPECT_EQ(items[18]->text(), "Doorlooptijden, wet dwangsom");
    EXPECT_EQ(items[19]->text(), "Export, export ms excel");
    EXPECT_EQ(modFrames().Count(), 21);
    EXPECT_EQ(modFrames().TagList()[1], "werkvoorraad");
    // Nothing is open yet, so print and export are off and there are no pages.
    EXPECT_FALSE(Main().mnuAfdrukken->isEnabled());
    EXPECT_FALSE(Main().mnuExportExcel->isEnabled());
    EXPECT_FALSE(Main().btnAfdrukken->isEnabled());
    EXPECT_FALSE(Main().mnuIncBijzonderheid->isChecked());
    EXPECT_EQ(Main().pgcMain->count(), 0);
}

TEST_F(MainWindowTest, SwitchFileSetsInclusiefBijzonderheid) {
    struct Case {
        const char* file;
        bool on;
    };
    // The key matches in any case, but the value must be exactly "ja": "JA" leaves the switch off,
    // and so does a missing file.
    const Case cases[] = {{"incBijzonderheid=ja\n", true},
                          {"INCBIJZONDERHEID=ja\n", true},
                          {"incBijzonderheid=JA\n", false},
                          {"incBijzonderheid=nee\n", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        fs::remove(dir_ / "bin" / "Kerno_int.ini");
        if (c.file != nullptr) {
            WriteSwitchFile(c.file);
        }
        // The switch is read at start, so each case starts and closes its own program.
        StartProgram();
        EXPECT_EQ(Main().mnuIncBijzonderheid->isChecked(), c.on);
        EXPECT_EQ(modFrames().IncBijzonderheid(), c.on);
        EXPECT_EQ(modFrames().Count(), 21);
        CloseProgram();
    }
}

// A switch file that is a link to an endless device is refused at start, naming the file, instead of being
// read until memory runs out.
TEST_F(MainWindowTest, ASwitchFileThatIsADeviceIsRefusedByName) {
    // Even with the device link, exactly one error is raised and the window still comes up.
    fs::create_symlink("/dev/zero", dir_ / "bin" / "Kerno_int.ini");
    StartProgram();
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Het instellingenbestand "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Kerno_int.ini is geen gewoon bestand maar een apparaat en wordt niet gelezen."),
              std::string::npos)
        << errors[0];
}

// Each trigger flips the menu check and the modFrames switch together.
TEST_F(MainWindowTest, IncBijzonderheidMenuTogglesTheSwitch) {
    StartProgram();
    Main().mnuIncBijzonderheid->trigger();
    EXPECT_TRUE(Main().mnuIncBijzonderheid->isChecked());
    EXPECT_TRUE(modFrames().IncBijzonderheid());
    Main().mnuIncBijzonderheid->trigger();
    EXPECT_FALSE(modFrames().IncBijzonderheid());
}

TEST_F(MainWindowTest, OpeningAModuleTwiceGivesOnePageAndOneFrame) {
    StartProgram();
    // Replacing the class after start still takes effect, because a frame is built only on its
    // first opening.
    modFrames().ReplaceFrameClass("gestarteZaken", [this](QWidget* owner) -> TsfmMamaFrame* {
        return new TRecordingFrame(owner, "gestart", journal, true, true);
    });
    // Selecting in the tree and triggering the menu reach the same module. Later openings only
    // bring the page forward, so Initialize runs once, and the tree selection follows the open
    // module.
    Main().TreeView->setCurrentItem(ModuleNode(2));  // through the tree
    ModuleItem(2)->trigger();                        // then through the menu
    ModuleItem(2)->trigger();
    EXPECT_EQ(Main().pgcMain->count(), 1);
    EXPECT_EQ(Main().findChildren<TsfmMamaFrame*>().size(), 1);
    EXPECT_EQ(journal, std::vector<std::string>{"Initialize gestart"});
    TsfmMamaFrame* frame = Main().FindFrame(2);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName(), "sfm2");
    EXPECT_EQ(Main().pgcMain->currentWidget()->objectName(), "tab2");
    EXPECT_EQ(Main().CurrentFrame(), frame);
    EXPECT_EQ(Main().TreeView->currentItem(), ModuleNode(2));
    EXPECT_TRUE(Main().TreeView->isEnabled());
}

TEST_F(MainWindowTest, PrintAndExportFollowTheFrameInFront) {
    StartProgram();
    modFrames().ReplaceFrameClass("rappels", [this](QWidget* owner) -> TsfmMamaFrame* {
        return new TRecordingFrame(owner, "rappels", journal, true, false);
    });
    modFrames().ReplaceFrameClass("leges", [this](QWidget* owner) -> TsfmMamaFrame* {
        return new TRecordingFrame(owner, "leges", journal, false, true);
    });
    // Module 12 can print but not export, and module 20 the reverse. Menu items and buttons follow
    // the frame in front, and each trigger reaches only that frame.
    ModuleItem(12)->trigger();
    EXPECT_TRUE(Main().mnuAfdrukken->isEnabled());
    EXPECT_TRUE(Main().btnAfdrukken->isEnabled());
    EXPECT_FALSE(Main().mnuExportExcel->isEnabled());
    EXPECT_FALSE(Main().btnExportExcel->isEnabled());
    ModuleItem(20)->trigger();
    EXPECT_FALSE(Main().mnuAfdrukken->isEnabled());
    EXPECT_FALSE(Main().btnAfdrukken->isEnabled());
    EXPECT_TRUE(Main().mnuExportExcel->isEnabled());
    Main().mnuExportExcel->trigger();
    ModuleItem(12)->trigger();
    EXPECT_TRUE(Main().mnuAfdrukken->isEnabled());
    Main().mnuAfdrukken->trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize rappels", "Initialize leges",
                                                 "ExportExcel leges", "Afdrukken rappels"}));
}

TEST_F(MainWindowTest, CloseFinalizesFramesInOpeningOrderAndDisconnects) {
    StartProgram();
    for (const char* tag : {"voornemens", "subjecten", "vergunning"}) {
        modFrames().ReplaceFrameClass(tag, [this, tag](QWidget* owner) -> TsfmMamaFrame* {
            return new TRecordingFrame(owner, tag, journal, false, false);
        });
    }
    // Finalize follows the order of first opening, 17, 9, 13. Bringing 9 forward again does not
    // move it.
    ModuleItem(17)->trigger();  // vergunning
    ModuleItem(9)->trigger();   // subjecten
    ModuleItem(13)->trigger();  // voornemens
    ModuleItem(9)->trigger();   // brought forward only
    // Clearing the journal leaves only the calls made while closing.
    journal.clear();
    Main().close();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Finalize vergunning", "Finalize subjecten", "Finalize voornemens"}));
    EXPECT_FALSE(PelvanDatabase().Connected());
}

// Every module of the registry is built: it has its computation and opens its own frame (no "nog niet
// beschikbaar" page), without an error, on an empty database.
TEST_F(MainWindowTest, EveryModuleOpensItsOwnFrame) {
    StartProgram();
    const auto& modules = ReportModules();
    ASSERT_EQ(modules.size(), 21u);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(modules[i].Tag);
        ASSERT_NE(modules[i].Spec, nullptr);
        // A set Compute marks the module as built. The absence of lblNietBeschikbaar marks a real
        // frame.
        EXPECT_TRUE(static_cast<bool>(modules[i].Spec->Compute));
        ModuleItem(static_cast<int>(i))->trigger();
        TsfmMamaFrame* frame = Main().FindFrame(static_cast<int>(i));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->findChild<QLabel*>("lblNietBeschikbaar"), nullptr);
        EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
        // Clearing the messages after each module makes any error belong to the module that raised
        // it.
        messages.clear();
    }
}

TEST_F(MainWindowTest, StartUpWithoutDoLogWritesNoLogLines) {
    for (bool doLog : {false, true}) {
        SCOPED_TRACE(doLog ? "DoLog" : "no DoLog");
        fs::path logFolder = dir_ / (doLog ? "log-on" : "log-off");
        // Each pass writes to its own folder. Clearing the log types leaves the DoLog argument as
        // the only thing that turns logging on.
        fs::create_directories(logFolder);
        AppLog().SetPath(logFolder.string());
        AppLog().SetLogName("kerno.log");
        AppLog().SetLogToFile(true);
        AppLog().SetLogTypes({});
        StartProgram(doLog ? QStringList{"kerno", "DoLog"} : QStringList{"kerno"});
        EXPECT_EQ(Main().DoLog(), doLog);
        ModuleItem(1)->trigger();
        CloseProgram();
        // Flush before measuring, so buffered lines count. The size is summed over all files below
        // the folder.
        AppLog().Flush();
        std::uintmax_t size = 0;
        for (const auto& entry : fs::recursive_directory_iterator(logFolder)) {
            if (entry.is_regular_file()) {
                size += entry.file_size();
            }
        }
        if (doLog) {
            EXPECT_GT(size, 0u);
        } else {
            EXPECT_EQ(size, 0u);
        }
    }
    // Log types are process-wide, so they are reset on the way out.
    AppLog().SetLogTypes({});
}

TEST_F(MainWindowTest, ConnectionFailureShowsTheErrorAndLeavesTheWindowEmpty) {
    const std::string missing = (dir_ / "missing.fdb").string();
    WriteNeloIni("filename=" + missing + "\nusername=SYSDBA\n");
    StartProgram();
    // rfind(..., 0) == 0 tests for a prefix: the Dutch sentence comes first and the engine's text
    // follows. The "I/O error" search starts past the first 20 characters.
    ASSERT_EQ(Errors().size(), 1u);
    // What failed in Dutch, the engine's text naming the file on the lines below.
    EXPECT_EQ(
        Errors()[0].rfind("De verbinding met de database " + missing + " kon niet worden gemaakt.\n", 0), 0u)
        << Errors()[0];
    EXPECT_NE(Errors()[0].find("I/O error", 20), std::string::npos) << Errors()[0];
    EXPECT_FALSE(PelvanDatabase().Connected());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Main().TreeView->topLevelItemCount(), 0);
    EXPECT_TRUE(Main().mnuModule->actions().isEmpty());
    // The window stays shown but empty. Triggering print with no frame raises no second error.
    Main().mnuAfdrukken->trigger();  // nothing to print: nothing happens
    EXPECT_EQ(Errors().size(), 1u);
}

// A missing nelo.ini gives one error naming its full path and, as with a failed connection, no
// tree.
TEST_F(MainWindowTest, MissingSettingsFileEndsInTheSameErrorPath) {
    fs::remove(dir_ / "bin" / "nelo.ini");
    StartProgram();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(
        Errors()[0].find("Het instellingenbestand " + (dir_ / "bin" / "nelo.ini").string() + " ontbreekt."),
        std::string::npos)
        << Errors()[0];
    EXPECT_EQ(Main().TreeView->topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, WerkvoorraadComputesPrintsAndExports) {
    AddWorkQueues();
    StartProgram();
    ModuleItem(1)->trigger();
    auto* frame = dynamic_cast<TsfmBakken*>(Main().FindFrame(1));
    ASSERT_NE(frame, nullptr);
    auto* users = frame->findChild<QComboBox*>("cbxGebruiker");
    // The list has "allemaal" plus the two users. Before the first click the chart is empty and
    // printing is off.
    ASSERT_EQ(users->count(), 3);
    EXPECT_EQ(users->itemText(0), "allemaal");
    EXPECT_EQ(users->currentIndex(), 0);
    EXPECT_EQ(frame->ChartModel().FirstTitleLine(), "Lege grafiek");
    EXPECT_FALSE(Main().mnuAfdrukken->isEnabled());

    // Counted for all users: Intake 3, Advies 0, Besluit 2.
    frame->findChild<QPushButton*>("cmdGrafiek")->click();
    const TChartSeries& bars = frame->ChartModel().Series(0);
    ASSERT_EQ(bars.Count(), 3);
    EXPECT_EQ(bars.Point(0).Y, 3);
    EXPECT_EQ(bars.Point(1).Y, 0);
    EXPECT_EQ(bars.Point(2).Y, 2);
    EXPECT_TRUE(Main().mnuAfdrukken->isEnabled());
    EXPECT_TRUE(Main().mnuExportExcel->isEnabled());

    // Changing the user recomputes at once. Anna owns 2 Intake steps and no Besluit step.
    users->setCurrentIndex(1);  // Anna: recomputed without pressing "Grafiek"
    EXPECT_EQ(frame->ChartModel().FirstTitleLine().rfind("Huidige werkvoorraad van Anna (", 0), 0u);
    EXPECT_EQ(frame->ChartModel().Series(0).Point(0).Y, 2);
    EXPECT_EQ(frame->ChartModel().Series(0).Point(2).Y, 0);

    // The sheet has the title at row 1, column 1. The search for the "Bakken" caption stops at
    // MaxRow, and the ASSERT_LE catches a missing caption. The labels follow below, with counts in
    // column 2: Intake at caption+1, Besluit at caption+3.
    Main().mnuExportExcel->trigger();
    ASSERT_EQ(opened.size(), 1u);
    TXlsxSheet sheet = TXlsxSheet::Load(opened[0]);
    // The shown result's sheet: its title, then the bars' labels down with the series' count beside them.
    EXPECT_EQ(sheet.Value(1, 1).rfind("Huidige werkvoorraad van Anna (", 0), 0u);
    int captions = 1;
    while (captions <= sheet.MaxRow() && sheet.Value(captions, 1) != "Bakken") {
        ++captions;
    }
    ASSERT_LE(captions, sheet.MaxRow());
    EXPECT_EQ(sheet.Value(captions + 1, 1), "Intake");
    EXPECT_EQ(sheet.Value(captions + 3, 1), "Besluit");
    ASSERT_NE(sheet.Find(captions + 1, 2), nullptr);
    EXPECT_DOUBLE_EQ(sheet.Find(captions + 1, 2)->Number, 2);
    EXPECT_DOUBLE_EQ(sheet.Find(captions + 3, 2)->Number, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MainWindowTest, AComputationThatFailsShowsTheErrorAndLeavesAUsableWindow) {
    AddWorkQueues();
    StartProgram();
    ModuleItem(1)->trigger();
    // Dropping a table after the frame opened makes only the next computation fail.
    db->Execute("DROP TABLE EDGESTATELIST");
    auto* frame = Main().FindFrame(1);
    frame->findChild<QPushButton*>("cmdGrafiek")->click();
    // After the failure there is one error, the tree and menu work again, no wait cursor is left,
    // and printing is off with no result to print.
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(Main().TreeView->isEnabled());
    EXPECT_TRUE(ModuleItem(0)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Main().mnuAfdrukken->isEnabled());
}

TEST_F(MainWindowTest, AnUnwritableExportFolderGivesADutchMessage) {
    AddWorkQueues();
    StartProgram();
    ModuleItem(1)->trigger();
    Main().FindFrame(1)->findChild<QPushButton*>("cmdGrafiek")->click();
    // A plain file named "blocker" makes any folder beneath it impossible to create. The export
    // then gives one Dutch error and stays enabled.
    std::ofstream(dir_ / "blocker") << "x";
    modExcel().SetExportFolder((dir_ / "blocker" / "map").string());
    Main().mnuExportExcel->trigger();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("De exportmap"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(Main().mnuExportExcel->isEnabled());
}

TEST_F(MainWindowTest, LogHooksRunWorkOfOtherThreadsOnTheMainThread) {
    InstallLogGuiHooks();
    const LogGuiHooks& hooks = GetLogGuiHooks();
    EXPECT_TRUE(hooks.ApplicationAlive());
    std::atomic<bool> done{false};
    std::thread::id ranOn;
    std::thread worker([&] {
        hooks.RunOnMainThread([&] { ranOn = std::this_thread::get_id(); });
        done = true;
    });
    // The main thread keeps processing events until the worker is done, so work that the hook
    // hands to the main thread gets run. ranOn then equals the main thread's id.
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The error box goes through the fixture's handler, so it is recorded rather than shown.
    hooks.ShowErrorBox("Fout uit de log");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Fout uit de log");
}

TEST_F(MainWindowTest, AboutBoxShowsTheVersionInformation) {
    StartProgram();
    QString title, application, version;
    // The zero-delay timer fires inside the About dialog's own event loop. It reads the labels and
    // accepts the dialog, so the trigger below returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmAbout" && w->isVisible()) {
                title = w->windowTitle();
                application = w->findChild<QLabel*>("txtApplication")->text();
                version = w->findChild<QLabel*>("txtVersion")->text();
                static_cast<QDialog*>(w)->accept();
            }
        }
    });
    Main().Info2->trigger();
    EXPECT_FALSE(application.isEmpty());
    // The title has two spaces between "About" and the name.
    EXPECT_EQ(title, "About  " + application);
    EXPECT_FALSE(version.isEmpty());
}

TEST_F(MainWindowTest, ExportFolderComesFromTheSettingsFileOrTheDocumentsFolder) {
    StartProgram();
    EXPECT_EQ(modExcel().ExportFolder(), (dir_ / "export").string());
    CloseProgram();
    // Without an exportmap key, the export folder falls back to DefaultExportFolder.
    WriteNeloIni("filename=" + db->Path() + "\nusername=SYSDBA\n");
    StartProgram();
    EXPECT_EQ(modExcel().ExportFolder(), DefaultExportFolder());
    EXPECT_NE(DefaultExportFolder().find("Pelvan export"), std::string::npos);
}

namespace {

// A module whose start fails, as when its first calculation meets a database error.
class TFailingFrame : public TRecordingFrame {
  public:
    using TRecordingFrame::TRecordingFrame;
    // Records the attempt before throwing, so the journal counts every start.
    void Initialize() override {
        TRecordingFrame::Initialize();
        throw XOException("De module kon niet starten");
    }
};

}  // namespace

TEST_F(MainWindowTest, AModuleWhoseStartFailsLeavesNoPageAndCanBeOpenedAgain) {
    StartProgram();
    modFrames().ReplaceFrameClass("werkvoorraad", [this](QWidget* owner) -> TsfmMamaFrame* {
        return new TRecordingFrame(owner, "werk", journal, true, false);
    });
    modFrames().ReplaceFrameClass("gestarteZaken", [this](QWidget* owner) -> TsfmMamaFrame* {
        return new TFailingFrame(owner, "gestart", journal, true, true);
    });
    ModuleItem(1)->trigger();
    TsfmMamaFrame* first = Main().CurrentFrame();
    ASSERT_NE(first, nullptr);

    // After the failed start there is no page and no frame for module 2. The previous frame, tab
    // and tree node are in front again, and print and export follow it.
    ModuleItem(2)->trigger();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "De module kon niet starten");
    EXPECT_EQ(Main().pgcMain->count(), 1);
    EXPECT_EQ(Main().FindFrame(2), nullptr);
    EXPECT_EQ(Main().CurrentFrame(), first);
    EXPECT_EQ(Main().pgcMain->currentWidget()->objectName(), "tab1");
    EXPECT_EQ(Main().TreeView->currentItem(), ModuleNode(1));
    EXPECT_TRUE(Main().mnuAfdrukken->isEnabled());
    EXPECT_FALSE(Main().mnuExportExcel->isEnabled());

    // Clicking the failed module in the panel again starts it anew.
    Main().TreeView->setCurrentItem(ModuleNode(2));
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Initialize gestart"), 2);
    EXPECT_EQ(Main().pgcMain->count(), 1);
}

TEST_F(MainWindowTest, ThePanelKeepsTheModuleNamesWholeWhenAModuleOpens) {
    AddWorkQueues();
    StartProgram();
    Main().show();
    const int before = Main().TreeView->width();
    // The panel never gets narrower than before, whichever module opens.
    for (int i = 0; i < Main().mnuModule->actions().size(); ++i) {
        ModuleItem(i)->trigger();
        QApplication::processEvents();
        EXPECT_GE(Main().TreeView->width(), before) << i;
    }
    // Each item's left edge plus the icon and text widths must fit inside the viewport, so no name
    // is cut off.
    const QFontMetrics metrics(Main().TreeView->font());
    for (QTreeWidgetItemIterator it(Main().TreeView); *it != nullptr; ++it) {
        const QRect text = Main().TreeView->visualItemRect(*it);
        EXPECT_LE(
            text.left() + Main().TreeView->iconSize().width() + metrics.horizontalAdvance((*it)->text(0)),
            Main().TreeView->viewport()->width())
            << (*it)->text(0).toStdString();
    }
}

/*
 * Gives each test its own program folder and fixture database, with message boxes answered and
 * recorded. SetUp makes the folder and points the program file name into its bin directory. That
 * is where nelo.ini and the switch file are then written and read. StartProgram builds the
 * program, shows the window and waits for its start-up work. TearDown closes the program before
 * dropping the handler, the database and the folder, so anything that happens while closing is
 * still recorded.
 */
#include "KernoFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <unistd.h>
#include <fstream>

#include "PelvanDatabase.h"
#include "ProgramFolder.h"
#include "frmMain.h"
#include "modExcel.h"
#include "uLog.h"

namespace fs = std::filesystem;

void KernoFixture::SetUp() {
    // The process id and test name keep runs and tests apart. The remove_all below clears whatever
    // an earlier run with the same name left behind.
    dir_ = fs::temp_directory_path() / ("kerno-gui-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    // Redirects the program file name into the temporary bin folder, so the settings next to the
    // program are found there.
    SetProgramFileNameOverride((dir_ / "bin" / "kerno").string());
    db = std::make_unique<TTestDatabase>();
    // Questions are answered Yes and every other box Ok, so no dialog blocks a test. Every request
    // still lands in messages.
    handler = std::make_unique<TScopedMessageHandler>([this](const TMessageRequest& r) {
        messages.push_back(r);
        return r.Kind == TMessageKind::Question ? TMessageAnswer::Yes : TMessageAnswer::Ok;
    });
    InstallLogGuiHooks();
    // The frame tests look at a result right after its click; the tests of the background work turn it off.
    TsfmMamaFrame::SetWaitForCalculations(true);
    // Needs db already created for its path. The export folder is dir_/export, which the
    // export-folder test expects.
    WriteNeloIni("filename=" + db->Path() +
                 "\nusername=SYSDBA\ncharset=UTF8\nexportmap=" + (dir_ / "export").string() + "\n");
}

void KernoFixture::TearDown() {
    // Closing comes first, while the handler and database still exist. The wait flag and log types
    // are reset because they are process-wide and would carry over into the next test.
    CloseProgram();
    TsfmMamaFrame::SetWaitForCalculations(false);
    AppLog().SetLogTypes({});
    handler.reset();
    db.reset();
    SetProgramFileNameOverride("");
    fs::remove_all(dir_);
}

void KernoFixture::WriteNeloIni(const std::string& contents) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the program reads it. Each call overwrites the file.
    std::ofstream(dir_ / "bin" / "nelo.ini") << contents;
}

void KernoFixture::WriteSwitchFile(const std::string& contents) {
    std::ofstream(dir_ / "bin" / "Kerno_int.ini") << contents;
}

void KernoFixture::StartProgram(const QStringList& arguments) {
    program = std::make_unique<TKernoProgram>();
    // Export results are recorded by path in opened instead of being opened.
    modExcel().SetOnOpenFile([this](const std::string& f) { opened.push_back(f); });
    Main().SetCommandLine(arguments);
    Main().show();
    // Processing events lets the first paint happen, which starts the start-up work. The ASSERT
    // then waits up to ten seconds for Started, and on timeout returns from StartProgram only.
    QApplication::processEvents();
    // The start-up work follows the window's first paint.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().Started(); }, 10000))
        << "no start after the first paint";
}

TfrmMain& KernoFixture::Main() {
    return program->MainWindow();
}

// QList::value gives nullptr for an index outside the menu, for example after a failed start left
// it empty.
QAction* KernoFixture::ModuleItem(int index) {
    return Main().mnuModule->actions().value(index);
}

// Each tree node keeps its menu action under Qt::UserRole. The node is matched by that pointer,
// and nullptr is returned when no node carries it.
QTreeWidgetItem* KernoFixture::ModuleNode(int index) {
    QAction* item = ModuleItem(index);
    for (QTreeWidgetItemIterator it(Main().TreeView); *it != nullptr; ++it) {
        if ((*it)->data(0, Qt::UserRole).value<QObject*>() == item) {
            return *it;
        }
    }
    return nullptr;
}

// Can be called with no program or a second time. The database connection is checked separately,
// since it is reached through PelvanDatabase() rather than through program.
void KernoFixture::CloseProgram() {
    if (program) {
        Main().close();
        program.reset();
    }
    if (PelvanDatabase().Connected()) {
        PelvanDatabase().DisConnect();
    }
}

// Queues are linked through EDGESTATELIST and users through PROCES.GEBRUIKERNR. For example, state
// 3 has edge 100, so it belongs to Intake, and process 2, so it belongs to Bert. Advies has no
// edge and stays at 0.
void KernoFixture::AddWorkQueues() {
    db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 1}, {"NAAM", "Anna"}});
    db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 2}, {"NAAM", "Bert"}});
    db->AddRow("STATELIST", {{"STATELISTID", 10}, {"DESCRIPTION", "Intake"}});
    db->AddRow("STATELIST", {{"STATELISTID", 20}, {"DESCRIPTION", "Advies"}});
    db->AddRow("STATELIST", {{"STATELISTID", 30}, {"DESCRIPTION", "Besluit"}});
    db->AddRow("EDGESTATELIST", {{"EDGENR", 100}, {"STATELISTNR", 10}});
    db->AddRow("EDGESTATELIST", {{"EDGENR", 300}, {"STATELISTNR", 30}});
    db->AddRow("PROCES", {{"PROCESID", 1}, {"GEBRUIKERNR", 1}});
    db->AddRow("PROCES", {{"PROCESID", 2}, {"GEBRUIKERNR", 2}});
    db->AddRow("STATE", {{"STATEID", 1}, {"EDGENR", 100}, {"PROCESNR", 1}});
    db->AddRow("STATE", {{"STATEID", 2}, {"EDGENR", 100}, {"PROCESNR", 1}});
    db->AddRow("STATE", {{"STATEID", 3}, {"EDGENR", 100}, {"PROCESNR", 2}});
    db->AddRow("STATE", {{"STATEID", 4}, {"EDGENR", 300}, {"PROCESNR", 2}});
    db->AddRow("STATE", {{"STATEID", 5}, {"EDGENR", 300}, {"PROCESNR", 2}});
}

// Keeps only error boxes, in the order they were raised.
std::vector<std::string> KernoFixture::Errors() const {
    std::vector<std::string> result;
    for (const auto& m : messages) {
        if (m.Kind == TMessageKind::Error) {
            result.push_back(m.Text);
        }
    }
    return result;
}

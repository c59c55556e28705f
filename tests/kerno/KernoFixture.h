#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GuiApplication.h"
#include "KernoProgram.h"
#include "MessageBoxes.h"
#include "TestDatabase.h"
#include "sfmMamaFrame.h"

class QAction;
class QTreeWidgetItem;
class TfrmMain;

// A report client on a fixture database: a temporary program folder with nelo.ini pointing at the
// database, the program objects in their start-up order, and every message box recorded instead of shown.
class KernoFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes nelo.ini beside the program (connection to the fixture database unless told otherwise).
    void WriteNeloIni(const std::string& contents);
    void WriteSwitchFile(const std::string& contents);
    // Creates the program objects, then shows the main window (which runs the start-up work).
    void StartProgram(const QStringList& arguments = {"kerno"});
    TfrmMain& Main();
    QAction* ModuleItem(int index);
    QTreeWidgetItem* ModuleNode(int index);
    void CloseProgram();
    // Sample users, queues and steps: Anna (1), Bert (2); queues Intake (3 steps, 2 of Anna), Advies (0),
    // Besluit (2 steps of Bert).
    void AddWorkQueues();
    std::vector<std::string> Errors() const;

    std::filesystem::path dir_;
    std::unique_ptr<TTestDatabase> db;
    std::unique_ptr<TKernoProgram> program;
    std::vector<TMessageRequest> messages;
    std::unique_ptr<TScopedMessageHandler> handler;
    std::vector<std::string> opened;   // workbooks the export would open
    std::vector<std::string> journal;  // what recording frames were asked
};

// A frame that records what the main window asks of it.
class TRecordingFrame : public TsfmMamaFrame {
    Q_OBJECT
  public:
    TRecordingFrame(QWidget* owner, std::string name, std::vector<std::string>& journal, bool canPrint,
                    bool canExport)
        : TsfmMamaFrame(owner),
          name_(std::move(name)),
          journal_(journal),
          canPrint_(canPrint),
          canExport_(canExport) {}
    void Initialize() override { journal_.push_back("Initialize " + name_); }
    void Finalize() override { journal_.push_back("Finalize " + name_); }
    void Afdrukken() override { journal_.push_back("Afdrukken " + name_); }
    bool CanExportExcel() override { return canExport_; }
    bool CanPrint() override { return canPrint_; }
    void ExportExcel() override { journal_.push_back("ExportExcel " + name_); }
    void RunCalculation() override { journal_.push_back("RunCalculation " + name_); }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
    bool canPrint_;
    bool canExport_;
};

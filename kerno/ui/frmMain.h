#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TsfmMamaFrame;

// The main window of the report client: the module tree and "Module" menu built from the registry, one
// hidden-tab page per opened module, and print and export routed to the frame in front. All start-up work
// (log switch, settings, connection, tree and menu) runs right after the window's first paint, so that the
// window is on screen at once; meanwhile the status bar says that the database is being connected.
class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The start-up work; runs once, after the first paint (or directly in batch mode).
    void FormShow();
    // True once the start-up work has run (whether or not it connected).
    bool Started() const { return FStarted; }
    // Opens the module or brings its page forward (sender = the module's menu item).
    void mnuModuleClick(QAction* Sender);
    void mnuAfdrukkenClick();
    void mnuExportExcelClick();
    TsfmMamaFrame* FindFrame(int Index) const;
    TsfmMamaFrame* CurrentFrame() const { return FCurrentFrame; }
    bool DoLog() const { return FDoLog; }
    // The parameters looked at for "DoLog"; the program's own command line unless set.
    void SetCommandLine(const QStringList& arguments) { FArguments = arguments; }

    // The notification handlers installed into every frame.
    void UpdateUI(QObject* Sender);
    void DisableUI(QObject* Sender);

    QTreeWidget* TreeView;
    QStackedWidget* pgcMain;
    QMenu* mnuModule;
    QAction* mnuExportExcel;
    QAction* mnuAfdrukken;
    QAction* mnuAfsluiten;
    QAction* mnuVrijgegevenSubjecten;
    QAction* mnuIncBijzonderheid;
    QAction* Info2;
    QToolButton* btnExportExcel;
    QToolButton* btnAfdrukken;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Print and export: the frame in front does the work between the disable and update notifications.
    void RunOnCurrentFrame(void (TsfmMamaFrame::*operation)());
    void ReadCommandLine();
    // Runs the start-up work unless it ran already.
    void StartUp();
    void BuildModuleTree();
    void BuildModuleMenu();
    void FormClose();
    void TreeViewChange(QTreeWidgetItem* Node);
    // Selects the panel's node of the given page (none for no page) without opening anything.
    void SelectNodeOfPage(QWidget* Page);
    void mnuIncBijzonderheidClick();
    void mnuVrijgegevenSubjectenClick();
    void Info2Click();

    TsfmMamaFrame* FCurrentFrame = nullptr;
    bool FDoLog = false;
    QStringList FArguments;
    bool FShown = false;
    bool FStarted = false;
    bool FClosed = false;
    std::unique_ptr<QObject> FPaintWatch;
    std::vector<QTreeWidgetItem*> FGroupNodes;
};

TfrmMain& frmMain();
void SetfrmMain(TfrmMain* instance);

/*
 * Builds the main window: a menu bar, a tool bar whose buttons share the print and export actions,
 * and a splitter with the module tree on the left and a stack of module pages on the right.
 * Start-up waits for the first paint or a timer, then runs StartKerno and builds the group nodes,
 * the module nodes and one menu action per module. Each action's Tag property is its index into
 * modFrames' lists, and tree nodes and pages find their module through that index. A module's page
 * and frame are made on first opening and reused later; DisableUI and UpdateUI switch the menus
 * off and on again around each piece of work. Closing stops and waits for every frame's
 * calculation, finalises the frames and disconnects the database.
 */
#include "frmMain.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "GuardedCall.h"
#include "KernoServices.h"
#include "PelvanDatabase.h"
#include "ReportModules.h"
#include "XOException.h"
#include "frmAbout.h"
#include "frmVrijgegevenSubjecten.h"
#include "modFrames.h"
#include "sfmMamaFrame.h"
#include "uLog.h"
#include "xolib.h"

namespace {

TfrmMain* instance = nullptr;

constexpr int TagProperty = 0;
const char* const kTag = "Tag";
// The page property that holds the module's frame.
const char* const kFrame = "Frame";

// The tree node of a module carries its menu item.
constexpr int MenuItemRole = Qt::UserRole;

// Gives null for a null node and for a group node, whose data holds no action.
QAction* MenuItemOf(const QTreeWidgetItem* node) {
    if (node == nullptr) {
        return nullptr;
    }
    return qobject_cast<QAction*>(node->data(0, MenuItemRole).value<QObject*>());
}

// Without a paint (a window started minimised, a platform that does not paint) the start-up work begins
// after this many milliseconds.
constexpr int kStartWithoutPaintMs = 1000;

// Calls back once, at the first paint of any widget of the window (its own area is covered by its children).
class TFirstPaintWatch : public QObject {
  public:
    // The filter sits on the whole application because the window's own area is covered by
    // children and gets no paint; every event of the program passes through it until the first
    // paint.
    TFirstPaintWatch(QWidget* window, std::function<void()> onPaint)
        : FWindow(window), FOnPaint(std::move(onPaint)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TFirstPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // FOnPaint is emptied with exchange before the call, so any later paint, even one
        // delivered during the callback, falls through.
        if (event->type() == QEvent::Paint && FOnPaint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == FWindow) {
            QCoreApplication::instance()->removeEventFilter(this);
            std::exchange(FOnPaint, nullptr)();
        }
        // Returning false lets every event, this paint included, go on to its widget.
        return false;
    }

  private:
    QWidget* FWindow;
    std::function<void()> FOnPaint;
};

}  // namespace

TfrmMain& frmMain() {
    if (instance == nullptr) {
        throw XOException("frmMain is niet aangemaakt");
    }
    return *instance;
}

void SetfrmMain(TfrmMain* value) {
    instance = value;
}

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    (void)TagProperty;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Pelvan Management  Informatie Systeem"));

    QMenu* bestand = menuBar()->addMenu(QStringLiteral("&Bestand"));
    mnuExportExcel = bestand->addAction(QStringLiteral("Exporteren Excel"));
    mnuExportExcel->setObjectName(QStringLiteral("mnuExportExcel"));
    mnuExportExcel->setShortcut(QKeySequence(Qt::Key_F6));
    mnuAfdrukken = bestand->addAction(QStringLiteral("Afdrukken..."));
    mnuAfdrukken->setObjectName(QStringLiteral("mnuAfdrukken"));
    mnuAfdrukken->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    bestand->addSeparator();
    mnuAfsluiten = bestand->addAction(QStringLiteral("Afsluiten"));
    mnuAfsluiten->setObjectName(QStringLiteral("mnuAfsluiten"));
    mnuAfsluiten->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    mnuModule = menuBar()->addMenu(QStringLiteral("&Module"));
    mnuModule->setObjectName(QStringLiteral("mnuModule"));

    QMenu* extra = menuBar()->addMenu(QStringLiteral("&Extra"));
    mnuVrijgegevenSubjecten = extra->addAction(QStringLiteral("Vrijgegeven subjecten"));
    mnuVrijgegevenSubjecten->setObjectName(QStringLiteral("mnuVrijgegevenSubjecten"));
    mnuIncBijzonderheid = extra->addAction(QStringLiteral("Inclusief Bijzonderheid"));
    mnuIncBijzonderheid->setObjectName(QStringLiteral("mnuIncBijzonderheid"));
    mnuIncBijzonderheid->setCheckable(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    Info2 = help->addAction(QStringLiteral("Info"));
    Info2->setObjectName(QStringLiteral("Info2"));

    QToolBar* toolBar = addToolBar(QStringLiteral("Werkbalk"));
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    toolBar->setMovable(false);
    btnExportExcel = new QToolButton(toolBar);
    btnExportExcel->setObjectName(QStringLiteral("btnExportExcel"));
    btnExportExcel->setDefaultAction(mnuExportExcel);
    btnExportExcel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnExportExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnAfdrukken = new QToolButton(toolBar);
    btnAfdrukken->setObjectName(QStringLiteral("btnAfdrukken"));
    btnAfdrukken->setDefaultAction(mnuAfdrukken);
    btnAfdrukken->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addWidget(btnExportExcel);
    toolBar->addWidget(btnAfdrukken);

    auto* splitter = new QSplitter(this);
    TreeView = new QTreeWidget(splitter);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setMouseTracking(true);
    TreeView->setIconSize(QSize(12, 12));
    pgcMain = new QStackedWidget(splitter);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    splitter->addWidget(TreeView);
    splitter->addWidget(pgcMain);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({177, 940});
    setCentralWidget(splitter);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // The window height is the 622-pixel area for the splitter plus the menu bar, tool bar and
    // status bar heights.
    resize(1117, 622 + menuBar()->sizeHint().height() + toolBar->sizeHint().height() +
                     statusBar()->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window on the primary screen's available area; without a screen it keeps its
        // place.
        move(screen->availableGeometry().center() - rect().center());
    }

    connect(mnuExportExcel, &QAction::triggered, this,
            [this] { GuardedCall([this] { mnuExportExcelClick(); }); });
    connect(mnuAfdrukken, &QAction::triggered, this,
            [this] { GuardedCall([this] { mnuAfdrukkenClick(); }); });
    // Afsluiten closes the window, so it goes through closeEvent and FormClose.
    connect(mnuAfsluiten, &QAction::triggered, this, &QWidget::close);
    connect(mnuIncBijzonderheid, &QAction::triggered, this,
            [this] { GuardedCall([this] { mnuIncBijzonderheidClick(); }); });
    connect(mnuVrijgegevenSubjecten, &QAction::triggered, this,
            [this] { GuardedCall([this] { mnuVrijgegevenSubjectenClick(); }); });
    connect(Info2, &QAction::triggered, this, [this] { GuardedCall([this] { Info2Click(); }); });
    // This signal also fires on a selection made in code, which is why mnuModuleClick and
    // SelectNodeOfPage block the tree's signals when they move the selection.
    connect(TreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { GuardedCall([this, current] { TreeViewChange(current); }); });
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs at the first show only; showing the window again after hiding it does nothing here.
    if (!FShown) {
        FShown = true;
        // The window paints first (with the menus of the database work off); the settings, the connection and
        // the module tree follow as soon as the paint is done.
        statusBar()->showMessage(QStringLiteral("Verbinding maken met de database..."));
        // FormShow turns the last two back on; print and export return only through UpdateUI.
        for (QAction* action : {mnuExportExcel, mnuAfdrukken, mnuVrijgegevenSubjecten, mnuIncBijzonderheid}) {
            action->setEnabled(false);
        }
        // Whichever comes first, the paint or the 1000 ms timer, calls StartUp; the paint path
        // waits one turn of the event loop so the paint finishes first.
        FPaintWatch = std::make_unique<TFirstPaintWatch>(
            this, [this] { QTimer::singleShot(0, this, [this] { StartUp(); }); });
        QTimer::singleShot(kStartWithoutPaintMs, this, [this] { StartUp(); });
    }
}

void TfrmMain::StartUp() {
    // Destroying the watch removes its application-wide filter; FStarted then makes the later of
    // the two calls do nothing.
    FPaintWatch.reset();
    // A window already closed before the start-up work never connects.
    if (!FStarted && !FClosed) {
        GuardedCall([this] { FormShow(); });
    }
}

void TfrmMain::ReadCommandLine() {
    if (FArguments.isEmpty()) {
        // Reads the program's arguments only when FArguments is still empty.
        FArguments = QCoreApplication::arguments();
    }
    // mid(1) skips the program name; the match is exact and case-sensitive.
    FDoLog = FArguments.mid(1).contains(QStringLiteral("DoLog"), Qt::CaseSensitive);
}

void TfrmMain::FormShow() {
    FShown = true;
    FStarted = true;
    ReadCommandLine();
    // Clears the connecting message on every way out of FormShow, including an exception from
    // StartKerno.
    struct ClearStatus {
        TfrmMain* form;
        ~ClearStatus() { form->statusBar()->clearMessage(); }
    } clearStatus{this};
    if (StartKerno(FDoLog)) {
        FCurrentFrame = nullptr;
        BuildModuleTree();
        BuildModuleMenu();
        // Turns the module actions on; with no current frame, print and export stay off.
        UpdateUI(this);
        mnuVrijgegevenSubjecten->setEnabled(true);
        mnuIncBijzonderheid->setEnabled(true);
        mnuIncBijzonderheid->setChecked(modFrames().IncBijzonderheid());
    } else {
        // A failed start closes the window, which runs FormClose, and asks the event loop to quit.
        close();
        QCoreApplication::quit();
    }
}

void TfrmMain::BuildModuleTree() {
    TreeView->clear();
    FGroupNodes.clear();
    for (const std::string& group : ReportGroups()) {
        auto* node = new QTreeWidgetItem(TreeView, QStringList(QString::fromStdString(group)));
        FGroupNodes.push_back(node);
    }
    for (const TReportModule& module : ReportModules()) {
        // module.Group indexes FGroupNodes, and at() throws for a group number outside the built
        // groups.
        modFrames().AddFrame(module.Tag, FGroupNodes.at(static_cast<std::size_t>(module.Group)),
                             module.Description, module.FrameClass);
    }
}

void TfrmMain::BuildModuleMenu() {
    TreeView->setUpdatesEnabled(false);
    struct ResumeUpdates {
        QTreeWidget* tree;
        ~ResumeUpdates() { tree->setUpdatesEnabled(true); }
    } resume{TreeView};

    const QIcon moduleIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Index i means the same module in PapaList, DescriptionList, ClassList and the action's Tag,
    // so the ith action and node open the ith frame class.
    for (int i = 0; i < modFrames().Count(); ++i) {
        QTreeWidgetItem* group = modFrames().PapaList()[static_cast<std::size_t>(i)];
        const std::string& description = modFrames().DescriptionList()[static_cast<std::size_t>(i)];
        // The menu caption is the group's text, a comma and a space, then the description passed
        // through LowerCase.
        QString caption =
            group->text(0) + QStringLiteral(", ") + QString::fromStdString(LowerCase(description));
        QAction* item = mnuModule->addAction(caption);
        item->setParent(menuBar());
        item->setObjectName(QStringLiteral("mnu%1").arg(i));
        item->setProperty(kTag, i);
        connect(item, &QAction::triggered, this,
                [this, item] { GuardedCall([this, item] { mnuModuleClick(item); }); });

        auto* node = new QTreeWidgetItem(group, QStringList(QString::fromStdString(description)));
        node->setData(0, MenuItemRole, QVariant::fromValue<QObject*>(item));
        node->setIcon(0, moduleIcon);
    }
    for (QTreeWidgetItem* group : FGroupNodes) {
        group->setExpanded(true);
        for (int c = 0; c < group->childCount(); ++c) {
            group->child(c)->setExpanded(true);
        }
    }
    // The panel is 177 pixels wide, or as wide as the module names need in this desktop's font.
    if (auto* splitter = qobject_cast<QSplitter*>(centralWidget())) {
        const QFontMetrics metrics(TreeView->font());
        int needed = 0;
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
            // A node with a parent counts two indentation steps, a top-level group one.
            const int depth = (*it)->parent() != nullptr ? 2 : 1;
            // For example, with indentation 20, a 12-pixel icon and a 150-pixel module name, a
            // module node needs 40 + 12 + 150 + 16 = 218 pixels.
            needed = std::max(needed, depth * TreeView->indentation() + TreeView->iconSize().width() +
                                          metrics.horizontalAdvance((*it)->text(0)) + 16);
        }
        needed += 2 * TreeView->frameWidth() + TreeView->verticalScrollBar()->sizeHint().width();
        // The panel never gets narrower than that, whatever width an opened module asks for.
        TreeView->setMinimumWidth(needed);
        splitter->setCollapsible(0, false);
        QList<int> sizes = splitter->sizes();
        // Only widens the panel, taking the width from the right pane: sizes {177, 940} with a
        // need of 218 become {218, 899}; the right pane never goes below 0.
        if (sizes.size() == 2 && needed > sizes[0]) {
            sizes[1] = std::max(0, sizes[1] - (needed - sizes[0]));
            sizes[0] = needed;
            splitter->setSizes(sizes);
        }
    }
}

void TfrmMain::TreeViewChange(QTreeWidgetItem* Node) {
    if (QAction* item = MenuItemOf(Node)) {
        mnuModuleClick(item);
    }
}

void TfrmMain::mnuModuleClick(QAction* Sender) {
    // The wait cursor and the disabled tree and module menu last until update's destructor calls
    // UpdateUI, which happens however this method ends, including when a frame's Initialize
    // throws.
    DisableUI(this);
    struct UpdateOnExit {
        TfrmMain* form;
        ~UpdateOnExit() {
            GuardedCall([this] { form->UpdateUI(form); });
        }
    } update{this};

    // The panel follows a module opened through the menu; selecting its node quietly keeps this
    // handler from running a second time through TreeViewChange.
    QTreeWidgetItemIterator it(TreeView);
    for (; *it != nullptr; ++it) {
        if (MenuItemOf(*it) == Sender && TreeView->currentItem() != *it) {
            const QSignalBlocker quiet(TreeView);
            TreeView->setCurrentItem(*it);
        }
    }

    // The action's Tag is the module index that pages and frames are matched on.
    const int index = Sender->property(kTag).toInt();
    // A page with the same Tag already exists, so it is brought to the front instead of making a
    // second frame; FindFrame locates its frame by the frame's own Tag.
    for (int p = 0; p < pgcMain->count(); ++p) {
        QWidget* page = pgcMain->widget(p);
        if (page->property(kTag).toInt() == index) {
            pgcMain->setCurrentWidget(page);
            FCurrentFrame = FindFrame(index);
            return;
        }
    }

    auto* page = new QWidget(pgcMain);
    page->setObjectName(QStringLiteral("tab%1").arg(index));
    page->setProperty(kTag, index);
    page->setWindowTitle(
        QString::fromStdString(modFrames().DescriptionList().at(static_cast<std::size_t>(index))));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // A module wider or taller than the window scrolls within its page rather than stretching the window
    // past the screen.
    auto* scroller = new QScrollArea(page);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    layout->addWidget(scroller);
    pgcMain->addWidget(page);

    // The ClassList entry at this index makes the frame; setWidget then places it inside the
    // scroll area.
    TsfmMamaFrame* frame = modFrames().ClassList().at(static_cast<std::size_t>(index))(page);
    frame->setObjectName(QStringLiteral("sfm%1").arg(index));
    frame->SetTag(index);
    scroller->setWidget(frame);
    // Lets FormClose reach each page's frame through the page.
    page->setProperty(kFrame, QVariant::fromValue<QObject*>(frame));

    try {
        frame->Initialize();
    } catch (...) {
        // A module that could not start leaves no half-working page behind: its page goes, the panel
        // points at the page still in front, and the caller shows the error. Opening it again starts anew.
        pgcMain->removeWidget(page);
        // The page leaves the stack's ownership and is deleted, frame and all, as the exception
        // leaves this block; the selection is moved back first.
        page->setParent(nullptr);
        std::unique_ptr<QWidget> discard(page);
        SelectNodeOfPage(pgcMain->currentWidget());
        throw;
    }
    // The callbacks are connected only after Initialize succeeds, so a frame that failed to start
    // never reaches the window through them.
    frame->OnUpdateUI = [this](QObject* sender) { UpdateUI(sender); };
    frame->OnDisableUI = [this](QObject* sender) { DisableUI(sender); };
    FCurrentFrame = frame;
    pgcMain->setCurrentWidget(page);
}

void TfrmMain::SelectNodeOfPage(QWidget* Page) {
    QTreeWidgetItem* node = nullptr;
    if (Page != nullptr) {
        const int index = Page->property(kTag).toInt();
        for (QTreeWidgetItemIterator it(TreeView); *it != nullptr; ++it) {
            // When no node matches, or Page is null, node stays null and the tree ends with
            // nothing selected.
            if (QAction* item = MenuItemOf(*it); item != nullptr && item->property(kTag).toInt() == index) {
                node = *it;
            }
        }
    }
    // Moving the selection back must not open anything.
    const QSignalBlocker quiet(TreeView);
    TreeView->setCurrentItem(node);
}

TsfmMamaFrame* TfrmMain::FindFrame(int Index) const {
    // Searches every descendant of the window, so the frame is found inside its page's scroll
    // area; the first frame with the same Tag wins.
    for (TsfmMamaFrame* frame : findChildren<TsfmMamaFrame*>()) {
        if (frame->Tag() == Index) {
            return frame;
        }
    }
    return nullptr;
}

void TfrmMain::DisableUI(QObject* Sender) {
    // Any sender other than the window is taken to be a frame.
    if (Sender != this) {
        // A frame's calculation runs in the background: the window stays usable, only print and export wait
        // for its result.
        mnuAfdrukken->setEnabled(false);
        mnuExportExcel->setEnabled(false);
        return;
    }
    // Only one override cursor is pushed, however many times this runs before UpdateUI pops them
    // all.
    if (QGuiApplication::overrideCursor() == nullptr) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    mnuAfdrukken->setEnabled(false);
    mnuExportExcel->setEnabled(false);
    TreeView->setEnabled(false);
    for (QAction* item : mnuModule->actions()) {
        item->setEnabled(false);
    }
    // Lets the disabled menus and the wait cursor show before the work starts.
    QCoreApplication::processEvents();
}

void TfrmMain::UpdateUI(QObject*) {
    // Pops every override cursor on the stack, not only the one DisableUI pushed.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    // Print and export follow what the current frame can do; with no frame both stay off.
    mnuAfdrukken->setEnabled(FCurrentFrame != nullptr && FCurrentFrame->CanPrint());
    mnuExportExcel->setEnabled(FCurrentFrame != nullptr && FCurrentFrame->CanExportExcel());
    TreeView->setEnabled(true);
    for (QAction* item : mnuModule->actions()) {
        item->setEnabled(true);
    }
}

void TfrmMain::mnuAfdrukkenClick() {
    RunOnCurrentFrame(&TsfmMamaFrame::Afdrukken);
}

void TfrmMain::mnuExportExcelClick() {
    RunOnCurrentFrame(&TsfmMamaFrame::ExportExcel);
}

// The pointer to member lets print and export share one disable-and-restore frame; with no current
// frame nothing runs, but the menus still come back.
void TfrmMain::RunOnCurrentFrame(void (TsfmMamaFrame::*operation)()) {
    DisableUI(this);
    // The menus come back however the frame's operation ends.
    struct UpdateOnExit {
        TfrmMain* form;
        ~UpdateOnExit() {
            GuardedCall([this] { form->UpdateUI(form); });
        }
    } update{this};
    if (FCurrentFrame != nullptr) {
        (FCurrentFrame->*operation)();
    }
}

void TfrmMain::mnuIncBijzonderheidClick() {
    // A checkable action has toggled itself already.
    modFrames().SetIncBijzonderheid(mnuIncBijzonderheid->isChecked());
}

void TfrmMain::mnuVrijgegevenSubjectenClick() {
    ShowVrijgegevenSubjecten(this);
}

void TfrmMain::Info2Click() {
    // Shows the about box modally; frmAbout() throws when no instance was set.
    frmAbout().exec();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // FormClose runs before the base handler; FClosed makes every later call return at once.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmMain::FormClose() {
    if (FClosed) {
        return;
    }
    FClosed = true;
    // Frames are reached through each page's Frame property; a page without a frame is skipped.
    std::vector<TsfmMamaFrame*> frames;
    for (int p = 0; p < pgcMain->count(); ++p) {
        if (auto* frame =
                qobject_cast<TsfmMamaFrame*>(pgcMain->widget(p)->property(kFrame).value<QObject*>())) {
            frames.push_back(frame);
        }
    }
    // Every running calculation is stopped first, all at once, and then waited for; the workers' attachments
    // close before the window's does.
    for (TsfmMamaFrame* frame : frames) {
        frame->StopCalculation();
    }
    for (TsfmMamaFrame* frame : frames) {
        frame->EndCalculations();
    }
    for (TsfmMamaFrame* frame : frames) {
        GuardedCall([frame] { frame->Finalize(); });
    }
    // The window's session is closed last, after every frame has been finalised.
    if (PelvanDatabase().Connected()) {
        try {
            PelvanDatabase().DisConnect();
        } catch (...) {
            // An error while disconnecting at close is of no use to the user.
        }
    }
}

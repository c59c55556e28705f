/*
 * Builds the setup wizard as one dialog. Four tab pages and an OK/Cancel bar are created by the
 * Make functions, which also fill the member widget pointers. The settings move between those
 * widgets and TSetupSettings through Fields and SetFields; nelo.ini is read on the first show and
 * written on OK. The connection check and the script run each get a fresh session from the
 * factory, hold their buttons disabled and a wait cursor through scope guards, and pass any
 * std::exception to HandleError. The script run attaches memLog to the application log, and the
 * destructor detaches it.
 */
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ConnectionTest.h"
#include "LogMemo.h"
#include "MessageBoxes.h"
#include "ScriptRunner.h"
#include "SetupIniFile.h"
#include "WindowPrompts.h"
#include "WizardVersion.h"
#include "XmlComponentTest.h"

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Word wrap lets the long Dutch sentences fold to the page width instead of widening the dialog.
QLabel* Text(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Each button gets an object name equal to its member name, as every named widget in this form
// does.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The hourglass for the duration of a step, also when the step raises.
class TWaitCursor {
  public:
    // Override cursors form a stack, and each constructor pushes exactly one that its destructor
    // pops again.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is disabled because a copy would pop the cursor stack a second time.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Disables buttons for the duration of a step and enables them again on every path.
class TDisabledButtons {
  public:
    // The destructor enables every listed button, whatever state it had before the guard.
    explicit TDisabledButtons(std::initializer_list<QPushButton*> buttons) : buttons_(buttons) {
        for (QPushButton* b : buttons_) {
            b->setEnabled(false);
        }
    }
    ~TDisabledButtons() {
        for (QPushButton* b : buttons_) {
            b->setEnabled(true);
        }
    }
    TDisabledButtons(const TDisabledButtons&) = delete;
    TDisabledButtons& operator=(const TDisabledButtons&) = delete;

  private:
    // These are plain pointers, so the buttons must outlive the guard; they are children of the
    // dialog.
    std::vector<QPushButton*> buttons_;
};

}  // namespace

// Order matters: the Make functions must run before SetFields and the connects, because those use
// the member pointers the Make functions fill, which are null until then.
TfrmMain::TfrmMain(TSetupSessionFactory makeSession, std::string iniFileName, QWidget* parent)
    : QDialog(parent), makeSession_(std::move(makeSession)), iniFileName_(std::move(iniFileName)) {
    setObjectName("frmMain");
    setWindowTitle("Pelvan Setup");
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    // A white Window role for the dialog, reused below for every page.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName("pgcMain");
    tsIntroductie = MakeIntroductie();
    tsInstellingen = MakeInstellingen();
    tsControle = MakeControle();
    tsSysteemTabellen = MakeSysteemTabellen();
    pgcMain->addTab(tsIntroductie, "Introductie");
    pgcMain->addTab(tsInstellingen, "Instellingen");
    pgcMain->addTab(tsControle, "Controle");
    pgcMain->addTab(tsSysteemTabellen, "Systeem tabellen");
    // Without autoFillBackground a page would not paint its palette's Window colour, so the white
    // would not show.
    for (QWidget* page : {tsIntroductie, tsInstellingen, tsControle, tsSysteemTabellen}) {
        page->setAutoFillBackground(true);
        page->setPalette(white);
    }

    auto* layout = new QVBoxLayout(this);
    // Only a 10-pixel bottom margin, so the tabs reach the dialog's edges and the button bar sits
    // clear of the bottom.
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(pgcMain, 1);
    layout->addWidget(MakeButtonBar());

    // Fills the fields with default settings and the default script name until nelo.ini is read on
    // the first show.
    SetFields(TSetupSettings{});
    txtInvoerSQL->setText(TSetupSettings::DefaultScriptName);

    // The tab bar can change pages too, so the default button must follow those changes as well as
    // ShowPage.
    connect(pgcMain, &QTabWidget::currentChanged, this, &TfrmMain::PageChanged);
    connect(cmdIntroductionNext, &QPushButton::clicked, this, &TfrmMain::cmdIntroductionNextClick);
    connect(cmdBackToIntroductie, &QPushButton::clicked, this, &TfrmMain::cmdBackToIntroductieClick);
    connect(cmdForwardToCheck, &QPushButton::clicked, this, &TfrmMain::cmdForwardToCheckClick);
    connect(cmdBackInstellingen, &QPushButton::clicked, this, &TfrmMain::cmdBackInstellingenClick);
    connect(cmdCheck, &QPushButton::clicked, this, &TfrmMain::cmdCheckClick);
    connect(cdmXMLControle, &QPushButton::clicked, this, &TfrmMain::cdmXMLControleClick);
    connect(cmdInvoerSQL, &QPushButton::clicked, this, &TfrmMain::cmdInvoerSQLClick);
    connect(cmdBrowseSQL, &QPushButton::clicked, this, &TfrmMain::cmdBrowseSQLClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmMain::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmMain::cmdCancelClick);
    resize(560, 480);
}

// logMemo_ dies with the dialog, so the application log would keep a dangling pointer. The log is
// only reset when the memo it holds is still this one, so a memo set elsewhere is left in place.
TfrmMain::~TfrmMain() {
    if (logMemo_ && AppLog().Memo() == logMemo_.get()) {
        AppLog().SetMemo(nullptr);
    }
}

QWidget* TfrmMain::MakeIntroductie() {
    // Each page is parented to pgcMain, which owns it and, through it, every widget on it.
    auto* page = new QWidget(pgcMain);
    page->setObjectName("tsIntroductie");
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel("Introductie", page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(Text("Dit programma is gemaakt om de database connectie ", page));
    layout->addWidget(Text("van het Pelvan Informatie Systeem te configureren.", page));
    layout->addWidget(Text("Verdere instellingen kunnen vanuit het programma zelf worden gemaakt", page));
    layout->addStretch(1);
    cmdIntroductionNext = Button("Starten met instellingen", "cmdIntroductionNext", page);
    layout->addWidget(cmdIntroductionNext, 0, Qt::AlignLeft);
    return page;
}

QWidget* TfrmMain::MakeInstellingen() {
    auto* page = new QWidget(pgcMain);
    page->setObjectName("tsInstellingen");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Text("De database moet kunnen worden benaderd voordat het Pelvan wordt opgestart", page));
    layout->addWidget(Text(
        "De database bevindt zich op het netwerk. Voor lokale installaties kan dit veld leeg worden gelaten",
        page));
    // The form layout gets its parent when addLayout places it in the page layout.
    auto* ipForm = new QFormLayout;
    txtIPAddress = new QLineEdit(page);
    txtIPAddress->setObjectName("txtIPAddress");
    ipForm->addRow("database IP adres", txtIPAddress);
    layout->addLayout(ipForm);

    layout->addWidget(Text("Het pad naar het database-bestand toe (het bestand heet altijd nelo.gdb)", page));
    auto* fileForm = new QFormLayout;
    txtFileName = new QLineEdit(page);
    txtFileName->setObjectName("txtFileName");
    fileForm->addRow("database bestandsnaam", txtFileName);
    layout->addLayout(fileForm);

    layout->addWidget(Text("Om in te loggen heeft u een gebruikersnaam en wachtwoord nodig", page));
    auto* loginForm = new QFormLayout;
    txtUsername = new QLineEdit(page);
    txtUsername->setObjectName("txtUsername");
    txtPassword = new QLineEdit(page);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet("lineedit-password-character: 42");
    loginForm->addRow("gebruikersnaam", txtUsername);
    loginForm->addRow("wachtwoord", txtPassword);
    layout->addLayout(loginForm);

    chkEncoding = new QCheckBox("Versleutel wachtwoorden in ini bestand", page);
    chkEncoding->setObjectName("chkEncoding");
    chkUnicode = new QCheckBox("Unicode", page);
    chkUnicode->setObjectName("chkUnicode");
    layout->addWidget(chkEncoding);
    layout->addWidget(chkUnicode);

    auto* charsetForm = new QFormLayout;
    cbxCharset = new QComboBox(page);
    cbxCharset->setObjectName("cbxCharset");
    // Editable with NoInsert: the user may type a charset that is not in the list, and the typed
    // text is not added to it; Fields reads currentText, so it picks up the typed value.
    cbxCharset->setEditable(true);
    cbxCharset->setInsertPolicy(QComboBox::NoInsert);
    cbxCharset->addItems({"ISO8859_1", "UTF8", "UNICODE_FSS", "WIN1251"});
    charsetForm->addRow("Character set", cbxCharset);
    layout->addLayout(charsetForm);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    cmdBackToIntroductie = Button("Terug naar introductie", "cmdBackToIntroductie", page);
    cmdForwardToCheck = Button("Verder met controle", "cmdForwardToCheck", page);
    buttons->addWidget(cmdBackToIntroductie);
    buttons->addStretch(1);
    buttons->addWidget(cmdForwardToCheck);
    layout->addLayout(buttons);
    return page;
}

QWidget* TfrmMain::MakeControle() {
    auto* page = new QWidget(pgcMain);
    page->setObjectName("tsControle");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text("U kunt nu controleren of de instellingen werken", page));
    cmdCheck = Button("Controleer instellingen", "cmdCheck", page);
    cdmXMLControle = Button("Controleer MSXML mogelijkheden", "cdmXMLControle", page);
    cmdBackInstellingen = Button("Terug naar instellingen", "cmdBackInstellingen", page);
    for (QPushButton* b : {cmdCheck, cdmXMLControle, cmdBackInstellingen}) {
        layout->addWidget(b, 0, Qt::AlignLeft);
    }
    layout->addWidget(
        Text("Door op OK te drukken onder aan het scherm kunt u de instellingen opslaan", page));
    layout->addStretch(1);
    return page;
}

QWidget* TfrmMain::MakeSysteemTabellen() {
    auto* page = new QWidget(pgcMain);
    page->setObjectName("tsSysteemTabellen");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text("De systeemtabellen kunnen worden ingevoerd.", page));
    auto* fileRow = new QHBoxLayout;
    txtInvoerSQL = new QLineEdit(page);
    txtInvoerSQL->setObjectName("txtInvoerSQL");
    cmdBrowseSQL = Button("...", "cmdBrowseSQL", page);
    // The width of "..." in the button's font plus 24 pixels of padding keeps the browse button
    // narrow.
    cmdBrowseSQL->setMaximumWidth(cmdBrowseSQL->fontMetrics().horizontalAdvance("...") + 24);
    fileRow->addWidget(txtInvoerSQL, 1);
    fileRow->addWidget(cmdBrowseSQL);
    layout->addLayout(fileRow);
    cmdInvoerSQL = Button("Invoeren", "cmdInvoerSQL", page);
    layout->addWidget(cmdInvoerSQL, 0, Qt::AlignLeft);
    memLog = new QPlainTextEdit(page);
    memLog->setObjectName("memLog");
    memLog->setReadOnly(true);
    // NoWrap keeps each log line on one row, with horizontal scrolling for long ones.
    memLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(memLog, 1);
    return page;
}

QWidget* TfrmMain::MakeButtonBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->setSpacing(10);
    cmdOK = Button("&OK", "cmdOK", bar);
    cmdCancel = Button("&Annuleren", "cmdCancel", bar);
    layout->addStretch(1);
    layout->addWidget(cmdOK);
    layout->addWidget(cmdCancel);
    return bar;
}

// Reads the current widget values, so callers see unsaved edits; the password is taken as typed.
TSetupSettings TfrmMain::Fields() const {
    TSetupSettings s;
    s.IPAddress = txtIPAddress->text().toStdString();
    s.FileName = txtFileName->text().toStdString();
    s.Username = txtUsername->text().toStdString();
    s.Password = txtPassword->text().toStdString();
    s.Encoding = chkEncoding->isChecked();
    s.Unicode = chkUnicode->isChecked();
    s.Charset = cbxCharset->currentText().toStdString();
    return s;
}

// On an editable combo box, setCurrentText puts the text in the edit even when it is not one of
// the items.
void TfrmMain::SetFields(const TSetupSettings& s) {
    txtIPAddress->setText(Q(s.IPAddress));
    txtFileName->setText(Q(s.FileName));
    txtUsername->setText(Q(s.Username));
    txtPassword->setText(Q(s.Password));
    chkEncoding->setChecked(s.Encoding);
    chkUnicode->setChecked(s.Unicode);
    cbxCharset->setCurrentText(Q(s.Charset));
}

// showEvent runs on every show, and shown_ limits the centring, first page and ini read to the
// first one. Centring moves the dialog's centre onto the centre of the primary screen's free area.
void TfrmMain::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    ShowPage(tsIntroductie);
    LeesInstellingen();
}

// On a read error the fields are not touched, so they keep the defaults set by the constructor.
void TfrmMain::LeesInstellingen() {
    try {
        SetFields(::LeesInstellingen(iniFileName_));
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

// No catch here, so a write error reaches the caller; cmdOKClick relies on that to keep the dialog
// open.
void TfrmMain::SchrijfInstellingen() {
    ::SchrijfInstellingen(iniFileName_, Fields());
}

// PageChanged is also called directly, because currentChanged fires only when the index actually
// changes. When the page was already in front no signal comes, and when it does come PageChanged
// runs twice, which changes nothing.
void TfrmMain::ShowPage(QWidget* page) {
    pgcMain->setCurrentWidget(page);
    PageChanged(pgcMain->currentIndex());
}

// On Instellingen, Enter moves on to the check; on Controle, it starts the check; on the other
// pages neither of these buttons is default.
void TfrmMain::PageChanged(int) {
    // Enter presses the default button of the page in front.
    QWidget* page = pgcMain->currentWidget();
    if (page == tsInstellingen) {
        cmdForwardToCheck->setDefault(true);
    } else if (page == tsControle) {
        cmdCheck->setDefault(true);
    } else {
        cmdForwardToCheck->setDefault(false);
        cmdCheck->setDefault(false);
    }
}

void TfrmMain::cmdIntroductionNextClick() {
    ShowPage(tsInstellingen);
}
void TfrmMain::cmdBackToIntroductieClick() {
    ShowPage(tsIntroductie);
}
void TfrmMain::cmdForwardToCheckClick() {
    ShowPage(tsControle);
}
void TfrmMain::cmdBackInstellingenClick() {
    ShowPage(tsInstellingen);
}

// The guards live inside the try, so they are destroyed before the catch runs. The cursor is
// restored and the buttons enabled again before HandleError shows its box.
void TfrmMain::cmdCheckClick() {
    try {
        TDisabledButtons disabled{cmdCheck, cmdBackInstellingen, cmdOK, cmdCancel};
        TWaitCursor wait;
        const std::unique_ptr<ISetupSession> session = makeSession_();
        // Tests the values currently on screen, not what nelo.ini holds.
        const TConnectionTestResult result = TestConnection(*session, Fields());
        if (result.Works) {
            ShowInformation(result.Message);
        } else {
            ShowError(result.Message);
        }
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

// The TXmlComponentError handler must come before the std::exception one to be reached. Such an
// error shows its user message and then HandleError's box with what(), so two boxes appear.
void TfrmMain::cdmXMLControleClick() {
    try {
        const std::string text = XmlComponentTest();
        ShowInformation(text);
    } catch (const TXmlComponentError& e) {
        ShowError(e.UserMessage());
        HandleError(e);
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

// The log settings are applied on every click and stay on AppLog afterwards. Only standard entries
// are kept, with no date, type or identifier prefix, and they are also written to file.
void TfrmMain::cmdInvoerSQLClick() {
    TLog& log = AppLog();
    // The memo adapter is made once and reused on later runs.
    if (!logMemo_) {
        logMemo_ = std::make_unique<TLogMemo>(memLog);
    }
    log.SetMemo(logMemo_.get());
    log.SetLogTypes({ltStandard});
    log.SetLogDate(false);
    log.SetLogTheType(false);
    log.SetLogIdentifier(false);
    log.SetLogToFile(true);
    try {
        // A different set from the check's: the script row's own buttons plus OK and Cancel.
        TDisabledButtons disabled{cmdInvoerSQL, cmdBrowseSQL, cmdOK, cmdCancel};
        TWaitCursor wait;
        const std::unique_ptr<ISetupSession> session = makeSession_();
        TWindowPrompts prompts;
        TScriptRunner runner(*session, prompts, log, WizardVersion());
        // After each step, pending events other than user input are processed, so the log box
        // repaints during a long script while clicks and keys wait.
        runner.SetOnStep([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        // The script path is taken from the field as typed, with the current unsaved settings.
        runner.Run(txtInvoerSQL->text().toStdString(), Fields());
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void TfrmMain::cmdBrowseSQLClick() {
    // The file dialog opens in the folder of the current path; QFileInfo resolves an empty or
    // relative name against the working directory.
    const QString start = QFileInfo(txtInvoerSQL->text()).absolutePath();
    const QString name = QFileDialog::getOpenFileName(this, {}, start, "SQL files (*.sql)");
    // A cancelled dialog returns an empty name, which leaves the field unchanged.
    if (!name.isEmpty()) {
        txtInvoerSQL->setText(name);
    }
}

void TfrmMain::cmdOKClick() {
    try {
        SchrijfInstellingen();
        // accept runs only after the write succeeded, so a failed write keeps the dialog open.
        accept();
    } catch (const std::exception& e) {
        HandleError(e);
    }
}

void TfrmMain::cmdCancelClick() {
    // Calls the base reject directly; calling the reject override would loop back into this slot.
    QDialog::reject();
}

// Escape in a QDialog calls reject.
void TfrmMain::reject() {
    // Escape is the "&Annuleren" button; it is ignored while that button is disabled during a step.
    if (cmdCancel->isEnabled()) {
        cmdCancelClick();
    }
}

// Logs the message as an ltError entry and shows the same text in an error box.
void TfrmMain::HandleError(const std::exception& e) {
    AppLog().AddLogFmt(ltError, "Exception raised: '%s'", e.what());
    ShowError(e.what());
}

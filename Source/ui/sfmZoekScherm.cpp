/*
 * Implements the subject search panel. Three collapsible panels (Standaard, Extra, Vergunningen)
 * hold the search fields, and Criteria gathers their state into a TSubjectCriteria that MakeQuery
 * and MakeVergunningQuery turn into SQL. Initialize resets dates and state and opens the Standaard
 * panel; DoOnShow fills the lookup lists from the database, and Finalize releases them again.
 * Clicking a caption bar opens its panel, closes the others and marks the captions whose panel
 * holds criteria. The street and address controls use the street dialog and the manager button
 * uses the person search; their picks are written back into the fields and FAdresID.
 */
#include "sfmZoekScherm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "CheckedDateEdit.h"
#include "ComboItems.h"
#include "MessageBoxes.h"
#include "PelvanDatabase.h"
#include "SubjectQueryBuilder.h"
#include "XODateTime.h"
#include "XONumEdit.h"
#include "frmStratenTabel.h"
#include "frmZoekPersoon.h"
#include "modDataParent.h"
#include "modPelvanIniFile.h"
#include "uLog.h"
#include "xodblib.h"
#include "xolib.h"

namespace {

// Height of each caption bar. pnlCaptionStandardClick adds it when sizing an opened panel.
constexpr int kCaptionHeight = 22;
// Item data roles for the chapter and info combos: the ids an item stands for, and those ids as
// text from IdListText. Qt::UserRole is also the role that addItem and currentData use.
constexpr int kIdsRole = Qt::UserRole;
constexpr int kIdListTextRole = Qt::UserRole + 1;

// Converts between std::string and QString through QString's std::string conversions.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// True when the text holds anything other than whitespace.
bool Filled(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Search text field limited to MaxCriterionLength characters.
QLineEdit* TextField(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(MaxCriterionLength);
    return edit;
}

// Editable combos use NoInsert, so typed text stays a free criterion instead of being added as an
// item. Their line edit gets the same length limit as the text fields.
QComboBox* ListField(QWidget* parent, const char* name, bool editable = false) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->setMaxLength(MaxCriterionLength);
    }
    return combo;
}

// Fixed choice list that starts with no item current.
QComboBox* FixedList(QWidget* parent, const char* name, const QStringList& items) {
    QComboBox* combo = ListField(parent, name);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

TCheckedDateEdit* DateField(QWidget* parent, const char* name) {
    auto* date = new TCheckedDateEdit(parent);
    date->setObjectName(QString::fromLatin1(name));
    return date;
}

// Items of a lookup with their attached ids (or pairs) as item data.
void FillCombo(QComboBox* combo, const TComboItems& items) {
    for (const auto& item : items) {
        QVariant data;
        // A plain id becomes int item data, and a key/value pair becomes a two-element list [key,
        // value] that GetVergunningProduktType unpacks. An item with neither gets invalid data.
        if (const int* id = item.Id()) {
            data = *id;
        } else if (const TIntKeyValue* pair = item.KeyValue()) {
            data = QVariantList{pair->Key(), pair->Value()};
        }
        combo->addItem(Q(item.Text), data);
    }
}

// Reads the id list stored under kIdsRole; an item without one gives an empty vector.
std::vector<int> IdsOf(const QComboBox* combo, int index) {
    std::vector<int> ids;
    for (const QVariant& id : combo->itemData(index, kIdsRole).toList()) {
        ids.push_back(id.toInt());
    }
    return ids;
}

// The ids of table t whose column has the value: "select tid from t where column = value".
std::vector<int> IdList(const std::string& table, const std::string& column, const std::string& value) {
    std::vector<int> ids;
    // The table name also forms the id column, so ("info", "name", x) selects infoid from info.
    // Table and column are pasted into the SQL text; only the value goes through SqlValue.
    TQueryGuard q(PelvanDatabase().OpenQuery(
        TSqlStatement(Format("select %sid from %s where %s = ", table, table, column)) + SqlValue(value)));
    for (; !q->Eof(); q->Next()) {
        ids.push_back(q->Fields(0).AsInteger());
    }
    return ids;
}

// Adds one visible name that carries both its id list and that list's SQL text, so a name can
// stand for several rows that share it.
void AddIdItem(QComboBox* combo, const std::string& text, const std::vector<int>& ids) {
    QVariantList list;
    for (int id : ids) {
        list << id;
    }
    combo->addItem(Q(text));
    combo->setItemData(combo->count() - 1, list, kIdsRole);
    combo->setItemData(combo->count() - 1, Q(IdListText(ids)), kIdListTextRole);
}

// Returns nullopt when nothing is current or the current item has no data; otherwise it returns
// the item's data as int.
std::optional<int> IntData(const QComboBox* combo) {
    const QVariant data = combo->currentData();
    if (combo->currentIndex() < 0 || !data.isValid()) {
        return std::nullopt;
    }
    return data.toInt();
}

}  // namespace

// A left click emits Clicked, which opens the panel. The base handler still runs for every button.
void TCaptionBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit Clicked();
    }
    QLabel::mousePressEvent(event);
}

// Builds a framed panel with a caption bar above a content widget, and hands caption and content
// back through the reference parameters. A right click on the panel or the caption opens the
// clear-fields menu. The trailing stretch keeps the content at the top of a taller panel.
QFrame* TsfmZoekScherm::MakePanel(const QString& name, TCaptionBar*& caption, const QString& captionText,
                                  QWidget*& content) {
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    caption = new TCaptionBar(captionText, panel);
    caption->setFixedHeight(kCaptionHeight);
    caption->setAutoFillBackground(true);
    caption->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(caption);
    content = new QWidget(panel);
    layout->addWidget(content);
    layout->addStretch();
    // Each widget maps the position through itself, because each reports the request in its own
    // coordinates.
    for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(caption)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { mnuZoekScherm->popup(w->mapToGlobal(pos)); });
    }
    TCaptionBar* bar = caption;
    // Each caption passes itself as the sender, which pnlCaptionStandardClick uses to choose the
    // panel to open.
    connect(caption, &TCaptionBar::Clicked, this, [this, bar] { pnlCaptionStandardClick(bar); });
    return panel;
}

// Only creates, lays out and wires the widgets; the lookup lists stay empty until DoOnShow.
TsfmZoekScherm::TsfmZoekScherm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("sfmZoekScherm"));
    mnuZoekScherm = new QMenu(this);
    mnuClearFields = mnuZoekScherm->addAction(QStringLiteral("Zoekvelden legen"));
    mnuClearFields->setObjectName(QStringLiteral("mnuClearFields"));
    connect(mnuClearFields, &QAction::triggered, this, [this] { ClearValues(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlStandaard = MakePanel(QStringLiteral("pnlStandaard"), pnlCaptionStandard, QStringLiteral("Standaard"),
                             FContentStandaard);
    // MakePanel names the panel, so the caption gets its own object name here.
    pnlCaptionStandard->setObjectName(QStringLiteral("pnlCaptionStandard"));
    pnlExtra = MakePanel(QStringLiteral("pnlExtra"), pnlCaptionExtra, QStringLiteral("Extra"), FContentExtra);
    pnlCaptionExtra->setObjectName(QStringLiteral("pnlCaptionExtra"));
    pnlVergunningen = MakePanel(QStringLiteral("pnlVergunningen"), pnlCaptionVergunningen,
                                QStringLiteral("Vergunningen"), FContentVergunningen);
    pnlCaptionVergunningen->setObjectName(QStringLiteral("pnlCaptionVergunningen"));
    layout->addWidget(pnlStandaard);
    layout->addWidget(pnlExtra);
    layout->addWidget(pnlVergunningen);
    layout->addStretch();

    // ---- Standaard ----
    QWidget* p = FContentStandaard;
    auto* g = new QGridLayout(p);
    const auto label = [](QWidget* parent, const char* text) {
        return new QLabel(QString::fromUtf8(text), parent);
    };
    txtNaam = TextField(p, "txtNaam");
    txtHandelsnaam = TextField(p, "txtHandelsnaam");
    txtStraat = TextField(p, "txtStraat");
    cmdStratenTabel = new QPushButton(QStringLiteral("ST"), p);
    cmdStratenTabel->setObjectName(QStringLiteral("cmdStratenTabel"));
    cmdStratenTabel->setFixedWidth(28);
    txtKvKNummer = TextField(p, "txtKvKNummer");
    txtPostcode1 = TextField(p, "txtPostcode1");
    txtPostcode2 = TextField(p, "txtPostcode2");
    cbxSubjectType = FixedList(
        p, "cbxSubjectType",
        {QStringLiteral("Bedrijf of persoon"), QStringLiteral("Bedrijf"), QStringLiteral("Persoon")});
    // Index 0, "Bedrijf of persoon", is current from the start. Criteria maps indices 0 to 2
    // directly onto TSubjectType.
    cbxSubjectType->setCurrentIndex(0);
    txtPlaats = TextField(p, "txtPlaats");
    cbxStadsdeel = ListField(p, "cbxStadsdeel", true);
    cbxGebied = ListField(p, "cbxGebied", true);
    // The empty first operator means no terrace condition; choosing any other enables the number
    // field through the handlers below.
    const QStringList operators{QString(),           QStringLiteral("="),  QStringLiteral("<="),
                                QStringLiteral("<"), QStringLiteral(">="), QStringLiteral(">")};
    cbxTerrasAantal = FixedList(p, "cbxTerrasAantal", operators);
    numTerrasAantal = new TXONumEdit(p);
    numTerrasAantal->setObjectName(QStringLiteral("numTerrasAantal"));
    // Count from 0 to 99 in whole numbers, disabled until an operator is chosen.
    numTerrasAantal->SetMinValue(0);
    numTerrasAantal->SetMaxValue(99);
    numTerrasAantal->SetPrecision(0);
    numTerrasAantal->SetValue(0);
    numTerrasAantal->setEnabled(false);
    cbxTerrasOppervlakte = FixedList(p, "cbxTerrasOppervlakte", operators);
    numTerrasOppervlakte = new TXONumEdit(p);
    numTerrasOppervlakte->setObjectName(QStringLiteral("numTerrasOppervlakte"));
    // Area from 1 to 50000, likewise disabled until an operator is chosen.
    numTerrasOppervlakte->SetMinValue(1);
    numTerrasOppervlakte->SetMaxValue(50000);
    numTerrasOppervlakte->SetValue(1);
    numTerrasOppervlakte->setEnabled(false);
    chkStatischArchief = new QCheckBox(QStringLiteral("Statisch archief"), p);
    chkStatischArchief->setObjectName(QStringLiteral("chkStatischArchief"));
    chkAOAdres = new QCheckBox(QStringLiteral("Aangetroffen op:"), p);
    chkAOAdres->setObjectName(QStringLiteral("chkAOAdres"));
    lblAOAdres = new QLabel(QStringLiteral("Adres"), p);
    lblAOAdres->setObjectName(QStringLiteral("lblAOAdres"));

    g->addWidget(label(p, "(Handels)naam"), 0, 0);
    g->addWidget(txtNaam, 0, 1, 1, 2);
    g->addWidget(label(p, "Rechtspersoon"), 0, 3);
    g->addWidget(txtHandelsnaam, 0, 4, 1, 3);
    g->addWidget(label(p, "Straat"), 1, 0);
    g->addWidget(txtStraat, 1, 1);
    g->addWidget(cmdStratenTabel, 1, 2);
    g->addWidget(label(p, "KvK nummer"), 1, 3);
    g->addWidget(txtKvKNummer, 1, 4, 1, 3);
    g->addWidget(label(p, "Postcode"), 2, 0);
    g->addWidget(txtPostcode1, 2, 1, 1, 2);
    g->addWidget(label(p, "tot (opt.)"), 2, 3);
    g->addWidget(txtPostcode2, 2, 4);
    g->addWidget(label(p, "Subjecttype"), 2, 5);
    g->addWidget(cbxSubjectType, 2, 6);
    g->addWidget(label(p, "Plaats"), 3, 0);
    g->addWidget(txtPlaats, 3, 1, 1, 2);
    g->addWidget(label(p, "Stadsdeel"), 3, 3);
    g->addWidget(cbxStadsdeel, 3, 4);
    g->addWidget(label(p, "Gebied"), 3, 5);
    g->addWidget(cbxGebied, 3, 6);
    g->addWidget(label(p, "Terras aantal"), 4, 0);
    g->addWidget(cbxTerrasAantal, 4, 1);
    g->addWidget(numTerrasAantal, 4, 2);
    g->addWidget(label(p, "Terras oppervlakte"), 4, 3);
    g->addWidget(cbxTerrasOppervlakte, 4, 4);
    g->addWidget(numTerrasOppervlakte, 4, 5);
    g->addWidget(chkStatischArchief, 5, 0, 1, 2);
    g->addWidget(chkAOAdres, 5, 3);
    g->addWidget(lblAOAdres, 5, 4, 1, 3);

    // ---- Extra ----
    p = FContentExtra;
    g = new QGridLayout(p);
    txtAanvraagNaam = TextField(p, "txtAanvraagNaam");
    txtBijzonderheden = TextField(p, "txtBijzonderheden");
    txtBijzonderheden->setToolTip(
        QStringLiteral("Gebruik een * voor alle aantekeningen, invoer is hoofdlettergevoelig"));
    cbxPolitieTeam = ListField(p, "cbxPolitieTeam");
    lblSubjectSoort = label(p, "Type inrichting");
    lblSubjectSoort->setObjectName(QStringLiteral("lblSubjectSoort"));
    cbxSubjectSoort = ListField(p, "cbxSubjectSoort");
    cbxSubpersoonSoort = ListField(p, "cbxSubpersoonSoort");
    // Shares its grid cell with cbxSubjectSoort; cbxSubjectTypeChange shows and enables exactly
    // one of the two.
    cbxSubpersoonSoort->hide();
    cbxSubpersoonSoort->setEnabled(false);
    // Criteria passes the index of this list and of Rechtsvorm, not the text, so the order of
    // these items is what the query builder receives.
    cbxOndernemingsvorm =
        FixedList(p, "cbxOndernemingsvorm",
                  {QString(), QStringLiteral("Commerciele horecaonderneming"), QStringLiteral("Slijterij"),
                   QStringLiteral("Paracommerciele instelling"), QStringLiteral("Alcolholvrij")});
    cbxRechtsvorm =
        FixedList(p, "cbxRechtsvorm",
                  {QString(), QStringLiteral("ONBEKEND"), QStringLiteral("Eenmanszaak"),
                   QStringLiteral("VOF"), QStringLiteral("BV"), QStringLiteral("NV"), QStringLiteral("CV"),
                   QStringLiteral("Stichting"), QStringLiteral("Vereniging")});
    txtBSN = TextField(p, "txtBSN");
    txtLeidinggevende = TextField(p, "txtLeidinggevende");
    cmdLeidinggevende = new QPushButton(QStringLiteral("..."), p);
    cmdLeidinggevende->setObjectName(QStringLiteral("cmdLeidinggevende"));
    cmdLeidinggevende->setFixedWidth(28);
    cbxChapter1 = ListField(p, "cbxChapter1");
    cbxInfo1 = ListField(p, "cbxInfo1");
    txtExtraInfo1 = TextField(p, "txtExtraInfo1");
    cbxChapter2 = ListField(p, "cbxChapter2");
    cbxInfo2 = ListField(p, "cbxInfo2");
    txtExtraInfo2 = TextField(p, "txtExtraInfo2");

    g->addWidget(label(p, "Contactpersoon"), 0, 0);
    g->addWidget(txtAanvraagNaam, 0, 1, 1, 2);
    g->addWidget(label(p, "Bijzonderheden"), 0, 3);
    g->addWidget(txtBijzonderheden, 0, 4, 1, 2);
    g->addWidget(label(p, "Politieteam"), 1, 0);
    g->addWidget(cbxPolitieTeam, 1, 1, 1, 2);
    g->addWidget(lblSubjectSoort, 1, 3);
    g->addWidget(cbxSubjectSoort, 1, 4, 1, 2);
    g->addWidget(cbxSubpersoonSoort, 1, 4, 1, 2);
    g->addWidget(label(p, "Ondernemingsvorm"), 2, 0);
    g->addWidget(cbxOndernemingsvorm, 2, 1, 1, 2);
    g->addWidget(label(p, "Rechtsvorm"), 2, 3);
    g->addWidget(cbxRechtsvorm, 2, 4, 1, 2);
    g->addWidget(label(p, "BSN"), 3, 0);
    g->addWidget(txtBSN, 3, 1, 1, 2);
    g->addWidget(label(p, "Leidinggevende"), 3, 3);
    g->addWidget(txtLeidinggevende, 3, 4);
    g->addWidget(cmdLeidinggevende, 3, 5);
    g->addWidget(label(p, "Extra info 1"), 4, 0);
    g->addWidget(cbxChapter1, 4, 1);
    g->addWidget(cbxInfo1, 4, 2);
    g->addWidget(label(p, "met tekst"), 4, 3);
    g->addWidget(txtExtraInfo1, 4, 4, 1, 2);
    g->addWidget(label(p, "Extra info 2"), 5, 0);
    g->addWidget(cbxChapter2, 5, 1);
    g->addWidget(cbxInfo2, 5, 2);
    g->addWidget(label(p, "met tekst"), 5, 3);
    g->addWidget(txtExtraInfo2, 5, 4, 1, 2);

    // ---- Vergunningen ----
    p = FContentVergunningen;
    g = new QGridLayout(p);
    cbxVergunning = ListField(p, "cbxVergunning");
    txtRegistratieNummer = TextField(p, "txtRegistratieNummer");
    txtRegistratieNummer->setToolTip(
        QStringLiteral("Selecteert alle subjecten die vergunningen, of lopende processen, hebben met dit "
                       "registratienummer"));
    dtpAanvraagDatumNa = DateField(p, "dtpAanvraagDatumNa");
    dtpAanvraagDatumVoor = DateField(p, "dtpAanvraagDatumVoor");
    dtpVerleningdatumNa = DateField(p, "dtpVerleningdatumNa");
    dtpVerleningdatumVoor = DateField(p, "dtpVerleningdatumVoor");
    dtpGeldigNa = DateField(p, "dtpGeldigNa");
    dtpGeldigTot = DateField(p, "dtpGeldigTot");
    g->addWidget(label(p, "Vergunning"), 0, 0);
    g->addWidget(cbxVergunning, 0, 1);
    g->addWidget(label(p, "Registratienummer"), 0, 2);
    g->addWidget(txtRegistratieNummer, 0, 3);
    g->addWidget(label(p, "Aanvraag na"), 1, 0);
    g->addWidget(dtpAanvraagDatumNa, 1, 1);
    g->addWidget(label(p, "Aanvraag voor"), 1, 2);
    g->addWidget(dtpAanvraagDatumVoor, 1, 3);
    g->addWidget(label(p, "Verleend na"), 2, 0);
    g->addWidget(dtpVerleningdatumNa, 2, 1);
    g->addWidget(label(p, "Verleend voor"), 2, 2);
    g->addWidget(dtpVerleningdatumVoor, 2, 3);
    g->addWidget(label(p, "Geldig na"), 3, 0);
    g->addWidget(dtpGeldigNa, 3, 1);
    g->addWidget(label(p, "Geldig tot"), 3, 2);
    g->addWidget(dtpGeldigTot, 3, 3);

    // ---- Handlers ----
    connect(cmdStratenTabel, &QPushButton::clicked, this, [this] { cmdStratenTabelClick(); });
    connect(chkAOAdres, &QCheckBox::clicked, this, [this] { chkAOAdresClick(); });
    connect(cmdLeidinggevende, &QPushButton::clicked, this, [this] { cmdLeidinggevendeClick(); });
    // Changing the subject type swaps the kind combos and, for any type other than Persoon,
    // unchecks the found-at address box.
    connect(cbxSubjectType, &QComboBox::currentIndexChanged, this, [this] { cbxSubjectTypeChange(); });
    connect(cbxChapter1, &QComboBox::currentIndexChanged, this, [this] { cbxChapter1Change(); });
    connect(cbxChapter2, &QComboBox::currentIndexChanged, this, [this] { cbxChapter2Change(); });
    // activated is emitted only for a user choice, even of the item already current, and clears
    // the text that belongs with the info.
    connect(cbxInfo1, &QComboBox::activated, this, [this] { txtExtraInfo1->clear(); });
    connect(cbxInfo2, &QComboBox::activated, this, [this] { txtExtraInfo2->clear(); });
    // Index 0 is the empty operator and -1 is no choice, so the number field is enabled only for a
    // real operator.
    connect(cbxTerrasAantal, &QComboBox::currentIndexChanged, this,
            [this](int index) { numTerrasAantal->setEnabled(index > 0); });
    connect(cbxTerrasOppervlakte, &QComboBox::currentIndexChanged, this,
            [this](int index) { numTerrasOppervlakte->setEnabled(index > 0); });
}

// Resets per-use state: no address, a fresh police id list, both query flags off, all six dates
// set to now and unchecked, and the Standaard panel open. Text fields and lookup lists are left to
// ClearValues and DoOnShow.
void TsfmZoekScherm::Initialize() {
    FAdresID = -1;
    FPolitieIDList = std::make_unique<TIntegerList>();
    FAddedValue = false;
    FSeperateVergunningSQL = false;
    FJustSubjectID = false;
    const TDateTime now = Now();
    for (TCheckedDateEdit* date : {dtpAanvraagDatumNa, dtpAanvraagDatumVoor, dtpVerleningdatumNa,
                                   dtpVerleningdatumVoor, dtpGeldigTot, dtpGeldigNa}) {
        date->SetDateTime(now);
        date->SetChecked(false);
    }
    pnlCaptionStandardClick(pnlCaptionStandard);
}

// Prepares the panel for a search that returns subject ids only: fresh state, no separate permit
// SQL, JustSubjectID on, then the lists filled.
void TsfmZoekScherm::ShowForSubjectIds() {
    Initialize();
    SetSeperateVergunningSQL(false);
    SetJustSubjectID(true);
    DoOnShow();
}

// Refills the lookup combos from the database on each call, so table changes since the last show
// appear.
void TsfmZoekScherm::DoOnShow() {
    // The street-table setting decides whether the street dialog button and the found-at address
    // controls appear at all.
    FShowStratentabel = modPelvanIniFile().InstellingIsJa("koppeling_stratentabel", 1);
    cmdStratenTabel->setVisible(FShowStratentabel);
    chkAOAdres->setVisible(FShowStratentabel);
    lblAOAdres->setVisible(FShowStratentabel);
    // Recreated if Finalize released it, so DoOnShow may run without Initialize.
    if (!FPolitieIDList) {
        FPolitieIDList = std::make_unique<TIntegerList>();
    }

    // Police teams.
    cbxPolitieTeam->clear();
    // Combo row 0 is an empty item paired with -1, which keeps FPolitieIDList aligned with the
    // combo rows; Criteria reads the id by combo index.
    FPolitieIDList->Clear();
    cbxPolitieTeam->addItem(QString());
    FPolitieIDList->Add(-1);
    {
        TQueryGuard q(PelvanDatabase().OpenQuery("SELECT * FROM INSTANTIE WHERE TYPEINST=1"));
        for (; !q->Eof(); q->Next()) {
            cbxPolitieTeam->addItem(Q(FieldAsText(*q, "REGIO")));
            FPolitieIDList->Add(FieldAsInteger(*q, "INSTANTIEID", -1));
        }
    }
    // Nothing is current, so no team is a criterion until one is picked.
    cbxPolitieTeam->setCurrentIndex(-1);

    // Districts and areas.
    {
        TComboItems items;
        modDataParent().GetStadsdelen(items, true);
        cbxStadsdeel->clear();
        FillCombo(cbxStadsdeel, items);
        cbxStadsdeel->setCurrentIndex(-1);
        // The edit text is cleared as well, because an editable combo keeps typed text when its
        // index is set to -1.
        cbxStadsdeel->setEditText(QString());
    }
    cbxGebied->clear();
    cbxGebied->addItem(QString());
    {
        TQueryGuard q(PelvanDatabase().OpenQuery("SELECT BESCHRIJVING FROM GEBIED ORDER BY BESCHRIJVING"));
        for (; !q->Eof(); q->Next()) {
            cbxGebied->addItem(Q(FieldAsText(*q, "BESCHRIJVING")));
        }
    }
    cbxGebied->setCurrentIndex(-1);
    cbxGebied->setEditText(QString());

    // Permit kinds: product types that are permits, then the APV modules.
    {
        TComboItems items;
        // The leading empty entry carries the pair (-1, -1). Criteria ignores index 0, so this
        // entry means no permit.
        items.push_back({"", TIntKeyValue(-1, -1)});
        TComboItems produkten;
        // Permit product types come first, and the APV permit list is appended onto the same items
        // after them.
        modDataParent().GetProduktTypeList(produkten, "WHERE ISVERGUNNING=1", true);
        items.insert(items.end(), produkten.begin(), produkten.end());
        modDataParent().GetAPVVergunningenList(items, true);
        cbxVergunning->clear();
        FillCombo(cbxVergunning, items);
        cbxVergunning->setCurrentIndex(-1);
    }

    // Chapters, keeping the chosen ones.
    const int chapter1 = cbxChapter1->currentIndex();
    const int chapter2 = cbxChapter2->currentIndex();
    {
        // Signals are blocked during the rebuild so the chapter handlers do not refill the info
        // combos at each intermediate index; RefillInfo runs once afterwards.
        const QSignalBlocker block1(cbxChapter1);
        const QSignalBlocker block2(cbxChapter2);
        std::vector<std::string> chapters;
        {
            TQueryGuard q(PelvanDatabase().OpenQuery("select distinct chapter from infochapter"));
            for (; !q->Eof(); q->Next()) {
                chapters.push_back(FieldAsText(*q, "CHAPTER"));
            }
        }
        for (QComboBox* combo : {cbxChapter1, cbxChapter2}) {
            combo->clear();
            combo->addItem(QString());
        }
        for (const auto& chapter : chapters) {
            // One query per chapter fetches its ids, and both chapter combos get the same item and
            // id list.
            const auto ids = IdList("infochapter", "chapter", chapter);
            AddIdItem(cbxChapter1, chapter, ids);
            AddIdItem(cbxChapter2, chapter, ids);
        }
        // An index past the new end falls back to no choice; -1 stays -1.
        cbxChapter1->setCurrentIndex(chapter1 < cbxChapter1->count() ? chapter1 : -1);
        cbxChapter2->setCurrentIndex(chapter2 < cbxChapter2->count() ? chapter2 : -1);
    }
    // The info combos are rebuilt for the restored chapters, which also clears both extra info
    // texts.
    RefillInfo(cbxChapter1, cbxInfo1, txtExtraInfo1);
    RefillInfo(cbxChapter2, cbxInfo2, txtExtraInfo2);

    // Kinds of establishment and of person record.
    {
        TComboItems items;
        modDataParent().GetSubjectSoortList(items);
        cbxSubjectSoort->clear();
        FillCombo(cbxSubjectSoort, items);
        cbxSubjectSoort->setCurrentIndex(-1);
    }
    {
        TComboItems items;
        modDataParent().GetSubpersoonsoortList(items, true);
        cbxSubpersoonSoort->clear();
        FillCombo(cbxSubpersoonSoort, items);
        cbxSubpersoonSoort->setCurrentIndex(-1);
    }

    // The terrace numbers go back to their starting values on each show, while their operators
    // keep their choice.
    numTerrasOppervlakte->SetValue(1);
    numTerrasAantal->SetValue(0);
    // Brings the kind combos and the found-at address box in line with the current subject type.
    cbxSubjectTypeChange();
    // Focus is taken only when the field and the panel are shown, since DoOnShow may run before
    // the panel is visible.
    if (txtNaam->isVisibleTo(this) && txtNaam->isEnabled() && isVisible()) {
        txtNaam->setFocus();
    }
}

// Fills Info with the distinct info names under the chosen chapter's ids; each item carries the
// ids of every info row with that name. Chapter index 0 (empty) and -1 (none) leave Info and Text
// empty.
void TsfmZoekScherm::RefillInfo(QComboBox* Chapter, QComboBox* Info, QLineEdit* Text) {
    Info->clear();
    Text->clear();
    if (Chapter->currentIndex() <= 0) {
        return;
    }
    std::vector<std::string> names;
    {
        TQueryGuard q(PelvanDatabase().OpenQuery("select distinct name from info where infochapternr in " +
                                                 IdListText(IdsOf(Chapter, Chapter->currentIndex()))));
        for (; !q->Eof(); q->Next()) {
            names.push_back(FieldAsText(*q, "NAME"));
        }
    }
    for (const auto& name : names) {
        AddIdItem(Info, name, IdList("info", "name", name));
    }
    // The first name is selected at once, so a chosen chapter that has names always has an info
    // selection.
    Info->setCurrentIndex(Info->count() > 0 ? 0 : -1);
}

void TsfmZoekScherm::cbxChapter1Change() {
    try {
        RefillInfo(cbxChapter1, cbxInfo1, txtExtraInfo1);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

void TsfmZoekScherm::cbxChapter2Change() {
    try {
        RefillInfo(cbxChapter2, cbxInfo2, txtExtraInfo2);
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// Reads every field into a TSubjectCriteria; texts are passed as typed. The only database access
// here is the APV module name lookup.
TSubjectCriteria TsfmZoekScherm::Criteria() const {
    TSubjectCriteria c;
    c.Naam = S(txtNaam->text());
    c.Handelsnaam = S(txtHandelsnaam->text());
    c.Straat = S(txtStraat->text());
    c.KvKNummer = S(txtKvKNummer->text());
    c.Postcode1 = S(txtPostcode1->text());
    c.Postcode2 = S(txtPostcode2->text());
    // Out-of-range indices are clamped, so -1 becomes 0, "Bedrijf of persoon".
    c.SubjectType = static_cast<TSubjectType>(std::clamp(cbxSubjectType->currentIndex(), 0, 2));
    c.Plaats = S(txtPlaats->text());
    c.StadsdeelTekst = S(cbxStadsdeel->currentText());
    // The district id comes from the item whose text equals the edit text exactly. Typed text that
    // matches no item leaves StadsdeelID unset, while StadsdeelTekst still carries the text.
    const int stadsdeel = cbxStadsdeel->findText(cbxStadsdeel->currentText(), Qt::MatchExactly);
    if (stadsdeel >= 0 && cbxStadsdeel->itemData(stadsdeel).isValid()) {
        c.StadsdeelID = cbxStadsdeel->itemData(stadsdeel).toInt();
    }
    c.GebiedTekst = S(cbxGebied->currentText());
    c.TerrasAantalOperator = S(cbxTerrasAantal->currentText());
    c.TerrasAantal = numTerrasAantal->Value();
    c.TerrasOppervlakteOperator = S(cbxTerrasOppervlakte->currentText());
    c.TerrasOppervlakte = numTerrasOppervlakte->Value();
    c.StatischArchief = chkStatischArchief->isChecked();
    c.AOAdres = chkAOAdres->isChecked();
    c.AdresID = FAdresID;

    c.AanvraagNaam = S(txtAanvraagNaam->text());
    c.Bijzonderheden = S(txtBijzonderheden->text());
    const int politie = cbxPolitieTeam->currentIndex();
    // Index 0 is the empty team, and a list released by Finalize gives no team.
    if (politie > 0 && FPolitieIDList && politie < FPolitieIDList->Count()) {
        c.PolitieTeamID = (*FPolitieIDList)[politie];
    }
    // Only the kind combo enabled for the current subject type counts; cbxSubjectTypeChange
    // enables one of the two.
    if (cbxSubjectSoort->isEnabled()) {
        c.SubjectSoortID = IntData(cbxSubjectSoort);
    }
    // Index 0 of the person record kinds does not count as a choice.
    if (cbxSubpersoonSoort->isEnabled() && cbxSubpersoonSoort->currentIndex() > 0) {
        c.SubpersoonSoortID = IntData(cbxSubpersoonSoort);
    }
    // The index is passed as a number, with -1 (nothing chosen) turned into 0, the empty first
    // item.
    c.Ondernemingsvorm = std::max(0, cbxOndernemingsvorm->currentIndex());
    c.Rechtsvorm = std::max(0, cbxRechtsvorm->currentIndex());
    c.BSN = S(txtBSN->text());
    c.Leidinggevende = S(txtLeidinggevende->text());
    const auto extraInfo = [](const QComboBox* info, const QLineEdit* text) {
        TExtraInfoCriterion row;
        // InfoSelected is true for any current info item, even when its text is empty.
        row.InfoSelected = info->currentIndex() >= 0;
        if (row.InfoSelected) {
            row.InfoIDs = IdsOf(info, info->currentIndex());
        }
        row.Text = S(text->text());
        return row;
    };
    c.ExtraInfo1 = extraInfo(cbxInfo1, txtExtraInfo1);
    c.ExtraInfo2 = extraInfo(cbxInfo2, txtExtraInfo2);

    // Index 0 is the empty permit. For any other choice, the product type and APV module come from
    // the item's pair, and the module name is looked up when a module is set.
    if (cbxVergunning->currentIndex() > 0) {
        int produktType = -1;
        int module = -1;
        GetVergunningProduktType(produktType, module);
        TVergunningKeuze keuze{produktType, module, S(cbxVergunning->currentText()), ""};
        if (module != -1) {
            keuze.APVModuleNaam = modDataParent().GetAPVModuleNaam(module);
        }
        c.Vergunning = keuze;
    }
    c.RegistratieNummer = S(txtRegistratieNummer->text());
    // An unchecked date edit gives no date, so a date limits the search only when its box is
    // checked.
    const auto date = [](const TCheckedDateEdit* edit) {
        return edit->Checked() ? std::optional<TDateTime>(edit->DateTime()) : std::nullopt;
    };
    c.AanvraagDatumNa = date(dtpAanvraagDatumNa);
    c.AanvraagDatumVoor = date(dtpAanvraagDatumVoor);
    c.VerleningdatumNa = date(dtpVerleningdatumNa);
    c.VerleningdatumVoor = date(dtpVerleningdatumVoor);
    c.GeldigNa = date(dtpGeldigNa);
    c.GeldigTot = date(dtpGeldigTot);
    return c;
}

// Builds the query lines from the current criteria and keeps AddedValue and ZakenSql from the
// result; MakeSubjectFilter reads them afterwards, so this must run first.
void TsfmZoekScherm::MakeQuery(std::vector<TSqlStatement>& SQL, bool LookingForZaken) {
    TSubjectQueryOptions options;
    options.SeperateVergunningSQL = FSeperateVergunningSQL;
    options.JustSubjectID = FJustSubjectID;
    options.DatabaseType = PelvanDatabase().DatabaseType();
    auto query = MakeSubjectQuery(Criteria(), options, LookingForZaken);
    FAddedValue = query.AddedValue;
    FZakenSql = query.ZakenSql;
    SQL = std::move(query.Lines);
}

// True when a permit or any of the six dates is chosen; used for the caption marking. The
// registration number does not count.
bool TsfmZoekScherm::HeeftVergunningInformatie() const {
    if (cbxVergunning->currentIndex() > 0) {
        return true;
    }
    for (const TCheckedDateEdit* date : {dtpAanvraagDatumNa, dtpAanvraagDatumVoor, dtpVerleningdatumNa,
                                         dtpVerleningdatumVoor, dtpGeldigNa, dtpGeldigTot}) {
        if (date->Checked()) {
            return true;
        }
    }
    return false;
}

// Unpacks the [product type, APV module] pair of the current item; data of any other shape, or
// none, gives -1 for both.
void TsfmZoekScherm::GetVergunningProduktType(int& ProduktType, int& APVModule) const {
    const QVariantList pair = cbxVergunning->currentData().toList();
    ProduktType = pair.size() == 2 ? pair[0].toInt() : -1;
    APVModule = pair.size() == 2 ? pair[1].toInt() : -1;
}

void TsfmZoekScherm::MakeVergunningQuery(std::vector<TSqlStatement>& SQL, bool Geschiedenis) const {
    ::MakeVergunningQuery(Criteria(), PelvanDatabase().DatabaseType(), SQL, Geschiedenis);
}

// Empties the search fields and unchecks the dates and boxes, then redraws the captions as empty
// while the active caption stays highlighted.
void TsfmZoekScherm::ClearValues() {
    for (QLineEdit* edit : {txtNaam, txtHandelsnaam, txtStraat, txtKvKNummer, txtPostcode1, txtPostcode2,
                            txtPlaats, txtAanvraagNaam, txtBijzonderheden, txtBSN, txtLeidinggevende,
                            txtExtraInfo1, txtExtraInfo2, txtRegistratieNummer}) {
        edit->clear();
    }
    numTerrasAantal->SetValue(0);
    numTerrasOppervlakte->SetValue(0);
    for (QComboBox* combo : {cbxStadsdeel, cbxGebied, cbxTerrasAantal, cbxTerrasOppervlakte, cbxPolitieTeam,
                             cbxSubjectSoort, cbxSubpersoonSoort, cbxOndernemingsvorm, cbxRechtsvorm,
                             cbxChapter1, cbxChapter2, cbxInfo1, cbxInfo2, cbxVergunning}) {
        // No item is current, and editable combos also lose their typed text.
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) {
            combo->setEditText(QString());
        }
    }
    // "Bedrijf of persoon" is the subject type without a restriction.
    cbxSubjectType->setCurrentIndex(0);
    cbxSubjectTypeChange();
    for (TCheckedDateEdit* date : {dtpAanvraagDatumNa, dtpAanvraagDatumVoor, dtpVerleningdatumNa,
                                   dtpVerleningdatumVoor, dtpGeldigNa, dtpGeldigTot}) {
        date->SetChecked(false);
    }
    chkStatischArchief->setChecked(false);
    chkAOAdres->setChecked(false);
    MarkCaption(pnlCaptionStandard, QStringLiteral("Standaard"), false, FActiveCaption == pnlCaptionStandard);
    MarkCaption(pnlCaptionExtra, QStringLiteral("Extra"), false, FActiveCaption == pnlCaptionExtra);
    MarkCaption(pnlCaptionVergunningen, QStringLiteral("Vergunningen"), false,
                FActiveCaption == pnlCaptionVergunningen);
}

// Empties the largest lists and releases the police id list; DoOnShow or Initialize creates it
// again.
void TsfmZoekScherm::Finalize() {
    for (QComboBox* combo : {cbxChapter1, cbxChapter2, cbxInfo1, cbxInfo2, cbxVergunning}) {
        combo->clear();
    }
    FPolitieIDList.reset();
}

// True when any Standaard text field or listed combo has non-blank text; used for the caption
// marking. Subject type, the numbers and the check boxes are not counted.
bool TsfmZoekScherm::StandaardHeeftInformatie() const {
    for (const QLineEdit* edit :
         {txtNaam, txtStraat, txtHandelsnaam, txtKvKNummer, txtPostcode1, txtPostcode2, txtPlaats}) {
        if (Filled(edit->text())) {
            return true;
        }
    }
    // For the operator lists, the current text is empty both at index -1 and for the empty first
    // item, so only a real choice counts.
    for (const QComboBox* combo : {cbxStadsdeel, cbxTerrasOppervlakte, cbxTerrasAantal, cbxGebied}) {
        if (Filled(combo->currentText())) {
            return true;
        }
    }
    return false;
}

bool TsfmZoekScherm::ExtraHeeftInformatie() const {
    for (const QLineEdit* edit : {txtAanvraagNaam, txtBijzonderheden, txtBSN}) {
        if (Filled(edit->text())) {
            return true;
        }
    }
    for (const QComboBox* combo :
         {cbxOndernemingsvorm, cbxRechtsvorm, cbxPolitieTeam, cbxChapter1, cbxChapter2, cbxSubjectSoort}) {
        if (Filled(combo->currentText())) {
            return true;
        }
    }
    return false;
}

// Appends InformatieMarkering once when the panel holds criteria, leaving an already marked text
// as it is, and resets to baseText otherwise. The style sheet shows whether the caption is the
// active one.
void TsfmZoekScherm::MarkCaption(TCaptionBar* caption, const QString& baseText, bool hasInformation,
                                 bool active) {
    const QString marking = QString::fromLatin1(InformatieMarkering);
    QString text = caption->text();
    if (hasInformation && !text.endsWith(marking)) {
        text += marking;
    } else if (!hasInformation) {
        text = baseText;
    }
    caption->setText(text);
    caption->setStyleSheet(active ? QStringLiteral("background-color: #3169C6; color: white;")
                                  : QStringLiteral("background-color: #CDE2F7; color: black;"));
}

// Records the clicked caption as active and refreshes the markings of all three. It then opens the
// clicked panel at the height of its content and shrinks the others to ClosedPanelHeight.
void TsfmZoekScherm::pnlCaptionStandardClick(TCaptionBar* Sender) {
    FActiveCaption = Sender;
    MarkCaption(pnlCaptionStandard, QStringLiteral("Standaard"), StandaardHeeftInformatie(),
                Sender == pnlCaptionStandard);
    MarkCaption(pnlCaptionExtra, QStringLiteral("Extra"), ExtraHeeftInformatie(), Sender == pnlCaptionExtra);
    MarkCaption(pnlCaptionVergunningen, QStringLiteral("Vergunningen"), HeeftVergunningInformatie(),
                Sender == pnlCaptionVergunningen);
    const struct {
        QFrame* panel;
        TCaptionBar* caption;
        QWidget* content;
    } panels[] = {{pnlStandaard, pnlCaptionStandard, FContentStandaard},
                  {pnlExtra, pnlCaptionExtra, FContentExtra},
                  {pnlVergunningen, pnlCaptionVergunningen, FContentVergunningen}};
    for (const auto& p : panels) {
        if (p.caption == Sender) {
            p.content->show();
            const int margins =
                p.panel->layout()->contentsMargins().top() + p.panel->layout()->contentsMargins().bottom();
            // The height is the margins plus caption plus the content's size hint plus 10 pixels:
            // with margins 2 and 2, caption 22 and a hint of 200, the panel is 236 high.
            p.panel->setFixedHeight(margins + kCaptionHeight + p.content->sizeHint().height() + 10);
        } else {
            p.content->hide();
            p.panel->setFixedHeight(ClosedPanelHeight);
        }
    }
}

// Persoon shows the person record kind with the label "Dossiersoort"; the other types show the
// establishment kind. The hidden combo is also disabled, so Criteria ignores it, and the found-at
// address box is unchecked for any type other than Persoon.
void TsfmZoekScherm::cbxSubjectTypeChange() {
    const bool persoon = cbxSubjectType->currentIndex() == static_cast<int>(TSubjectType::Persoon);
    cbxSubpersoonSoort->setVisible(persoon);
    cbxSubpersoonSoort->setEnabled(persoon);
    cbxSubpersoonSoort->setFocusPolicy(persoon ? Qt::StrongFocus : Qt::NoFocus);
    cbxSubjectSoort->setVisible(!persoon);
    cbxSubjectSoort->setEnabled(!persoon);
    lblSubjectSoort->setText(persoon ? QStringLiteral("Dossiersoort") : QStringLiteral("Type inrichting"));
    if (!persoon) {
        chkAOAdres->setChecked(false);
    }
}

namespace {

// Centres a dialog on the mouse pointer, kept 50 pixels inside the edges of its monitor.
void PlaceAtMouse(QWidget* dialog) {
    const QPoint mouse = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // Falls back to the primary screen, then to a 1024x768 area when no screen is known.
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    area.adjust(50, 50, -50, -50);
    QPoint topLeft = mouse - QPoint(dialog->width() / 2, dialog->height() / 2);
    // Each coordinate is clamped into the shrunken area; a dialog wider or taller than the area is
    // pinned to its left or top edge.
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() - dialog->width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() - dialog->height())));
    dialog->move(topLeft);
}

// Street, house number and addition; a street taken alone has no number.
std::string AdresTekst(const TfrmStratenTabel& dialog) {
    // Street "Dorpsstraat", number 12 and addition "a" give "Dorpsstraat 12 a"; number 0 without
    // an addition gives "Dorpsstraat".
    const std::string nummer = dialog.Huisnummer() > 0 ? std::to_string(dialog.Huisnummer()) : "";
    return Trim(dialog.StraatNaam() + " " + Trim(nummer + " " + dialog.Toevoeging()));
}

}  // namespace

// Opens the street dialog with the street field's text and writes the choice back. The dialog has
// this panel as parent but is also held by the unique_ptr, so it is deleted on return or
// exception.
void TsfmZoekScherm::cmdStratenTabelClick() {
    auto* dialog = new TfrmStratenTabel(this);
    const std::unique_ptr<TfrmStratenTabel> owner(dialog);
    try {
        PlaceAtMouse(dialog);
        std::string straat = S(txtStraat->text());
        // The text is cut at the first digit or hyphen to drop a house number: "Dorpsstraat 12-a"
        // searches for "Dorpsstraat".
        const auto end = straat.find_first_of("0123456789-");
        if (end != std::string::npos) {
            straat.erase(end);
        }
        // A street may be taken without a house number: the search then covers the whole street.
        dialog->SetStreetAlone(true);
        if (dialog->FindStraat(Trim(straat)) == QDialog::Accepted) {
            const std::string adres = AdresTekst(*dialog);
            txtStraat->setText(Q(adres));
            // A negative AdresID means the street was taken alone, so FAdresID and the found-at
            // address box stay as they were.
            if (dialog->AdresID() < 0) {
                // A whole street is no address at which persons were found; the place stays as it was
                // when the street runs through more than one.
                if (!dialog->Woonplaats().empty()) {
                    txtPlaats->setText(Q(dialog->Woonplaats()));
                }
                return;
            }
            // A full address sets the place, names the address on the box, checks the box and
            // keeps the id for Criteria.
            txtPlaats->setText(Q(dialog->Woonplaats()));
            chkAOAdres->setText(Q("Aangetroffen op adres " + adres));
            chkAOAdres->setChecked(true);
            FAdresID = dialog->AdresID();
        }
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// Unchecking needs no dialog. Checking asks for an address with an empty street, and street-alone
// stays off, so an address must be chosen.
void TsfmZoekScherm::chkAOAdresClick() {
    if (!chkAOAdres->isChecked()) {
        return;
    }
    auto* dialog = new TfrmStratenTabel(this);
    const std::unique_ptr<TfrmStratenTabel> owner(dialog);
    try {
        PlaceAtMouse(dialog);
        // Accepting sets the label, the id and, if needed, the subject type. Cancelling keeps an
        // address chosen earlier, with the box checked.
        if (dialog->FindStraat("") == QDialog::Accepted) {
            lblAOAdres->setText(Q(AdresTekst(*dialog)));
            chkAOAdres->setChecked(true);
            FAdresID = dialog->AdresID();
            // A found-at address applies to persons, so the subject type switches to Persoon and
            // the kind combos follow.
            if (cbxSubjectType->currentIndex() != static_cast<int>(TSubjectType::Persoon)) {
                cbxSubjectType->setCurrentIndex(static_cast<int>(TSubjectType::Persoon));
                cbxSubjectTypeChange();
            }
        } else if (FAdresID == -1) {
            // Without any address chosen the box would select nobody.
            chkAOAdres->setChecked(false);
        }
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// Searches for a person by the manager field's surname and, on OK, fills in that person's surname
// and BSN. An id that no longer matches a row changes nothing.
void TsfmZoekScherm::cmdLeidinggevendeClick() {
    auto* dialog = new TfrmZoekPersoon(this);
    const std::unique_ptr<TfrmZoekPersoon> owner(dialog);
    try {
        if (dialog->ZoekPersoon(S(txtLeidinggevende->text())) == QDialog::Accepted) {
            // The person is read again here because the dialog returns only the id.
            TQueryGuard q(PelvanDatabase().OpenQueryFmt("Select * from Persoon where PersoonID= %d",
                                                        dialog->PersoonID()));
            if (!q->Eof()) {
                txtLeidinggevende->setText(Q(FieldAsText(*q, "ACHTERNAAM")));
                txtBSN->setText(Q(FieldAsText(*q, "SOFINUMMER")));
            }
        }
    } catch (const std::exception& e) {
        Fail(e);
    }
}

// Logs the exception as an error and shows its message; every handler here calls it, so no
// exception leaves a slot.
void TsfmZoekScherm::Fail(const std::exception& e) {
    AppLog().AddLogFmt(ltError, "Exception raised: '%s'", std::string(e.what()));
    ShowError(e.what());
}

// Builds a subject filter from the panel. MakeQuery runs first because it sets the AddedValue and
// ZakenSql read next; the lines, those values and the static archive flag then go to
// SubjectFilterStatement together with FormatText and AllIfEmpty. Filter is emptied first, so it
// stays empty if building throws.
void MakeSubjectFilter(TsfmZoekScherm& ZoekScherm, bool LookingForZaken, const std::string& FormatText,
                       TSqlStatement& Filter, bool AllIfEmpty) {
    Filter = TSqlStatement();
    std::vector<TSqlStatement> lines;
    ZoekScherm.MakeQuery(lines, LookingForZaken);
    TSubjectQuery query;
    query.Lines = std::move(lines);
    query.AddedValue = ZoekScherm.AddedValue();
    query.ZakenSql = ZoekScherm.ZakenSql();
    query.StatischArchief = ZoekScherm.chkStatischArchief->isChecked();
    Filter = SubjectFilterStatement(query, FormatText, AllIfEmpty);
}

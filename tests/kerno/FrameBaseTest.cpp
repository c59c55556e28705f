/*
 * Checks the helpers that every report frame inherits from TsfmMamaFrame: key/value combo items,
 * the permit-type and user lists, and the update and disable notifications. TProbeFrame stubs out
 * the frame's own operations and lifts the protected helpers into public view. Tests whose lists
 * come from the running program's session and its Bijzonderheid switch call StartProgram first.
 * The user list also feeds TUserPicker, the drop-down the frames use.
 */
#include <QComboBox>

#include "IntegerList.h"
#include "KernoFixture.h"
#include "ProduktTypeCombo.h"
#include "UserPicker.h"
#include "frmMain.h"
#include "modFrames.h"

using FrameBaseTest = KernoFixture;

namespace {

// Reaches the protected shared operations the way a report frame does.
class TProbeFrame : public TsfmMamaFrame {
  public:
    using TsfmMamaFrame::TsfmMamaFrame;
    // The empty overrides only make the abstract base constructible. No test here calls them.
    void Initialize() override {}
    void Finalize() override {}
    void Afdrukken() override {}
    bool CanExportExcel() override { return false; }
    bool CanPrint() override { return false; }
    void ExportExcel() override {}
    void RunCalculation() override {}
    using TsfmMamaFrame::DoDisableUI;
    using TsfmMamaFrame::DoUpdateUI;
    using TsfmMamaFrame::FillGebruikerList;
    using TsfmMamaFrame::FillProduktTypeCombo;
    using TsfmMamaFrame::PeriodStart;
};

// Collects the item texts in display order, so a whole list can be compared in one assertion.
QStringList Items(const QComboBox& combo) {
    QStringList result;
    for (int i = 0; i < combo.count(); ++i) {
        result << combo.itemText(i);
    }
    return result;
}

}  // namespace

// SelectedComboValue gives -1 both for an empty combo and when no item is current. Otherwise it
// gives the key, the third argument of AddKeyValueItem. The fourth argument is stored under
// ValueRole, so "APV" gives 20 with ValueRole 7.
TEST_F(FrameBaseTest, SelectedComboValue) {
    QComboBox combo;
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), -1);
    TsfmMamaFrame::AddKeyValueItem(&combo, "Alle vergunningen", 0, -1);
    TsfmMamaFrame::AddKeyValueItem(&combo, "APV", 20, 7);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), -1);
    combo.setCurrentIndex(0);
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), 0);
    combo.setCurrentIndex(1);
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), 20);
    EXPECT_EQ(combo.itemData(1, TsfmMamaFrame::ValueRole).toInt(), 7);
}

// The leftover "oud" item shows that a fill replaces the old items. With true, "Alle vergunningen"
// (key 0) comes first and is selected. Index 2, "Drank en Horeca", has key 1 and ValueRole -1.
TEST_F(FrameBaseTest, FillProduktTypeComboWithAndWithoutBijzonderheid) {
    StartProgram();
    TProbeFrame frame(nullptr);
    QComboBox combo;
    combo.addItem("oud");

    frame.FillProduktTypeCombo(&combo, true);
    EXPECT_EQ(Items(combo), (QStringList{"Alle vergunningen", "Aanwezigheidsvergunning", "Drank en Horeca",
                                         "Drank en Horeca artikel 35", "Exploitatie"}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), 0);
    combo.setCurrentIndex(2);
    EXPECT_EQ(TsfmMamaFrame::SelectedComboValue(&combo), 1);
    EXPECT_EQ(combo.itemData(2, TsfmMamaFrame::ValueRole).toInt(), -1);

    frame.FillProduktTypeCombo(&combo, false);
    EXPECT_FALSE(Items(combo).contains("Bijzonderheid"));
    EXPECT_TRUE(Items(combo).contains("Klacht"));
    EXPECT_TRUE(Items(combo).contains("Bibob"));
    EXPECT_FALSE(Items(combo).contains("Speelautomaten"));

    // Flipping the switch leaves an already filled combo alone. Only the next explicit fill adds
    // "Bijzonderheid", still after "Alle vergunningen".
    Main().mnuIncBijzonderheid->trigger();
    EXPECT_FALSE(Items(combo).contains("Bijzonderheid"));  // a filled combo box is not refilled
    frame.FillProduktTypeCombo(&combo, false);
    EXPECT_TRUE(Items(combo).contains("Bijzonderheid"));
    EXPECT_EQ(Items(combo).first(), "Alle vergunningen");
}

// With no handler installed, DoUpdateUI is a no-op. Once installed, each notification reaches its
// own handler with the frame itself as sender.
TEST_F(FrameBaseTest, NotificationsReachTheInstalledHandlersOnly) {
    TProbeFrame frame(nullptr);
    frame.DoUpdateUI();  // nothing installed: nothing happens
    std::vector<QObject*> senders;
    frame.OnUpdateUI = [&senders](QObject* s) { senders.push_back(s); };
    frame.OnDisableUI = [&senders](QObject* s) { senders.push_back(s); };
    frame.DoDisableUI();
    frame.DoUpdateUI();
    EXPECT_EQ(senders, (std::vector<QObject*>{&frame, &frame}));
}

// The session puts "allemaal" with id -1 before the database users. The TIntegerList overload
// replaces the earlier 99 rather than appending to it, which is why the count is 2.
TEST_F(FrameBaseTest, FillGebruikerListThroughTheSession) {
    db->AddRow("GEBRUIKER", {{"GEBRUIKERID", 4}, {"NAAM", "Dirk"}});
    StartProgram();
    TProbeFrame frame(nullptr);
    std::vector<int> ids;
    std::vector<std::string> names;
    frame.FillGebruikerList(ids, names);
    EXPECT_EQ(names, (std::vector<std::string>{"allemaal", "Dirk"}));
    EXPECT_EQ(ids, (std::vector<int>{-1, 4}));
    TIntegerList list;
    list.Add(99);
    frame.FillGebruikerList(list, names);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], -1);
    EXPECT_EQ(list[1], 4);

    // The frames' user drop-down keeps each name's id beside it.
    TUserPicker picker(nullptr);
    // Fill gives the same "allemaal" / -1 first entry. After Forget, SelectedID again reports -1.
    picker.Fill();
    EXPECT_EQ(picker.objectName(), "cbxGebruiker");
    ASSERT_EQ(picker.count(), 2);
    EXPECT_EQ(picker.currentText(), "allemaal");
    EXPECT_EQ(picker.SelectedID(), -1);
    picker.setCurrentIndex(1);
    EXPECT_EQ(picker.SelectedID(), 4);
    picker.Forget();
    EXPECT_EQ(picker.SelectedID(), -1);
}

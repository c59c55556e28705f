/*
 * A process-wide registry of report modules, kept as four parallel vectors with one entry per
 * AddFrame call and the same index in each, plus a boolean switch read from a settings file in the
 * program folder. The instance is installed with SetmodFrames, and modFrames throws until then
 * instead of returning null. Lookups by tag give the index shared by all four lists, and
 * ReplaceFrameClass uses that index to swap only the creator.
 */
#include "modFrames.h"

#include <algorithm>
#include <filesystem>

#include "ProgramFolder.h"
#include "SettingsFile.h"
#include "XOException.h"
#include "xolib.h"

namespace {
TmodFrames* instance = nullptr;
}

TmodFrames& modFrames() {
    if (instance == nullptr) {
        throw XOException("modFrames is niet aangemaakt");
    }
    return *instance;
}

void SetmodFrames(TmodFrames* value) {
    instance = value;
}

TmodFrames::TmodFrames() = default;
TmodFrames::~TmodFrames() = default;

void TmodFrames::ReadIni() {
    std::string fileName = AddTrailingBackslash(ProgramFolder()) + SwitchFileName;
    // A missing switch file leaves the current flag value untouched.
    if (!std::filesystem::exists(fileName)) {
        return;
    }
    SettingsFile list = SettingsFile::LoadStrict(fileName);
    // Only the exact value "ja" turns the switch on; any other value turns it off.
    FIncBijzonderheid = list.Value("incBijzonderheid") == "ja";
}

void TmodFrames::AddFrame(const std::string& Tag, QTreeWidgetItem* PapaNode, const std::string& Description,
                          TFrameClass AFrame) {
    // All four vectors grow together so that index i names the same module in each, and Clear
    // empties all four. Duplicate tags are not rejected; IndexOfTag finds the first one.
    FClassList.push_back(std::move(AFrame));
    FDescriptionList.push_back(Description);
    FPapaList.push_back(PapaNode);
    FTagList.push_back(Tag);
}

bool TmodFrames::NodeHasFrames(const QTreeWidgetItem* PapaNode) const {
    return std::find(FPapaList.begin(), FPapaList.end(), PapaNode) != FPapaList.end();
}

void TmodFrames::Clear() {
    FClassList.clear();
    FDescriptionList.clear();
    FPapaList.clear();
    FTagList.clear();
}

int TmodFrames::IndexOfTag(const std::string& Tag) const {
    auto it = std::find(FTagList.begin(), FTagList.end(), Tag);
    return it == FTagList.end() ? -1 : static_cast<int>(it - FTagList.begin());
}

void TmodFrames::ReplaceFrameClass(const std::string& Tag, TFrameClass AFrame) {
    // Only the creator at that index changes; tag, description and group node keep their place.
    int index = IndexOfTag(Tag);
    if (index < 0) {
        throw XOException("Onbekende module: " + Tag);
    }
    FClassList[static_cast<std::size_t>(index)] = std::move(AFrame);
}

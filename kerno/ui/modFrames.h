#pragma once

#include <functional>
#include <string>
#include <vector>

class QTreeWidgetItem;
class QWidget;
class TsfmMamaFrame;

// Creates a module's frame with the given owner (the "frame class" of a module).
using TFrameClass = std::function<TsfmMamaFrame*(QWidget* AOwner)>;

// The registry of report modules: tag, group node, description and frame class of module i, in index order,
// and the "Inclusief Bijzonderheid" switch read from the switch file Kerno_int.ini beside the program.
class TmodFrames {
  public:
    TmodFrames();
    ~TmodFrames();
    TmodFrames(const TmodFrames&) = delete;
    TmodFrames& operator=(const TmodFrames&) = delete;

    // Reads the switch file; a missing file leaves the switch as it is, an unreadable one raises.
    void ReadIni();
    void AddFrame(const std::string& Tag, QTreeWidgetItem* PapaNode, const std::string& Description,
                  TFrameClass AFrame);
    bool NodeHasFrames(const QTreeWidgetItem* PapaNode) const;
    void Clear();
    // Replaces the frame class of a registered module (a module built later, or a test's stand-in).
    void ReplaceFrameClass(const std::string& Tag, TFrameClass AFrame);

    int Count() const { return static_cast<int>(FTagList.size()); }
    const std::vector<std::string>& TagList() const { return FTagList; }
    const std::vector<std::string>& DescriptionList() const { return FDescriptionList; }
    const std::vector<QTreeWidgetItem*>& PapaList() const { return FPapaList; }
    const std::vector<TFrameClass>& ClassList() const { return FClassList; }
    // Index of the module with this tag, -1 when there is none.
    int IndexOfTag(const std::string& Tag) const;

    bool IncBijzonderheid() const { return FIncBijzonderheid; }
    void SetIncBijzonderheid(bool value) { FIncBijzonderheid = value; }

    static constexpr const char* SwitchFileName = "Kerno_int.ini";

  private:
    std::vector<TFrameClass> FClassList;
    std::vector<std::string> FDescriptionList;
    std::vector<QTreeWidgetItem*> FPapaList;
    std::vector<std::string> FTagList;
    bool FIncBijzonderheid = false;
};

TmodFrames& modFrames();
void SetmodFrames(TmodFrames* instance);

#pragma once

#include <memory>

#include "GuiPrompts.h"
#include "VelmarFlow.h"
#include "WordProcessor.h"
#include "frmMain.h"
#include "frmSelectGebied.h"

// The windows and modules of the update tool, created in their fixed order and living until the end.
class TVelmarProgram {
  public:
    // programFolder: empty for the folder of the running program.
    explicit TVelmarProgram(const std::string& programFolder = "");
    ~TVelmarProgram();

    TfrmMain& frmMain() { return *FMain; }
    TmodDocUpdate& modDocUpdate() { return *FDocUpdate; }
    TmodDatabase& modDatabase() { return *FDatabase; }
    TfrmSelectGebied& frmSelectGebied() { return *FSelectGebied; }

  private:
    TGuiPrompts FPrompts;
    TWordProcessor FWord;
    std::unique_ptr<TfrmMain> FMain;
    std::unique_ptr<TmodDocUpdate> FDocUpdate;
    std::unique_ptr<TmodDatabase> FDatabase;
    std::unique_ptr<TfrmSelectGebied> FSelectGebied;
    std::unique_ptr<TmodData> FData;
    std::unique_ptr<TVelmarFlow> FFlow;
};

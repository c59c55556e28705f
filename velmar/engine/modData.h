#pragma once

#include <functional>
#include <string>

#include "XOException.h"
#include "modDatabase.h"

// Raised when the area that decides the document folder cannot be chosen (a run without a window that was
// not told which area); the run stops before any document is touched.
class TAreaNotChosen : public XOException {
  public:
    using XOException::XOException;
};

// Lets the user pick one area from the list of areas; returns the chosen gebiedid, 0 when there is none. May
// raise TAreaNotChosen.
class IAreaChooser {
  public:
    virtual ~IAreaChooser() = default;
    virtual int ChooseArea(TFbQuery& areas) = 0;
    // Told when the chosen area has no document folder of its own; the search then keeps the folder it found
    // before, unless this raises TAreaNotChosen.
    virtual void ChosenAreaHasNoFolder(int /*gebiedId*/) {}
};

// Finds the municipality's document folder: the whole municipality's setting 101, overridden per area; when
// several areas have their own folder, the user chooses the area.
class TmodData {
  public:
    TmodData(TmodDatabase& database, IAreaChooser& areaChooser);

    // The document folder ending in a separator, or "onbekend !!" when none is found. Remembered once found.
    std::string GetDocDir();

    TNotifyTextEventExt OnLog;

  private:
    TmodDatabase& database_;
    IAreaChooser& areaChooser_;
    std::string FDocDirChosen;
};

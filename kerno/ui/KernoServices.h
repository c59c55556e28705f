#pragma once

#include <memory>

class TmodFrames;
class TmodExcel;

// The data modules of the report client that need no window: the module switches, the spreadsheet export,
// the domain lookups, the settings and the person library. Batch mode creates only these; the window
// program creates them too, before its windows. Each is reachable through its global accessor while this
// exists; they are destroyed in reverse order.
class TKernoServices {
  public:
    TKernoServices();
    ~TKernoServices();
    TKernoServices(const TKernoServices&) = delete;
    TKernoServices& operator=(const TKernoServices&) = delete;

  private:
    std::unique_ptr<TmodFrames> FFrames;
    std::unique_ptr<TmodExcel> FExcel;
};

// The start-up work of the report client, the same for the window and for batch mode: the log switch
// ("DoLog"), the settings file nelo.ini, the export folder, the connection and the module switch file.
// True when connected; a failure has been reported through the log's error hand-over (an error box, or
// standard error in batch mode).
bool StartKerno(bool DoLog);

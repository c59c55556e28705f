#pragma once

// The report client's session and its one global instance.

#include "uFbBaseDatabase.h"

// Adds nothing to the base session; it exists so that the programs name their session's class.
class TPelvanDatabase : public TFbBaseDatabase {
  public:
    TPelvanDatabase() = default;
};

// The process-wide session, created on first use. A program calls it at the start of main(), right after
// AppLog(), so that it exists before any window; it is destroyed after main() returns (after every window),
// disconnecting when still connected. Programs disconnect it themselves when the main window closes.
TPelvanDatabase& PelvanDatabase();

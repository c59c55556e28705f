#pragma once

#include "SetupSession.h"

// Reads the connected database as the programs will: the list of tables and every row of each table (as a
// count), so that a damaged or incomplete database file, whose first pages still open, fails here and not
// later in a report. Raises XOException with a Dutch sentence naming the table that could not be read and
// the engine's text on its own line below it. An empty database (before the schema script) has nothing to
// read and passes; a table the user has no right to read is left out.
void ReadEveryTable(ISetupSession& session);

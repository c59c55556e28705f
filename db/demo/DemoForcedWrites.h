#pragma once

#include <string>

// Switches synchronous page writes ("forced writes") of a database file on or off. The generator writes
// millions of rows into a new file: it switches them off while it fills the file and on again when it is
// done, so that the finished database runs as safely as any other. Opens and closes a connection of its
// own; no other connection may be open to the file at that moment.
void SetDemoForcedWrites(const std::string& path, bool on);

#pragma once

#include <functional>
#include <memory>

class TFbBaseDatabase;

// The database session of a calculation worker: an attachment of its own, with the parameters of the
// program's session, so that a calculation on the worker's thread never shares a connection with the window.

// Opens the session; runs on the worker's thread.
using TSessionOpener = std::function<std::unique_ptr<TFbBaseDatabase>()>;

// An opener of a second session like the given one, which must outlive the opener (the program's session
// does; its parameters are set at start-up). While the given session is not connected (asked here, on the
// calling thread), the opened one is not either: its statements fail as the given session's would.
TSessionOpener SessionLike(const TFbBaseDatabase& session);

/*
 * Connection is asked once, here; the returned opener then always makes an unconnected session or
 * always a second session of the given one.
 */
#include "WorkerSession.h"

#include "uFbBaseDatabase.h"

TSessionOpener SessionLike(const TFbBaseDatabase& session) {
    if (!session.Connected()) {
        return [] { return std::make_unique<TFbBaseDatabase>(); };
    }
    return [&session] { return session.OpenSecondSession(session.DatabaseName() + " (berekening)"); };
}

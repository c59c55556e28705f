#include "PelvanDatabase.h"

TPelvanDatabase& PelvanDatabase() {
    // AppLog() is created first, so that it outlives the session that logs to it.
    AppLog();
    static TPelvanDatabase session;
    return session;
}

#pragma once

#include "FbQuery.h"

// The report code's older name for the one guard of open result sets, TQueryGuard of the data-access layer:
// it closes the result set when the scope ends, on every path, which gives its pool slot back. It is the
// same class, not a second guard. New code takes the result set into the guard where it is opened, so that
// nothing can happen between the two:
//
//     TQueryGuard q(Database.OpenQuery(sql, ltDebug));
//     for (; !q->Eof(); q->Next()) { ... }
using TQueryCloser = TQueryGuard;

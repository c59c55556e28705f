#pragma once

#include "FbQuery.h"

// The report code's name for the one guard of open result sets, TQueryGuard of the data-access layer: it
// closes the result set when the scope ends, on every path, which gives its pool slot back.
using TQueryCloser = TQueryGuard;

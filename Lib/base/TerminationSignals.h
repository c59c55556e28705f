#pragma once

#include <functional>

// Ends a program in order on SIGTERM and SIGINT (kill, Ctrl-C, logging off), whatever handlers libraries
// install: the embedded database engine puts its own handlers in place when it attaches, and they swallow
// the signals. Here the two signals are blocked in every thread and taken by one watcher thread with sigwait,
// so a library handler never sees them and the program's reaction runs as ordinary code, not inside a signal
// handler.
//
// Install() must be called first thing in main, before any thread exists (threads inherit the blocked set).
// The first signal sets Requested() and calls the handler on the watcher thread; the handler asks the
// program to stop at its next safe point (quit the event loop, stop between two steps). A second signal ends
// the process at once with exit code 128 + signal, for a program that no longer responds.
namespace TerminationSignals {

void Install();
// Replaces the handler; without one the first signal already ends the process (exit code 128 + signal).
void SetHandler(std::function<void(int signal)> handler);
bool Requested();
// The signal that was received, 0 when none.
int Received();
// Exit code for a program that stopped because of the signal: 128 + signal.
int ExitCode();
// For tests: forget a received signal.
void Reset();

}  // namespace TerminationSignals

#pragma once

// How the log's threads reach the GUI through the installed hooks, and how they are stopped.

#include <atomic>
#include <functional>
#include <thread>

#include "uLog.h"

// True unless a program installed hooks that say the application is gone or going.
bool LogApplicationAlive();
// Runs f on the main thread and waits; without hooks, runs it here.
void LogRunOnMainThread(const std::function<void()>& f);
// Waits until the thread has set finished and joins it. With serveMainThread the installed
// ProcessMainThreadEvents hook runs while waiting (the caller is the main thread).
void WaitForLogThread(std::thread& thread, const std::atomic<bool>& finished, bool serveMainThread);
// Sets the calling thread to the lowest scheduling priority.
void LowerThreadPriority();

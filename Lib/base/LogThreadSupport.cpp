/*
 * Routes the log threads' GUI work through the installed hooks, falling back to direct calls when
 * a hook is missing.
 */
#include "LogThreadSupport.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

bool LogApplicationAlive() {
    const LogGuiHooks& hooks = GetLogGuiHooks();
    // With no ApplicationAlive hook the application counts as alive.
    return !hooks.ApplicationAlive || hooks.ApplicationAlive();
}

void LogRunOnMainThread(const std::function<void()>& f) {
    const LogGuiHooks& hooks = GetLogGuiHooks();
    if (hooks.RunOnMainThread) {
        hooks.RunOnMainThread(f);
    } else {
        f();
    }
}

void WaitForLogThread(std::thread& thread, const std::atomic<bool>& finished, bool serveMainThread) {
    if (!thread.joinable()) {
        return;
    }
    if (serveMainThread) {
        // The main thread keeps serving its events while it waits. This lets a worker blocked in
        // LogRunOnMainThread finish its call and set finished.
        while (!finished.load()) {
            const LogGuiHooks& hooks = GetLogGuiHooks();
            if (hooks.ProcessMainThreadEvents) {
                hooks.ProcessMainThreadEvents();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    thread.join();
}

void LowerThreadPriority() {
    // On Linux the nice value belongs to the thread; failure only leaves the normal priority.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
}

/*
 * Routes SIGTERM and SIGINT to one detached watcher thread: Install blocks them in the calling
 * thread and starts the watcher, which takes them with sigwait, records the first in an atomic and
 * runs the handler set by SetHandler.
 */
#include "TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::atomic<int> received{0};
std::mutex handlerMutex;
std::function<void(int)> handler;
std::once_flag installed;

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void Watch() {
    const sigset_t set = TerminationSet();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        int expected = 0;
        // Only a signal that finds zero recorded passes this exchange; any later one, until Reset,
        // ends the process at once, as does a first with no handler.
        if (!received.compare_exchange_strong(expected, signal)) {
            // Asked twice: the program did not get to its safe point in time.
            _exit(128 + signal);
        }
        std::function<void(int)> current;
        {
            std::lock_guard lock(handlerMutex);
            // The handler is copied under the lock and run without it, so it may call SetHandler
            // itself.
            current = handler;
        }
        if (!current) {
            _exit(128 + signal);
        }
        current(signal);
    }
}

}  // namespace

namespace TerminationSignals {

void Install() {
    std::call_once(installed, [] {
        const sigset_t set = TerminationSet();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
        std::thread(Watch).detach();
    });
}

void SetHandler(std::function<void(int)> newHandler) {
    std::lock_guard lock(handlerMutex);
    handler = std::move(newHandler);
}

bool Requested() {
    return received.load() != 0;
}

int Received() {
    return received.load();
}

int ExitCode() {
    return 128 + received.load();
}

void Reset() {
    received.store(0);
}

}  // namespace TerminationSignals

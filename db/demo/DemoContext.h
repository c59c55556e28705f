#pragma once

#include <functional>
#include <string>

#include "DemoOptions.h"
#include "DemoRowSink.h"

// What every part of the generator shares: the options, the fixed "today", the sink and the progress report.
struct TDemoContext {
    const TDemoOptions& Options;
    TDemoRowSink& Sink;
    // Midnight of the day that counts as today; the data runs from three years before it up to it.
    double Today = 0;
    double Start = 0;
    std::function<void(const std::string&)> Progress;

    int Scale() const { return Options.Scale; }
    void Report(const std::string& text) const {
        if (Progress)
            Progress(text);
    }
};

#pragma once

// The summary line of a benchmark that bench/run collects into its table:
//   @result <TAB> measure <TAB> ours <TAB> anchor <TAB> ratio <TAB> goal <TAB> met
// Numbers are written plainly (never with an exponent), with fewer decimals as they grow.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

// value with `decimals` decimals, or, with decimals < 0, with about three significant digits (at most three
// decimals, none from 100 on) and without trailing zeros.
inline std::string FormatNumber(double value, int decimals = -1) {
    const bool trim = decimals < 0;
    if (trim) {
        const double size = std::fabs(value);
        decimals = size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : 3;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    if (trim && s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    return s;
}

// "<= 1.2x" or ">= 100x"; "-" when no goal is set.
inline void FormatGoal(char* out, std::size_t size, double goal, bool faster) {
    if (goal <= 0) {
        std::snprintf(out, size, "-");
    } else {
        std::snprintf(out, size, "%s %sx", faster ? ">=" : "<=", FormatNumber(goal).c_str());
    }
}

// Ours against the anchor as ours / anchor (lower is better; goal: at most goalMax), or, with faster set, as
// anchor / ours (goal: at least goalMin times faster). A goal of 0 means no goal is set.
inline std::string BenchResultLine(const char* measure, double ours, double anchor, const char* unit,
                                   double goal, bool faster = false) {
    const double ratio = faster ? anchor / ours : ours / anchor;
    const char* met = goal <= 0 ? "-" : ((faster ? ratio >= goal : ratio <= goal) ? "yes" : "NO");
    char goalText[32];
    FormatGoal(goalText, sizeof goalText, goal, faster);
    return std::string("@result\t") + measure + "\t" + FormatNumber(ours) + " " + unit + "\t" +
           FormatNumber(anchor) + " " + unit + "\t" + FormatNumber(ratio, 2) + "x\t" + goalText + "\t" + met;
}

inline void PrintBenchResult(const char* measure, double ours, double anchor, const char* unit, double goal,
                             bool faster = false) {
    std::printf("%s\n", BenchResultLine(measure, ours, anchor, unit, goal, faster).c_str());
    std::fflush(stdout);
}

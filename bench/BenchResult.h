#pragma once

// The summary line of a benchmark that bench/run collects into its table:
//   @result <TAB> measure <TAB> ours <TAB> anchor <TAB> ratio <TAB> goal <TAB> met
#include <cstddef>
#include <cstdio>

// Ours against the anchor as ours / anchor (lower is better; goal: at most goalMax), or, with faster set, as
// anchor / ours (goal: at least goalMin times faster). A goal of 0 means no goal is set.
inline void PrintBenchResult(const char* measure, double ours, double anchor, const char* unit, double goal,
                             bool faster = false) {
    const double ratio = faster ? anchor / ours : ours / anchor;
    const char* met = goal <= 0 ? "-" : ((faster ? ratio >= goal : ratio <= goal) ? "yes" : "NO");
    char goalText[32] = "-";
    if (goal > 0) {
        std::snprintf(goalText, sizeof goalText, "%s %.2gx", faster ? ">=" : "<=", goal);
    }
    std::printf("@result\t%s\t%.3g %s\t%.3g %s\t%.2fx\t%s\t%s\n", measure, ours, unit, anchor, unit, ratio,
                goalText, met);
    std::fflush(stdout);
}

#pragma once

#include <string>
#include <vector>

// Names of the word-processor programs whose running processes count as "a word processor is open".
const std::vector<std::string>& WordProcessorProcessNames();

// True when a process of the current user runs one of those programs (read from /proc). procRoot lets tests
// point at a prepared folder.
bool WordProcessorRunning(const std::string& procRoot = "/proc");

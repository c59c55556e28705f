#pragma once

#include <string>
#include <vector>

class TFbBaseDatabase;

// The user choice of the reports: position 0 is "allemaal" with id -1, then every user with a name, ordered
// by name. The two lists stay parallel.
void FillGebruikerList(TFbBaseDatabase& Database, std::vector<int>& IDList, std::vector<std::string>& Names);

#pragma once

#include <vector>

class TFbBaseDatabase;

// Merges duplicate person records into a main person ("Voeg samen" of the person search). For each duplicate
// in order: its children and history rows are deleted, its documents, roles and archived roles move to the
// main person, and the duplicate itself is deleted. All duplicates go in one transaction: committed after
// the last one, rolled back (and the error raised again) when any statement fails, so that no person is ever
// half merged. A duplicate equal to the main person is skipped.
void VoegPersonenSamen(TFbBaseDatabase& Database, int HoofdPersoonID,
                       const std::vector<int>& DubbelPersoonIDs);

#pragma once

// What the benchmark times, by what the nurse waits for (one file each).

class QString;

namespace bench {

class Station;

void timeLists(Station &s);          // Lists.cpp: polls, the patient list, searches, lookups, wide lists
void timeChart(Station &s);          // Chart.cpp: chart openings, the laboratory list
void timeLaboratoryTab(Station &s);  // Chart.cpp: the laboratory tab first shown
void timeWindows(Station &s);        // Windows.cpp
void timeReports(Station &s);        // Reports.cpp
void timeSaves(Station &s);          // Saves.cpp
void timeWideLists(Station &s);      // Lists.cpp: wide lists beside raw SQLite
void checkPlans(Station &s);         // Lists.cpp: the plan of every statement sent

// Saves.cpp: another workstation saving in a loop until stdin closes.
int runOtherWorkstation(const QString &dataFolder, const QString &scripts);

} // namespace bench

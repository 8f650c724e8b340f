#pragma once

// The configuration file KALVENTO.CFG in the current directory: the cost-log
// name on line 1, the log layout on line 2, then one node-table line each.
// A name that holds blanks or tabs is written in double quotes, with \" and
// \\ inside; every other name stands as it is, so older files read the same.

// Loads costLogName, logLayout and NodeZoneList, then applies "-c".
void readConfiguration();

// Stores costLogName, logLayout and NodeZoneList through a temporary file
// that replaces the old one only once it is complete; only a regular file, or
// none, is replaced (see TextOutputFile). True when written.
// Lines that the last read could not take (line 2 without a number) are
// kept at the end of the node table, so that they are not lost.
bool writeConfiguration();

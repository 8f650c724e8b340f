#pragma once

// The configuration file KALVENTO.CFG in the current directory: the cost-log
// name on line 1, the log layout on line 2, then one node-table line each.
// A name that holds blanks or tabs is written in double quotes, with \" and
// \\ inside; every other name stands as it is, so older files read the same.

// How the last readConfiguration took the file. A file that it did not take
// whole is never written over: what it did not read would be lost, or
// change its meaning, with the next read.
enum class ConfigurationRead {
    whole,           // read to its end; also no file, or no regular file
    notOpened,       // the file is there, but could not be opened
    readFailed,      // a read failed before the end
    endedAtCtrlZ,    // a Ctrl-Z stands before the end
    lineTooLong,     // a line was longer than a line may be, and cut
    noLayoutNumber,  // line 2 holds no number, and more text follows
};

// Loads costLogName, logLayout and NodeZoneList, then applies "-c".
void readConfiguration();
ConfigurationRead lastConfigurationRead();

// Stores costLogName, logLayout and NodeZoneList through a temporary file
// that replaces the old one only once it is complete; only a regular file, or
// none, is replaced (see TextOutputFile). True when written; false, and the
// file left as it is, also when the last read did not take it whole.
bool writeConfiguration();

#pragma once

// The start of the program and its end: the command line, the main window
// and the message loop, with every exception that ends them shown.

// Takes the cost-log path of the last argument that begins with "-c".
void scanCommandLine(int argc, char* argv[]);

// Runs body; an exception that leaves it is shown in a message box titled
// "exception box" on the desktop.
void runShowingExceptions(void (*body)());

// The whole program: the command line, the main window and the message
// loop until the window closes. Always 0.
int runProgram(int argc, char* argv[]);

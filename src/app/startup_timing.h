// The start-up timing (CORVAN_STARTUP_TIMING): the program ends once the
// main window's first frame, its controls drawn, has reached the window
// system, after one line on stderr: "startup-timing: painted MS splash MS
// rss_kb KB anon_kb KB heap_kb KB", that moment on the monotonic clock and
// the splash's wait, both in milliseconds, then the process's resident set,
// its anonymous part and malloc's heap in use at that moment. The start-up
// benchmark starts the program so and takes its time from exec to that
// frame, the splash's wait aside, and the main window's memory.
//
// With CORVAN_STARTUP_DATALOG set to a data-log file as well, the program
// takes a user's road to that log from the main window's first frame:
// Data_Log > Data Logging, Open File, the file's path (a name: in the folder
// the dialog opens in, the current folder at first) typed into the file
// dialog and confirmed, the graph window shown; then Exit and Open File
// again, CORVAN_STARTUP_OPENINGS times (1 by default). At each graph
// window's first frame it writes "startup-timing: opening N painted MS
// splash MS rss_kb ..." and stops itself (SIGSTOP) until the benchmark,
// which reads the process's memory from outside meanwhile, lets it go on
// (SIGCONT); after the last opening it ends.
#pragma once

// Installs the timing when CORVAN_STARTUP_TIMING is set.
void StartupTiming_Install();

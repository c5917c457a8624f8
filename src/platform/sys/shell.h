// Opening documents with the desktop's viewer, running helper programs, and
// the beep.
//
// Sys_ShellOpen stands where the Windows program called ShellExecute "open":
// it starts xdg-open with the path as its one argument, passed as argv and
// never through a shell, so a file name with blanks, quotes or ";" is just a
// file name. It does not wait for the viewer. Its result follows the
// ShellExecute convention the callers test: above 32 for success, 32 or less
// for a failure (2 file not found, 31 no program to open it with, 0 out of
// resources).
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int kSysShell_Ok = 42;
constexpr int kSysShell_FileNotFound = 2;
constexpr int kSysShell_NoAssociation = 31;
constexpr int kSysShell_OutOfResources = 0;

int Sys_ShellOpen(std::string_view path);

// The program Sys_ShellOpen starts ("xdg-open"; "" restores it), looked up
// along PATH.
void Sys_ShellOpen_SetProgram(const std::string& program);

// Tests: a function that receives each path instead of a program being
// started, and whose result is returned; nullptr restores the real thing.
using SysShellOpenHandler = int (*)(const std::string& nativePath);
void Sys_ShellOpen_SetHandler(SysShellOpenHandler handler);

// Starts argv[0] (looked up along PATH) with the arguments as given, no
// shell between. Sys_RunAndWait waits for it and returns its exit code (-1
// when it could not be started or was killed); Sys_RunDetached returns at
// once (true when the program was found and started).
int Sys_RunAndWait(const std::vector<std::string>& argv);
bool Sys_RunDetached(const std::vector<std::string>& argv);

// Runs work in a child process, a copy of this one, and waits for it;
// returns work's result as the child's exit code (0 to 255), -1 when no
// child could be made or it was killed. Nothing work changes in memory
// reaches this process: it is how a piece of work that fills the program's
// shared state (a READ, say) runs without leaving any of it behind. Only
// for a process that has started no threads (before the toolkit starts).
int Sys_RunInChild(int (*work)());

// True when the program can be found along PATH (or is an executable path).
bool Sys_ProgramExists(std::string_view program);

// The short beep of the system. The toolkit installs the desktop's beep;
// without one, the terminal bell is rung when there is a terminal.
using SysBeepHandler = void (*)();
void Sys_Beep();
void Sys_SetBeepHandler(SysBeepHandler handler);

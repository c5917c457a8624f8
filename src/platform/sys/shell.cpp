// Shell open, helper programs and the beep on Linux (see shell.h).
//
// Programs are started with fork and execv of a path resolved beforehand,
// so that the child between fork and exec only makes async-signal-safe
// calls. A detached program is started through an intermediate child that
// exits at once; the program is then adopted by init and never stays a
// zombie of ours. Sys_RunInChild forks without exec: the child runs the
// work on its copy of the program's memory and ends with _exit.
#include "platform/sys/shell.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/sys/folders.h"

namespace {
std::string gShellProgram;
SysShellOpenHandler gShellHandler = nullptr;
SysBeepHandler gBeepHandler = nullptr;

bool IsExecutableFile(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

std::string ResolveProgram(std::string_view program) {
  if (program.empty()) return "";
  if (program.find('/') != std::string_view::npos) {
    std::string p(program);
    return IsExecutableFile(p) ? p : "";
  }
  const char* path = std::getenv("PATH");
  std::string list = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t i = 0;
  while (i <= list.size()) {
    size_t j = list.find(':', i);
    if (j == std::string::npos) j = list.size();
    std::string dir = list.substr(i, j - i);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + std::string(program);
    if (IsExecutableFile(candidate)) return candidate;
    i = j + 1;
  }
  return "";
}

std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
  out.push_back(nullptr);
  return out;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

bool Sys_ProgramExists(std::string_view program) { return !ResolveProgram(program).empty(); }

int Sys_RunAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::string exe = ResolveProgram(argv[0]);
  if (exe.empty()) return -1;
  std::vector<char*> args = ArgvOf(argv);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execv(exe.c_str(), args.data());
    _exit(127);
  }
  return WaitFor(pid);
}

int Sys_RunInChild(int (*work)()) {
  if (work == nullptr) return -1;
  std::fflush(nullptr);  // what is buffered now is written once, not twice
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int result = work();
    std::fflush(nullptr);
    _exit(result & 0xFF);
  }
  return WaitFor(pid);
}

bool Sys_RunDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::string exe = ResolveProgram(argv[0]);
  if (exe.empty()) return false;
  std::vector<char*> args = ArgvOf(argv);
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execv(exe.c_str(), args.data());
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  return WaitFor(pid) == 0;
}

void Sys_ShellOpen_SetProgram(const std::string& program) { gShellProgram = program; }
void Sys_ShellOpen_SetHandler(SysShellOpenHandler handler) { gShellHandler = handler; }

int Sys_ShellOpen(std::string_view path) {
  std::string native = Sys_NativePath(path);
  if (native.empty() || (!Sys_FileExists(native) && !Sys_FolderExists(native))) return kSysShell_FileNotFound;
  if (gShellHandler) return gShellHandler(native);
  std::string program = gShellProgram.empty() ? std::string("xdg-open") : gShellProgram;
  if (!Sys_ProgramExists(program)) return kSysShell_NoAssociation;
  return Sys_RunDetached({program, native}) ? kSysShell_Ok : kSysShell_OutOfResources;
}

void Sys_SetBeepHandler(SysBeepHandler handler) { gBeepHandler = handler; }

void Sys_Beep() {
  if (gBeepHandler) {
    gBeepHandler();
    return;
  }
  if (isatty(STDERR_FILENO)) {
    ssize_t ignored = write(STDERR_FILENO, "\a", 1);
    (void)ignored;
  }
}

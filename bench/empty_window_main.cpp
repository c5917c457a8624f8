// corvan_empty_window: the floor of the start-up benchmarks. A Qt Widgets
// program that shows one empty window and ends once its first frame has
// gone to the window system and the window system has taken it (as
// corvan-programmer does with its main window), after one line on stderr: "startup-timing: painted MS splash 0 rss_kb KB anon_kb
// KB heap_kb KB", that moment on the monotonic clock in milliseconds and
// its memory then (the line corvan-programmer writes with
// CORVAN_STARTUP_TIMING set), and a stop of its own (SIGSTOP) in which the
// benchmark reads its memory from outside.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

#include "platform/sys/process_memory.h"

namespace {

class EmptyWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, this, [] {
      QGuiApplication::sync();
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
      std::fprintf(stderr, "startup-timing: painted %.3f splash 0", ms);
      Sys_PrintProcessMemory(stderr);
      std::fputc('\n', stderr);
      std::fflush(stderr);
      ::raise(SIGSTOP);  // the benchmark reads the memory from outside, then lets it end
      _exit(0);
    });
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EmptyWindow w;
  w.resize(566, 381);
  w.show();
  return app.exec();
}

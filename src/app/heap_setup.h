// The heap's set-up, made once as the process starts, before anything
// allocates much: the program's (src/app/main.cpp) and the benchmark
// program's, whose rows measure the program's own code under the heap the
// program runs with (bench/bench_main.cpp).
#pragma once

void Heap_SetUp();
// The start-up is over (the main window's first frame is on the screen):
// from now on memory freed at the heap's top goes back to the system as by
// default.
void Heap_StartUpDone();

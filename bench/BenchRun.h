#pragma once
#include <vector>

#include "climb/Climb.h"

// What every part of the quality benchmark times and runs its solves with.

/// The calling thread's processor time in seconds: a solve's own cost,
/// whatever else loads the machine.
double ThreadSeconds();

/// Wall time in seconds, from an arbitrary start.
double WallSeconds();

/// The middle of v (the upper of the two middles), 0 when v is empty.
double MedianOf(std::vector<double> v);

/// A parallel runner that runs the jobs one after another on the calling thread.
void RunInOrder(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult* results);

/// A parallel runner over the platform's threads, as the command line climbs.
void RunOnCores(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult* results);

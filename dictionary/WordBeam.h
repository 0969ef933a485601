#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "climb/Problem.h"

// Keys for a text with word divisions found as dictionary solvers find
// them: the cipher words taken one at a time, each given every list word
// that fits its letter pattern under the key so far (or left unread, as a
// name may be), and the best partial keys by their words' scores go on.
// The annealing's random starts miss a reading that no common word leads
// to; this search tries the commonest readings in order instead.

/// The best `most` distinct keys of a search `width` partial keys wide over
/// the cipher words of problem (UsesDivisions), best first by their words'
/// scores. Each is complete: a symbol no read word gave a letter gets a
/// free letter, the commonest letters to the commonest symbols.
std::vector<std::vector<int8_t>> WordBeamKeys(const ClimbProblem& problem, size_t width, size_t most);

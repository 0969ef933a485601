#pragma once
#include "textio/Str255.h"
#include "textio/TextStream.h"

// The state of the run, for the whole process.
extern Str255 FileName;
extern TextStream LetterFile;
extern Str255 LetterText;
extern Str255 Tip;

/// The whole conversation, from the first prompt to the end of the process.
/// The standard streams must be set up.
[[noreturn]] void RunDialogue();

/// Fills LetterText from LetterFile: the first 255 bytes above 64, in order.
void CollectLetters();

/// Writes the report of every window of LetterText that repeats like Tip.
void SearchAndReport();

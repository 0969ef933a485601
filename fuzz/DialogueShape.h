#pragma once
// A small parser for what the dialogue writes: the file name prompt, then a
// quit, the open failure form, or the tip prompt and then a quit or the
// report with its lines and the final pause; and the failure report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct KnownAnswers {
  std::string name;   // the first answer, always known
  bool opens = true;  // the open succeeds (or the text is standard input)
  bool tipKnown = false;
  std::string tip;
  bool lettersKnown = false;
  std::string letters;
};

struct Shape {
  bool ok = false;
  bool complete = false;           // ended where a run may end, nothing after
  std::vector<size_t> promptEnds;  // offsets just after each prompt
  std::string why;                 // what did not fit, when not ok
};

/// With mayStop the output may stop anywhere (lost or cut output); without
/// it, it must be one whole dialogue.
Shape ParseDialogue(const std::string& out, const KnownAnswers& known, bool mayStop);

/// Length of the failure report for code at the end of out, with its three
/// addresses, the first two equal; 0 when out does not end with one. With
/// upTo below the report's length, only its first upTo bytes are looked for.
size_t FailureReportLength(const std::string& out, uint16_t code, size_t upTo = 1000);

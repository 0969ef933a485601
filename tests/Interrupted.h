#pragma once
// What the tests of an interrupted run share, on Linux and on Windows: the
// text it searches, and what its --json output must be.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

/// 8 MiB of random capitals: --json A has a hit at each, seconds of output
/// that the interrupts come long before the end of.
inline std::string InterruptedText() {
  std::string text(8 << 20, ' ');
  uint32_t random = 1;
  for (char& symbol : text) {
    random = random * 1103515245u + 12345u;
    symbol = static_cast<char>('A' + (random >> 16) % 26);
  }
  return text;
}

/// "" when output is empty or ends with a line end and each line is a JSON
/// object; else what is wrong and where.
inline std::string JsonLinesProblem(const std::string& output) {
  if (output.empty()) return "";
  if (output.back() != '\n') return "the last line is cut at byte " + std::to_string(output.size());
  for (size_t at = 0, end; at < output.size(); at = end + 1) {
    end = output.find('\n', at);
    // Valid JSON that opens with a brace is an object; checked without
    // building it, since an interrupted run leaves megabytes.
    bool object = output[at] == '{' && nlohmann::json::accept(output.begin() + static_cast<std::ptrdiff_t>(at),
                                                              output.begin() + static_cast<std::ptrdiff_t>(end));
    if (!object) return "the line at byte " + std::to_string(at) + " is no JSON object";
  }
  return "";
}

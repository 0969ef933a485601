// TEMPORARY stand-in, removed when the built-in tables land.
#include <cmath>
#include <fstream>
#include <string>

#include "lang/NgramTable.h"

bool StandInTable(NgramTable& table) {
  std::string text;
  for (const char* f : {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/GFDL-1.3",
                        "/usr/share/common-licenses/LGPL-2.1", "/usr/share/common-licenses/GPL-2",
                        "/usr/share/common-licenses/Apache-2.0", "/usr/share/common-licenses/MPL-2.0",
                        "/usr/share/common-licenses/Artistic", "/usr/share/common-licenses/GPL-1"}) {
    std::ifstream in(f);
    char ch;
    while (in.get(ch)) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
      if (ch >= 'A' && ch <= 'Z') text += ch;
    }
  }
  table.name = "en";
  table.letters.clear();
  for (uint32_t c = 'A'; c <= 'Z'; ++c) table.letters.push_back(c);
  table.order = 4;
  std::vector<double> count(26 * 26 * 26 * 26, 0.0);
  for (size_t i = 0; i + 4 <= text.size(); ++i) {
    size_t idx = 0;
    for (size_t j = 0; j < 4; ++j) idx = idx * 26 + static_cast<size_t>(text[i + j] - 'A');
    count[idx] += 1;
  }
  double total = static_cast<double>(text.size() - 3);
  table.floor = static_cast<float>(std::log10(0.01 / total));
  table.logProb.resize(count.size());
  for (size_t i = 0; i < count.size(); ++i) {
    table.logProb[i] = count[i] > 0 ? static_cast<float>(std::log10(count[i] / total)) : table.floor;
  }
  return text.size() > 1000;
}

#include "bench/QualityCiphers.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "lang/TableFile.h"

#include "climb/Random.h"

namespace {

bool Attribution(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return line == "%" || (i != std::string::npos && i > 0 && line.compare(i, 2, "--") == 0);
}

void AddText(BenchSetup& setup, std::istream& in) {
  std::string line;
  bool inWord = false;
  while (std::getline(in, line)) {
    if (Attribution(line)) continue;
    for (char ch : line) {
      char up = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
      bool letter = up >= 'A' && up <= 'Z';
      // An apostrophe keeps a word together ("don't" is one word of 4).
      if (!letter && ch == '\'' && inWord) continue;
      if (letter && !inWord) {
        setup.wordStart.push_back(static_cast<uint32_t>(setup.letters.size()));
        setup.wordLength.push_back(0);
      }
      if (letter) {
        setup.letters += up;
        ++setup.wordLength.back();
      }
      inWord = letter;
    }
    inWord = false;
  }
}

// The dense numbering of cipher, by first appearance, and the true letter of each.
void Densify(Cipher& c, const std::vector<uint16_t>& symbolOf) {
  std::vector<int> dense(65536, -1);
  std::vector<uint16_t> text;
  for (size_t i = 0; i < symbolOf.size(); ++i) {
    uint16_t s = symbolOf[i];
    if (dense[s] < 0) {
      dense[s] = static_cast<int>(c.truth.size());
      c.truth.push_back(static_cast<int8_t>(c.plain[i] - 'A'));
    }
    text.push_back(static_cast<uint16_t>(dense[s]));
    c.bytes.push_back(static_cast<uint8_t>(65 + s));
  }
  c.keyed = MakeKeyedText(text.data(), text.size(), static_cast<unsigned>(c.truth.size()));
}

void CutPlain(const BenchSetup& setup, size_t length, Random& random, Cipher& c) {
  size_t w;
  do {
    w = RandomBelow(random, static_cast<uint32_t>(setup.wordStart.size()));
  } while (setup.wordStart[w] + length > setup.letters.size());
  uint32_t from = setup.wordStart[w];
  c.plain = setup.letters.substr(from, length);
  for (size_t k = w; k < setup.wordStart.size() && setup.wordStart[k] + setup.wordLength[k] <= from + length; ++k) {
    c.wordStart.push_back(setup.wordStart[k] - from);
    c.wordLength.push_back(setup.wordLength[k]);
  }
}

bool ReadTable(const std::string& name, NgramTable& table) {
  std::ifstream in(name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  return in.good() || in.eof() ? ReadTableFile(bytes.data(), bytes.size(), table, problem) : false;
}

}  // namespace

bool LoadSetup(const std::vector<std::string>& files, const std::string& tableFile, BenchSetup& setup) {
  for (const std::string& name : files) {
    std::ifstream in(name);
    if (!in) return false;
    AddText(setup, in);
  }
  if (tableFile.empty() ? !BuiltinTable("en", setup.raw) : !ReadTable(tableFile, setup.raw)) return false;
  setup.table = ScaleTable(setup.raw);
  return setup.letters.size() > 10000;
}

Cipher MakeSimpleCipher(const BenchSetup& setup, size_t length, uint64_t seed) {
  Random random = SeedRandom(seed);
  Cipher c;
  CutPlain(setup, length, random, c);
  uint16_t key[26];
  for (uint16_t l = 0; l < 26; ++l) key[l] = l;
  for (uint32_t i = 26; i > 1; --i) std::swap(key[i - 1], key[RandomBelow(random, i)]);
  std::vector<uint16_t> symbols;
  for (char p : c.plain) symbols.push_back(key[p - 'A']);
  Densify(c, symbols);
  return c;
}

Cipher MakeHomophonicCipher(const BenchSetup& setup, size_t length, unsigned symbols, uint64_t seed) {
  Random random = SeedRandom(seed);
  Cipher c;
  c.kind = KeyKind::Homophonic;
  CutPlain(setup, length, random, c);
  double count[26] = {};
  for (char p : setup.letters) count[p - 'A'] += 1;
  // One symbol each, the rest to the letter with most text per symbol.
  unsigned share[26];
  std::fill(share, share + 26, 1u);
  for (unsigned given = 26; given < symbols; ++given) {
    int best = 0;
    for (int l = 1; l < 26; ++l) {
      if (count[l] / share[l] > count[best] / share[best]) best = l;
    }
    ++share[best];
  }
  std::vector<uint16_t> order(symbols);
  for (uint16_t s = 0; s < symbols; ++s) order[s] = s;
  for (uint32_t i = symbols; i > 1; --i) std::swap(order[i - 1], order[RandomBelow(random, i)]);
  uint16_t first[27];
  first[0] = 0;
  for (int l = 0; l < 26; ++l) first[l + 1] = static_cast<uint16_t>(first[l] + share[l]);
  std::vector<uint16_t> text;
  for (char p : c.plain) {
    int l = p - 'A';
    text.push_back(order[first[l] + RandomBelow(random, share[l])]);
  }
  Densify(c, text);
  return c;
}

std::string PickCrib(const Cipher& cipher, size_t shortest, size_t longest) {
  std::vector<size_t> fit;
  for (size_t k = 0; k < cipher.wordStart.size(); ++k) {
    if (cipher.wordLength[k] >= shortest && cipher.wordLength[k] <= longest) fit.push_back(k);
  }
  if (fit.empty()) return {};
  uint64_t seed = 0;
  for (char p : cipher.plain) seed = MixSeed(seed, static_cast<uint64_t>(p));
  Random random = SeedRandom(seed);
  size_t k = fit[RandomBelow(random, static_cast<uint32_t>(fit.size()))];
  return cipher.plain.substr(cipher.wordStart[k], cipher.wordLength[k]);
}

double ShareRight(const Cipher& cipher, const std::vector<int8_t>& key) {
  size_t right = 0;
  for (size_t i = 0; i < cipher.plain.size(); ++i) {
    if (key[cipher.keyed.text[i]] == cipher.plain[i] - 'A') ++right;
  }
  return static_cast<double>(right) / static_cast<double>(cipher.plain.size());
}

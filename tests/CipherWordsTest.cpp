// The word evidence of a text with word divisions: where words begin in a
// layout, when a text counts as divided, the words' score against a plain
// recount (with the pairs of words that go together), and the starts drawn
// from fitting words or searched for through the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "climb/CipherWords.h"
#include "climb/Random.h"
#include "climb/WordFit.h"
#include "dictionary/WordBeam.h"
#include "lang/TableFile.h"

namespace {

// A layout's word starts as the program finds them: each byte above 64 a symbol.
std::vector<uint8_t> StartsOf(const std::string& layout) {
  const std::vector<uint8_t> bytes(layout.begin(), layout.end());
  std::vector<uint64_t> offsets, ends;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] <= 64) continue;
    offsets.push_back(i);
    ends.push_back(i + 1);
  }
  return StartsOfLayout(bytes, offsets, ends);
}

// The words of a layout as the starts cut its symbols, one string a word.
std::string WordsOf(const std::string& layout) {
  const std::vector<uint8_t> starts = StartsOf(layout);
  std::string words;
  size_t k = 0;
  for (char c : layout) {
    if (static_cast<uint8_t>(c) <= 64) continue;
    if (k > 0 && starts[k] != 0) words += '|';
    words += c;
    ++k;
  }
  return words;
}

TEST(CipherWords, LayoutKeepsApostropheWordsWholeAndSplitsAtHyphens) {
  const struct {
    const char* layout;
    const char* words;
  } cases[] = {
      {"XY'Z AB", "XYZ|AB"},         // DON'T is DONT, as the lists spell it
      {"ABCC-DEFGE", "ABCC|DEFGE"},  // both halves checked
      {"XY''Z", "XY|Z"},             // two apostrophes are no contraction
      {"AB, CD.\nEF", "AB|CD|EF"},   // punctuation and line ends divide
      {"'AB' CD", "AB|CD"},          // quotes around a word
      {"ABCDE FGHIJ\nKLM", "ABCDE|FGHIJ|KLM"},
  };
  for (const auto& c : cases) EXPECT_EQ(WordsOf(c.layout), c.words) << c.layout;
}

TEST(CipherWords, GroupsOfOneLengthAreNoDivisions) {
  const struct {
    const char* layout;
    bool divided;
  } cases[] = {
      {"THE OLD MILL BY THE RIVER", true},
      {"XY'Z AB CDE", true},
      {"THEOL DMILL BYTHE RIVER", false},  // five-letter groups, the last shorter
      {"THEOL DMILL\nBYTHE RIVER", false},
      {"THEOLDMILL", false},      // one word
      {"ABCD EFGH IJKL", false},  // all of one length
      {"ABCD EFGH IJKLM", true},  // the last longer
      {"ABCD EF GHIJ", true},     // a shorter one inside
  };
  for (const auto& c : cases) EXPECT_EQ(HasWordDivisions(StartsOf(c.layout)), c.divided) << c.layout;
}

// A small list over A-Z: the words' and the pairs' scores are what it says.
struct SmallList {
  NgramTable raw;
  WordList list;
  std::map<std::string, int32_t> score;
  std::map<std::string, int32_t> pair;  // "FIRST SECOND"
};

SmallList MakeList() {
  SmallList s;
  EXPECT_TRUE(BuiltinTable("en", s.raw));
  const char text[] = "12 THE\n15 A\n22 I\n25 AT TEA\n31 HAT THAT\n40 EAT HEAT\n";
  EXPECT_TRUE(ReadWordList(text, sizeof text - 1, s.raw, s.list));
  for (auto [w, t] : {std::pair{"THE", 12},
                      {"A", 15},
                      {"I", 22},
                      {"AT", 25},
                      {"TEA", 25},
                      {"HAT", 31},
                      {"THAT", 31},
                      {"EAT", 40},
                      {"HEAT", 40}}) {
    s.score[w] = -t * 100;
  }
  // A pair with a word the list lacks is left out; of a pair twice, the first.
  const char pairs[] = "7 THE HAT\n3 A TEA\n5 AT THE\n12 HEAT HEAT\n9 THE DOG\n4 THE HAT\n";
  EXPECT_TRUE(ReadWordPairs(pairs, sizeof pairs - 1, s.raw, s.list));
  EXPECT_EQ(s.list.pairKey.size(), 4u);
  s.pair = {{"THE HAT", 700}, {"A TEA", 300}, {"AT THE", 500}, {"HEAT HEAT", 1200}};
  return s;
}

// The score recounted plainly: each word decrypted, looked up in a map,
// and each word with the one before it in the pairs' map.
int64_t Recount(const SmallList& s, const std::vector<uint8_t>& starts, const std::vector<uint16_t>& text,
                const std::vector<int8_t>& key) {
  int64_t total = 0;
  std::string word;
  std::string before;
  auto close = [&] {
    auto found = s.score.find(word);
    total += found == s.score.end() ? kUnlistedWord : found->second;
    auto pair = s.pair.find(before + " " + word);
    total += pair == s.pair.end() ? 0 : pair->second;
    before = word;
    word.clear();
  };
  for (size_t k = 0; k < text.size(); ++k) {
    if (k > 0 && starts[k] != 0) close();
    word += key[text[k]] < 0 ? '?' : static_cast<char>('A' + key[text[k]]);
  }
  close();
  return total;
}

// Keys over the list's letters A, E, H, I, T mostly, and a symbol that is no letter now and then.
const int8_t kLetters[] = {0, 4, 7, 8, 19, 1, kNotLetter};

// The score of text under key, and moves from it measured and every other
// one made, each against the recount: a measure leaves the track as it was.
void CheckMoves(const SmallList& s, const std::vector<uint16_t>& text, const std::vector<uint8_t>& starts,
                unsigned symbols, std::vector<int8_t> key, std::mt19937& random) {
  const KeyedText keyed = MakeKeyedText(text.data(), text.size(), symbols);
  const CipherWords words = MakeCipherWords(starts, keyed);
  EXPECT_EQ(ScoreCipherWords(s.list, words, keyed, key.data()), Recount(s, starts, text, key));
  WordTrack track;
  StartWordTrack(track, s.list, words, keyed, key.data());
  for (int move = 0; move < 60; ++move) {
    const auto a = static_cast<unsigned>(random() % symbols);
    const int b = random() % 2 == 0 ? -1 : static_cast<int>(random() % symbols);
    if (b == static_cast<int>(a)) continue;
    const int8_t letter = b >= 0 ? key[static_cast<unsigned>(b)] : kLetters[random() % 7];
    std::vector<int8_t> after(key);
    after[a] = letter;
    if (b >= 0) after[static_cast<unsigned>(b)] = key[a];
    const int64_t delta = WordMoveDelta(track, key.data(), a, letter, b);
    EXPECT_EQ(delta, Recount(s, starts, text, after) - Recount(s, starts, text, key));
    if (move % 2 == 0) continue;
    key = after;
    ApplyWordMove(track, key.data(), a, b);
    EXPECT_EQ(track.total, Recount(s, starts, text, key));
  }
}

TEST(CipherWords, ScoreAndItsUpdateAgreeWithARecount) {
  const SmallList s = MakeList();
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const unsigned symbols = 3 + static_cast<unsigned>(random() % 6);
    std::vector<uint16_t> text(2 + random() % 20);
    std::vector<uint8_t> starts(text.size(), 0);
    for (size_t k = 0; k < text.size(); ++k) {
      text[k] = static_cast<uint16_t>(random() % symbols);
      starts[k] = k == 0 || random() % 3 == 0 ? 1 : 0;
    }
    // Every symbol occurs, as a dense text's do.
    for (unsigned sym = 0; sym < symbols && sym < text.size(); ++sym) text[sym] = static_cast<uint16_t>(sym);
    std::vector<int8_t> key(symbols);
    for (int8_t& k : key) k = kLetters[random() % 6];
    if (round % 4 == 0) key[0] = kNotLetter;
    CheckMoves(s, text, starts, symbols, key, random);
  }
}

TEST(CipherWords, PairsCountOnceEachAndMoveWithTheirWords) {
  const SmallList s = MakeList();
  // THE HAT AT THE HEAT HEAT A TEA: every listed pair, THE HAT twice.
  const std::string plain = "THE HAT AT THE HEAT HEAT A TEA THE HAT";
  std::vector<uint16_t> text;
  std::vector<uint8_t> starts;
  std::vector<int8_t> key(26, 1);
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == ' ') continue;
    text.push_back(static_cast<uint16_t>(plain[i] - 'A'));
    starts.push_back(i == 0 || plain[i - 1] == ' ' ? 1 : 0);
  }
  for (int l = 0; l < 26; ++l) key[static_cast<size_t>(l)] = static_cast<int8_t>(l);
  const KeyedText keyed = MakeKeyedText(text.data(), text.size(), 26);
  const CipherWords words = MakeCipherWords(starts, keyed);
  const int64_t wordsAlone = -(12 + 31 + 25 + 12 + 40 + 40 + 15 + 25 + 12 + 31) * 100;
  EXPECT_EQ(ScoreCipherWords(s.list, words, keyed, key.data()), wordsAlone + 700 + 500 + 1200 + 300 + 700);
  std::mt19937 random(7);
  for (int round = 0; round < 10; ++round) CheckMoves(s, text, starts, 26, key, random);
}

TEST(CipherWords, FitStartsKeepFixedPairsAndGiveLettersOnce) {
  SmallList s = MakeList();
  ScaledTable table = ScaleTableWithoutWords(s.raw);
  table.words = s.list;
  // XYZX can only be THAT; then YZW would be HAT, but T is taken.
  const std::string layout = "XYZX YZW";
  std::vector<uint16_t> text;
  for (char c : layout) {
    if (c == 'X') text.push_back(0);
    if (c == 'Y') text.push_back(1);
    if (c == 'Z') text.push_back(2);
    if (c == 'W') text.push_back(3);
  }
  const KeyedText keyed = MakeKeyedText(text.data(), text.size(), 4);
  const CipherWords words = MakeCipherWords(StartsOf(layout), keyed);
  ClimbProblem p{&table, &keyed, KeyKind::Simple, std::vector<int8_t>(4, kFreeSymbol), &words};
  int that = 0;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    Random random = SeedRandom(seed);
    const std::vector<int8_t> key = WordFitKey(p, random);
    std::vector<int> uses(26, 0);
    for (int8_t k : key) {
      ASSERT_GE(k, 0);
      EXPECT_EQ(++uses[static_cast<uint8_t>(k)], 1) << "a letter given twice";
    }
    that += key[0] == 19 && key[1] == 7 && key[2] == 0 ? 1 : 0;
  }
  // Left out only when the draw skips the word (one in eight).
  EXPECT_GE(that, 28);
  // A fixed pair stays: with X as H no word fits XYZX, and YZW takes one around it.
  p.fixed[0] = 7;
  Random random = SeedRandom(1);
  EXPECT_EQ(WordFitKey(p, random)[0], 7);
}

// The symbols of a layout's letters, numbered by first appearance.
std::vector<uint16_t> SymbolsOf(const std::string& layout) {
  std::vector<uint16_t> text;
  std::string seen;
  for (char c : layout) {
    if (static_cast<uint8_t>(c) <= 64) continue;
    if (seen.find(c) == std::string::npos) seen += c;
    text.push_back(static_cast<uint16_t>(seen.find(c)));
  }
  return text;
}

std::string PlainOf(const std::vector<uint16_t>& text, const std::vector<int8_t>& key) {
  std::string plain;
  for (uint16_t s : text) plain += key[s] < 0 ? '?' : static_cast<char>('A' + key[s]);
  return plain;
}

TEST(CipherWords, WordSearchReadsTheCommonestWordsUnderOneKey) {
  SmallList s = MakeList();
  ScaledTable table = ScaleTableWithoutWords(s.raw);
  table.words = s.list;
  // THAT HEAT ?? THE: no word of the list fits the third with T, H, A and
  // E taken, and it is left unread; its symbols get letters left over.
  const std::string layout = "ABCA BDCA EF ABD";
  const std::vector<uint16_t> text = SymbolsOf(layout);
  const KeyedText keyed = MakeKeyedText(text.data(), text.size(), 6);
  const CipherWords words = MakeCipherWords(StartsOf(layout), keyed);
  ClimbProblem p{&table, &keyed, KeyKind::Simple, std::vector<int8_t>(6, kFreeSymbol), &words};
  std::vector<std::vector<int8_t>> keys = WordBeamKeys(p, 8, 4);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(PlainOf(text, keys[0]).substr(0, 8), "THATHEAT");
  EXPECT_EQ(PlainOf(text, keys[0]).substr(10), "THE");
  for (const std::vector<int8_t>& key : keys) {
    std::vector<int> uses(26, 0);
    for (int8_t k : key) {
      ASSERT_GE(k, 0);
      EXPECT_EQ(++uses[static_cast<uint8_t>(k)], 1) << "a letter given twice";
    }
    EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << "a key twice";
  }
  // A fixed pair stays, and the words read around it: with A as H, ABCA
  // fits nothing and ABD reads HAT.
  p.fixed[0] = 7;
  keys = WordBeamKeys(p, 8, 4);
  ASSERT_FALSE(keys.empty());
  for (const std::vector<int8_t>& key : keys) EXPECT_EQ(key[0], 7);
  // Too narrow a search keeps the commonest first word alone: one key.
  p.fixed[0] = kFreeSymbol;
  EXPECT_EQ(WordBeamKeys(p, 1, 4).size(), 1u);
}

}  // namespace

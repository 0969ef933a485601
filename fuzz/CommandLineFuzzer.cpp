// The command line in one process over the fuzz platform: an argument list
// built from fixed options, tips and file names, a text file, a tip file and
// standard input, all chosen by the input. Checks the exit status against
// what standard error got, the form of every line, and the hits of each file
// against a plain model.
//
// Input: byte 0 the number of arguments (mod 16); byte 1 flags (1 fail a
// write to standard output, 2 end with an option that lacks its value, bits
// 2-3 which option); byte 2 which write fails; byte 3 the number of chunk
// sizes (mod 8), then the chunk sizes; four bytes for each argument (its
// kind, three choices); two bytes (little endian) of standard input length
// (mod 4096) and standard input; two bytes of tip file length (mod 512) and
// the tip file; the rest is the text file.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "fuzz/Check.h"
#include "fuzz/CommandLineModel.h"
#include "fuzz/FuzzPlatform.h"

namespace {

using Json = nlohmann::ordered_json;

// What a name can stand for: the text file (also under names with a quote,
// a backslash, bytes that are not UTF-8, both below and above 0xC0, valid
// UTF-8, a control character), standard input, the tip file, and files that
// cannot be opened or read.
const char* const kNames[] = {"text.txt",
                              "-",
                              "tips.txt",
                              "missing.txt",
                              "dir",
                              "locked.txt",
                              "bad.txt",
                              "sub/caf\xe9\xa7 \"q\"\\.txt",
                              "\xc3\xa9t\xc3\xa9.txt",
                              "tab\there.txt"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

const char* const kTips[] = {"attack", "ABBA", "abba",          "x",    "AB", "aA", "", "12 3", "-", "\\\\^^",
                             "-e",     "zzz",  "\xe9t\xe9\xff", "a b-c"};
constexpr size_t kTipCount = sizeof kTips / sizeof kTips[0];

struct Plan {
  fuzzplat::Setup setup;
  std::string input;
  std::string tipFile;
  std::string text;
  std::vector<Item> items;
};

const Plan* current = nullptr;

Source Find(const std::string& name) {
  Source s;
  const Plan& plan = *current;
  if (name == "-") {
    s.exists = s.standardInput = true;
    s.data = plan.input;
  } else if (name == kNames[0] || name == kNames[7] || name == kNames[8] || name == kNames[9]) {
    s.exists = true;
    s.data = plan.text;
  } else if (name == "tips.txt") {
    s.exists = true;
    s.data = plan.tipFile;
  } else if (name == "dir") {
    s.failure = "Is a directory";
  } else if (name == "locked.txt") {
    s.failure = "Permission denied";
  } else if (name == "bad.txt") {
    s.exists = s.failsOnRead = true;
    s.failure = "Input/output error";
  } else {
    s.failure = "No such file or directory";
  }
  return s;
}

// argv strings end at a byte 0.
std::string Word(const std::string& s) { return s.substr(0, s.find('\0')); }

std::string TipChoice(const Plan& plan, uint8_t a, uint8_t b) {
  if (a < 160 || plan.text.empty()) return kTips[a % kTipCount];
  size_t start = static_cast<size_t>(b) * 7919 % plan.text.size();
  return Word(plan.text.substr(start, a % 64 + 1));
}

std::string NumberChoice(uint8_t a, uint8_t b) {
  static const char* const kSpecial[] = {"99999999999999999999999",
                                         "18446744073709551615",
                                         "9223372036854775807",
                                         "9223372036854775808",
                                         "",
                                         "-1",
                                         "0",
                                         "007",
                                         "1x"};
  if (a % 16 < 9) return kSpecial[a % 16];
  return std::to_string(b % 16 == 0 ? b * 40 : b % 12);
}

Item MakeItem(const Plan& plan, const uint8_t* d) {
  uint8_t p1 = d[1];
  uint8_t p2 = d[2];
  uint8_t p3 = d[3];
  std::string n = NumberChoice(p2, p3);
  std::string tip = TipChoice(plan, p2, p3);
  std::string name = kNames[p1 % kNameCount];
  switch (d[0] % 40) {
    case 0:
    case 1:
      return {Item::IgnoreCase, "", {d[0] % 2 == 0 ? "-i" : "--ignore-case"}};
    case 2:
    case 3:
      return {Item::Count, "", {d[0] % 2 == 0 ? "-c" : "--count"}};
    case 4:
    case 5:
      return {Item::Quiet, "", {d[0] % 2 == 0 ? "-q" : "--quiet"}};
    case 6:
    case 7:
      return {Item::WithName, "", {d[0] % 2 == 0 ? "-H" : "--with-filename"}};
    case 8:
    case 9:
      return {Item::NoName, "", {d[0] % 2 == 0 ? "-h" : "--no-filename"}};
    case 10:
    case 11:
      return {Item::Key, "", {d[0] % 2 == 0 ? "-k" : "--key"}};
    case 12:
    case 13:
      return {Item::Json, "", {d[0] % 2 == 0 ? "--json" : "--js"}};  // a unique prefix
    case 14:
      return {Item::MaxCount, n, {"-m", n}};
    case 15:
      return {Item::MaxCount, n, {"--max-count=" + n}};
    case 16:
      return {Item::MaxCount, n, {n.empty() ? "--max-count=" : "-m" + n}};
    case 17:
      return {Item::First, n, {"--first=" + n}};
    case 18:
      return {Item::First, n, {"--first", n}};
    case 19:
      return {Item::Tip, tip, {"-e", tip}};
    case 20:
      return {Item::Tip, tip, {"--tip=" + tip}};
    case 21:
      return {Item::Tip, tip, {tip.empty() ? "--tip=" : "-e" + tip}};
    case 22:
      return {Item::Tip, tip, {"--tip", tip}};
    case 23:
      return {Item::TipFile, name, {"-f", name}};
    case 24:
      return {Item::TipFile, name, {"--file=" + name}};
    case 25:
      return {Item::Help, "", {"--help"}};
    case 26:
      return {Item::Version, "", {p1 % 2 == 0 ? "-V" : "--version"}};
    case 27: {
      static const char* const kUnknown[] = {"--bogus", "-x", "--fi"};  // --fi: --file or --first
      std::string word = kUnknown[p1 % 3];
      return {Item::Unknown, word, {word}};
    }
    case 28:
      return p1 % 2 == 0 ? Item{Item::IgnoreCount, "", {"-ic"}} : Item{Item::NameKey, "", {"-Hk"}};
    default: {
      std::string value = p1 % 4 != 0 ? kNames[p2 % kNameCount] : tip;
      return {Item::Positional, value, {value}};
    }
  }
}

bool ParsePlan(const uint8_t* data, size_t size, Plan& plan) {
  if (size < 4) return false;
  size_t count = data[0] % 16U;
  uint8_t flags = data[1];
  size_t chunks = data[3] % 8U;
  size_t at = 4 + chunks;
  const uint8_t* items = data + at;
  at += 4 * count;
  if (size < at + 4) return false;
  size_t inputSize = std::min<size_t>((data[at] | static_cast<size_t>(data[at + 1]) << 8) % 4096, size - at - 2);
  at += 2;
  plan.input.assign(reinterpret_cast<const char*>(data + at), inputSize);
  at += inputSize;
  if (size < at + 2) return false;
  size_t tipSize = std::min<size_t>((data[at] | static_cast<size_t>(data[at + 1]) << 8) % 512, size - at - 2);
  at += 2;
  plan.tipFile.assign(reinterpret_cast<const char*>(data + at), tipSize);
  at += tipSize;
  plan.text.assign(reinterpret_cast<const char*>(data + at), size - at);

  // Arguments that start with '-' go after "--", where they cannot be options.
  std::vector<Item> dashed;
  for (size_t k = 0; k < count; ++k) {
    Item item = MakeItem(plan, items + 4 * k);
    bool looksLikeOption = item.value.size() > 1 && item.value[0] == '-';
    (item.effect == Item::Positional && looksLikeOption ? dashed : plan.items).push_back(item);
  }
  if (!dashed.empty()) dashed[0].words.insert(dashed[0].words.begin(), "--");
  plan.items.insert(plan.items.end(), dashed.begin(), dashed.end());
  if ((flags & 2) != 0 && dashed.empty()) {
    static const char* const kNeedValue[] = {"-m", "-f", "--tip", "--first"};
    plan.items.push_back({Item::NoValue, "", {kNeedValue[(flags >> 2) & 3]}});
  }

  fuzzplat::Setup& s = plan.setup;
  s.anyInputReadSize = true;
  s.chunks = {data + 4, chunks};
  s.input = {reinterpret_cast<const uint8_t*>(plan.input.data()), plan.input.size()};
  if ((flags & 1) != 0) s.failWrite = data[2] + 1;
  fuzzplat::Bytes text{reinterpret_cast<const uint8_t*>(plan.text.data()), plan.text.size()};
  fuzzplat::Bytes tips{reinterpret_cast<const uint8_t*>(plan.tipFile.data()), plan.tipFile.size()};
  s.files = {{kNames[0], text}, {kNames[7], text}, {kNames[8], text}, {kNames[9], text}, {"tips.txt", tips}};
  s.files.push_back({"dir", {}, true});
  s.files.push_back({"locked.txt", {}, false, 5});
  s.files.push_back({"bad.txt", text, false, 0, 30});
  return true;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    uint32_t v = n == 1 ? c : c & (0x7Fu >> n);
    for (size_t k = 1; k < n; ++k) {
      uint8_t t = static_cast<uint8_t>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      v = v << 6 | (t & 0x3Fu);
    }
    if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

// A name as a JSON string holds it: UTF-8 as it is, other bytes as Latin-1.
std::string JsonName(const std::string& name) { return IsUtf8(name) ? name : Latin1ToUtf8(name); }

// Back from the printed UTF-8 to bytes; false when a code point is above 255.
bool Utf8ToLatin1(const std::string& s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c < 0x80) {
      out += s[i];
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
      out += static_cast<char>((c & 3) << 6 | (static_cast<uint8_t>(s[++i]) & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// For each distinct symbol of the tip, in the tip's order, the window's
// symbol at the same place.
std::vector<std::pair<char, char>> KeyOf(const std::string& tip, const std::string& window) {
  std::vector<std::pair<char, char>> key;
  for (size_t j = 0; j < tip.size(); ++j) {
    if (tip.find(tip[j]) == j) key.emplace_back(tip[j], window[j]);
  }
  return key;
}

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    Check(end != std::string::npos, "standard output ends with a whole line");
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

const std::vector<std::string> kHitFields = {"file", "tip", "position", "offset", "window", "key"};
const std::vector<std::string> kCountFields = {"file", "count"};

bool HasFields(const Json& j, const std::vector<std::string>& fields) {
  if (!j.is_object() || j.size() != fields.size()) return false;
  size_t k = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++k) {
    if (it.key() != fields[k]) return false;
  }
  return true;
}

// Every line of a JSON run, whatever the model knows: an object with the
// fields of a hit or of a count, and a hit's window fits its tip.
void CheckJsonForms(const std::vector<std::string>& lines, bool count) {
  for (const std::string& line : lines) {
    Json j = Json::parse(line, nullptr, false);
    Check(!j.is_discarded(), "each line with --json is one JSON object");
    if (count) {
      Check(HasFields(j, kCountFields) && j["file"].is_string() && j["count"].is_number_unsigned(),
            "a count line has file and count");
      continue;
    }
    Check(HasFields(j, kHitFields), "a hit has file, tip, position, offset, window and key, in this order");
    Check(j["file"].is_string() && j["tip"].is_string() && j["window"].is_string() && j["key"].is_object() &&
              j["position"].is_number_unsigned() && j["offset"].is_number_unsigned(),
          "the fields of a hit have their types");
    std::string tip;
    std::string window;
    Check(Utf8ToLatin1(j["tip"].get<std::string>(), tip) && Utf8ToLatin1(j["window"].get<std::string>(), window),
          "tip and window are bytes as code points up to U+00FF");
    Check(j["position"].get<uint64_t>() >= 1, "positions count from 1");
    Check(FitsTip(window, tip), "the window of a hit fits its tip");
    Check(j["key"].size() == KeyOf(tip, window).size(), "the key has one entry for each distinct symbol of the tip");
  }
}

struct Printing {
  bool showName;
  bool severalTips;
};

// One file's expected hits, grouped by the tip's symbols: equal tips give
// each hit once for each of them.
struct FileHits {
  std::map<std::string, std::vector<ModelHit>> byTip;
  uint64_t total = 0;
};

FileHits HitsOf(const Parsed& p, const std::string& data) {
  FileHits hits;
  std::map<std::string, std::vector<ModelHit>> once;
  std::map<std::string, size_t> copies;
  for (const std::string& tip : p.tips) {
    if (copies[tip]++ == 0) once[tip] = ModelHits(data, p.ignoreCase, p.first, tip);
  }
  for (const auto& [tip, list] : once) {
    std::vector<ModelHit>& all = hits.byTip[tip];
    for (const ModelHit& h : list) all.insert(all.end(), copies[tip], h);
    hits.total += all.size();
  }
  return hits;
}

std::string TextLine(const Parsed& p, const Printing& print, const std::string& name, const std::string& tip,
                     const ModelHit& hit) {
  std::string line = print.showName ? name + ":" : "";
  line += std::to_string(hit.position) + ":";
  if (print.severalTips) line += tip + ":";
  line += hit.window;
  if (p.key) {
    line += " ";
    for (auto [plain, cipher] : KeyOf(tip, hit.window)) line += std::string(" ") + plain + "=" + cipher;
  }
  return line;
}

// Parses the tip and position of a hit line; the rest is compared whole.
bool ReadHitLine(const Parsed& p, const Printing& print, const std::string& name, const std::string& line,
                 std::string& tip, uint64_t& position) {
  if (p.json) {
    Json j = Json::parse(line, nullptr, false);
    if (!HasFields(j, kHitFields) || !j["position"].is_number_unsigned() || !j["tip"].is_string()) return false;
    position = j["position"].get<uint64_t>();
    return Utf8ToLatin1(j["tip"].get<std::string>(), tip);
  }
  size_t at = 0;
  if (print.showName) {
    if (line.compare(0, name.size() + 1, name + ":") != 0) return false;
    at = name.size() + 1;
  }
  size_t colon = line.find(':', at);
  if (colon == std::string::npos || colon == at || colon - at > 19) return false;
  position = 0;
  for (size_t k = at; k < colon; ++k) {
    if (line[k] < '0' || line[k] > '9') return false;
    position = position * 10 + static_cast<uint64_t>(line[k] - '0');
  }
  if (!print.severalTips) {
    tip = p.tips[0];
    return true;
  }
  size_t next = line.find(':', colon + 1);
  if (next == std::string::npos) return false;
  tip = line.substr(colon + 1, next - colon - 1);
  return true;
}

void CheckHitLine(const Parsed& p, const Printing& print, const std::string& name, const std::string& line,
                  const std::string& tip, const ModelHit& hit) {
  if (!p.json) {
    Check(line == TextLine(p, print, name, tip, hit), "a hit line is [FILE:]POSITION:[TIP:]WINDOW[  KEY]");
    return;
  }
  Json j = Json::parse(line, nullptr, false);
  Check(j["file"] == JsonName(name), "a hit names its file");
  Check(j["offset"].get<uint64_t>() == hit.offset, "offset is the byte offset of the window's first symbol");
  Check(j["window"] == Latin1ToUtf8(hit.window), "window is the text's symbols at the position");
  Json key = Json::object();
  for (auto [plain, cipher] : KeyOf(tip, hit.window))
    key[Latin1ToUtf8(std::string(1, plain))] = Latin1ToUtf8(std::string(1, cipher));
  Check(j["key"] == key && j["key"].dump() == key.dump(), "the key maps each tip symbol, in the tip's order");
}

// The reported lines of one file: for each tip, its hits in increasing
// position, all of them or (with -m) the first ones, reported is how many.
void CheckFileHits(const Parsed& p, const Printing& print, const std::string& name, const FileHits& hits,
                   const std::vector<std::string>& lines, size_t& cursor, uint64_t reported) {
  Check(lines.size() - cursor >= reported, "a line for each hit");
  std::map<std::string, size_t> taken;
  for (uint64_t k = 0; k < reported; ++k) {
    const std::string& line = lines[cursor++];
    std::string tip;
    uint64_t position = 0;
    Check(ReadHitLine(p, print, name, line, tip, position), "a hit line names a position and a tip");
    auto group = hits.byTip.find(tip);
    Check(group != hits.byTip.end(), "a hit is for one of the tips");
    size_t& next = taken[tip];
    Check(next < group->second.size() && group->second[next].position == position,
          "each tip's hits come in increasing position, each one the model has and no other");
    CheckHitLine(p, print, name, line, tip, group->second[next]);
    ++next;
  }
  if (reported == hits.total) return;
  Check(p.maxCount >= 0 && reported == static_cast<uint64_t>(p.maxCount), "only -m stops the hits of a file early");
}

void CheckCountLine(const Parsed& p, const Printing& print, const std::string& name,
                    const std::vector<std::string>& lines, size_t& cursor, uint64_t reported) {
  Check(cursor < lines.size(), "a count line for each file read");
  const std::string& line = lines[cursor++];
  if (p.json) {
    Json j = Json::parse(line, nullptr, false);
    Check(HasFields(j, kCountFields) && j["file"] == JsonName(name) && j["count"] == reported,
          "the count line names the file and its number of hits");
    return;
  }
  Check(line == (print.showName ? name + ":" : "") + std::to_string(reported), "the count line is [FILE:]N");
}

// Standard input after a text was searched from it: known when the search
// must have read it all, which it does unless it stopped early.
bool StandardInputLeft(const Parsed& p, std::string& left, uint64_t total) {
  if (p.maxCount == 0) return true;  // not read at all
  bool readToEnd = left.find('\x1a') == std::string::npos &&
                   (p.first == 0 || TipSymbols(left, false).size() < p.first) &&
                   (p.maxCount < 0 || total < static_cast<uint64_t>(p.maxCount));
  left.clear();
  return readToEnd;
}

// A run that got past the options, file by file as the model follows it.
void CheckRun(const Parsed& p, int status) {
  const fuzzplat::Outcome& o = fuzzplat::Current();
  std::vector<std::string> lines = Lines(o.attempted);
  if (p.json) CheckJsonForms(lines, p.count);
  if (p.quiet) Check(o.attempted.empty(), "-q writes nothing");
  Printing print{p.withFilename < 0 ? p.files.size() > 1 : p.withFilename == 1, p.tips.size() > 1};
  std::string errors;
  std::string input = p.standardInputTaken ? "" : current->input;
  bool inputKnown = true;
  bool anyHit = false;
  bool trouble = false;
  size_t cursor = 0;
  for (const std::string& name : p.files) {
    Source s = Find(name);
    if (s.standardInput) {
      if (!inputKnown) return;  // the model stops here
      s.data = input;
    }
    if (!s.exists || (s.failsOnRead && p.maxCount != 0)) {
      errors += "tipsearch: " + name + ": " + s.failure + "\n";
      trouble = true;
    } else {
      FileHits hits = HitsOf(p, s.failsOnRead ? "" : s.data);
      uint64_t reported = p.maxCount >= 0 ? std::min(hits.total, static_cast<uint64_t>(p.maxCount)) : hits.total;
      if (s.standardInput) inputKnown = StandardInputLeft(p, input, hits.total);
      anyHit = anyHit || reported > 0;
      if (p.quiet) {
      } else if (p.count) {
        CheckCountLine(p, print, name, lines, cursor, reported);
      } else {
        CheckFileHits(p, print, name, hits, lines, cursor, reported);
      }
    }
    if (p.quiet && anyHit) break;
  }
  Check(cursor == lines.size(), "no line besides the hits and counts");
  Check(o.errors == errors, "standard error has a message for each file that failed, no other");
  Check(status == ((p.quiet && anyHit) || (!trouble && anyHit) ? 0
                   : trouble                                   ? 2
                                                               : 1),
        "the status: 0 for a hit, 1 for none, 2 for a failed file (a hit with -q wins)");
}

void CheckParseStop(const Parsed& p, int status) {
  const fuzzplat::Outcome& o = fuzzplat::Current();
  if (p.outcome == Parsed::Help || p.outcome == Parsed::Version) {
    Check(status == 0 && o.errors.empty(), "--help and --version end with 0 and no message");
    if (p.outcome == Parsed::Help) {
      Check(o.attempted.rfind("Usage: tipsearch [OPTION]... TIP [FILE]...\n", 0) == 0, "--help writes the usage");
    } else {
      Check(o.attempted == "tipsearch " TIPSEARCH_VERSION "\n", "--version writes the version");
    }
    return;
  }
  Check(status == 2 && o.attempted.empty(), "a command line that cannot run writes nothing and ends with 2");
  if (p.errorsKnown) {
    Check(o.errors == p.errors, "the message says what is wrong with the command line");
  } else {
    Check(o.errors.rfind("tipsearch: option '", 0) == 0 &&
              EndsWith(o.errors, "' needs a value\nTry 'tipsearch --help'.\n"),
          "a missing value is reported as such");
  }
}

int status = -1;
std::vector<std::string> words;

void Run() {
  std::vector<std::vector<char>> storage;
  for (const std::string& w : words) storage.emplace_back(w.c_str(), w.c_str() + w.size() + 1);
  std::vector<char*> argv;
  for (std::vector<char>& w : storage) argv.push_back(w.data());
  argv.push_back(nullptr);
  status = RunCommandLine(static_cast<int>(storage.size()), argv.data());
}

// With TIPSEARCH_FUZZ_SHOW set, each run is written out, to read a failing
// input: build/fuzz/fuzz/CommandLineFuzzer FILE.
void Show(int status) {
  if (std::getenv("TIPSEARCH_FUZZ_SHOW") == nullptr) return;
  const fuzzplat::Outcome& o = fuzzplat::Current();
  std::fprintf(stderr, "argv:");
  for (const std::string& w : words) std::fprintf(stderr, " [%s]", w.c_str());
  std::fprintf(stderr, "\nstatus %d\n--- stdout\n%s--- stderr\n%s---\n", status, o.attempted.c_str(), o.errors.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Plan plan;
  if (!ParsePlan(data, size, plan)) return 0;
  current = &plan;
  words = {"tipsearch"};
  for (const Item& item : plan.items) words.insert(words.end(), item.words.begin(), item.words.end());
  Parsed parsed = ParseItems(plan.items, Find);
  fuzzplat::Reset(plan.setup);
  status = -1;
  Check(!fuzzplat::RunUntilExit(Run), "the command line returns its status, it does not end the process");
  Show(status);
  const fuzzplat::Outcome& o = fuzzplat::Current();
  Check(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
  Check(o.opens == o.closes, "every file opened is closed");
  if (o.errors.empty()) {
    Check(status != 2, "status 2 comes with a message");
  } else {
    Check(o.errors.rfind("tipsearch: ", 0) == 0, "a message starts with the program's name");
    Check(status == 2 || (status == 0 && parsed.quiet && o.attempted.empty()),
          "a message comes with status 2, unless -q found a hit");
  }
  if (o.writeFailed) {
    Check(status == 2 && EndsWith(o.errors, "tipsearch: write error: the output could not be written\n"),
          "output that could not be written ends with 2 and says so");
    return 0;
  }
  if (parsed.outcome == Parsed::Run) {
    CheckRun(parsed, status);
  } else {
    CheckParseStop(parsed, status);
  }
  return 0;
}

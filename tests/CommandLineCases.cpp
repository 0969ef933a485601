// The command-line cases: arguments, files and standard input, with the
// exact output, messages and exit status. One table for both builds.
#include <algorithm>
#include <utility>

#include "tests/CommandLine.h"

namespace {

const char kCipher[] = "XBOOB QZRWE EWPTU VSLLS K\n";
const char kUsage[] = "Try 'tipsearch --help'.\n";
const char kGerman[] =
    "\xc3\x84rger \xc3\xbc"
    "ber \xc3\x96l: \xc3\x84\xc3\x96\xc3\x96\xc3\x84 und AXXA\n";
const char kNumbers[] = "12 45 45 12, 7,7\n8\t9 9 8";
const char kWords[] = "XLI GEX, WEX\r\nXLI.GEX";
// Where the program's reads of 128 KiB end.
constexpr size_t kFirstBlockEnd = 131072;
constexpr size_t kSecondBlockEnd = 262144;
// A text whose read blocks cut a character or a token in two: before ends
// at boundary, the rest follows.
std::string AcrossBlocks(size_t boundary, const std::string& before, const std::string& rest) {
  std::string text(boundary - before.size(), ' ');
  return text + before + rest;
}
std::string AcrossTheBlock(const std::string& before, const std::string& window) {
  return AcrossBlocks(kFirstBlockEnd, before, window);
}
// Past the room for code points above U+FFFF: ABBA, then 2,049 of them.
std::string ManyAstral() {
  std::string text = "XYYX ";
  for (uint32_t c = 0x10000; c < 0x10000 + 2049; ++c) {
    text += FourByteUtf8(c);
  }
  return text + " QRRQ";
}
// ATTACKATDAWN under A=Q T=W C=E K=R D=T W=Y N=U.
const char kDawn[] = "QWWQE RQWTQ YU\n";
// Prose of our own under a random simple key, 129 letters: in groups of
// five, and with its word breaks and punctuation kept.
// A table file of order 2 over the Greek capitals alpha and beta.
std::string GreekTable() {
  const char bytes[] =
      "TSNG\x01\x00\x02\x02\x00"           // version 1, order 2, 2 letters, no name
      "\x91\x03\x00\x00\x92\x03\x00\x00"   // U+0391, U+0392
      "\x00\x00\x00\x3f\x00\x00\x00\x3f"   // frequencies 0.5 and 0.5
      "\x00\x00\x00\xc0\x00\x00\x00\x3c"   // floor -2, step 1/128
      "\x04\x00\x00\x00\x01\x02\x03\x04";  // a body of 4 bytes: 4 n-grams
  return std::string(bytes, sizeof bytes - 1);
}

const char kPorterCipher[] =
    "PKBWM OUWCP BCEGM ZBOQG XZGMW IVPKB\n"
    "BDUPS UMGPF WCDXW TIPJI VPKBM GDUYP\n"
    "KGPYP JMMQT CIBOK BKGOO WIBPK JYFWC\n"
    "PKJCP SSBGC YGIOZ IBEBL BCSXC GXZJI\n"
    "PKBYP WIBY\n";
// The same with marks between its words, under --utf8 with quotes and
// dashes, and under the shift of each letter three bytes on (X Y Z become
// [ \ ]): there a mark is a cipher symbol inside the words.
const char kPorterMarks[] =
    "PKB WMO UWCPBC EGMZBO QGXZ GMWIV [PKB BDUPS] UMGPFWCD XWTIPJIV PKB MGDUY_ PKGP YPJMM QTCIBO. {KB\n"
    "KGO OWIB} PKJY FWC | PKJCPS SBGCY GIO ZIBE BLBCS XCGXZ JI PKB ~YPWIBY~.\n";
const char kPorterShifted[] =
    "WKHRO GSRUW HUZDO NHGED FNDOR QJWKH\n"
    "HPSW\\ SODWI RUPFR XQWLQ JWKHO DPSVW\n"
    "KDWVW LOOEX UQHGK HKDGG RQHWK LVIRU\n"
    "WKLUW \\\\HDU VDQGN QHZHY HU\\FU DFNLQ\n"
    "WKHVW RQHV\n";
const char kPorterQuoted[] =
    "\xC2\xABPKB WMO UWCPBC\xC2\xBB EGMZBO QGXZ GMWIV \xE2\x80\x94 PKB BDUPS UMGPFWCD XWTIPJIV PKB MGDUY"
    "\xE2\x80\xA6 PKGP YPJMM QTCIBO KB KGO OWIB PKJY FWC PKJCPS SBGCY GIO ZIBE BLBCS XCGXZ JI PKB YPWIBY"
    "\n";
// A transcription with a space after each symbol.
std::string SymbolsApart(const std::string& text) {
  std::string apart;
  for (char c : text) {
    apart += c;
    if (c != ' ' && c != '\n') apart += ' ';
  }
  return apart;
}
const char kPorterWords[] =
    "PKB WMO UWCPBC EGMZBO QGXZ GMWIV PKB BDUPS UMGPFWCD XWTIPJIV PKB MGDUY PKGP YPJMM QTCIBO. KB\n"
    "KGO OWIB PKJY FWC PKJCPS SBGCY GIO ZIBE BLBCS XCGXZ JI PKB YPWIBY.\n";

// Its plain letters, and the key that gives them as --known pairs.
const char kPorterPlain[] =
    "THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSANDKNEWEVE"
    "RYCRACKINTHESTONES";
const char kPorterKey[] =
    "--known=T=P,H=K,E=B,O=W,L=M,D=O,P=U,R=C,W=E,A=G,K=Z,B=Q,C=X,N=I,G=V,M=D,Y=S,F=F,U=T,I=J,S=Y,V=L";
// The letters of text over and over, n of them.
std::string RepeatLetters(const char* text, size_t n) {
  std::string letters;
  for (const char* p = text; *p != 0; ++p) {
    if (*p >= 'A' && *p <= 'Z') letters += *p;
  }
  std::string out;
  while (out.size() < n) out += letters.substr(0, std::min(letters.size(), n - out.size()));
  return out;
}
// kPorterCipher solved, as --solve --json writes it.
const char kPorterSolvedJson[] =
    "{\"file\":\"c.txt\",\"score\":-4.156,\"key\":{\"T\":\"P\",\"H\":\"K\",\"E\":\"B\",\"O\":\"W\","
    "\"L\":\"M\","
    "\"D\":\"O\",\"P\":\"U\",\"R\":\"C\",\"W\":\"E\",\"A\":\"G\",\"K\":\"Z\",\"B\":\"Q\",\"C\":\"X\",\"N\":\"I\","
    "\"G\":\"V\",\"M\":\"D\",\"Y\":\"S\",\"F\":\"F\",\"U\":\"T\",\"I\":\"J\",\"S\":\"Y\",\"V\":\"L\"},\"plain\":"
    "\"THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSANDKNEWE"
    "VERYCRACKINTHESTONES\",\"sure\":true,\"words\":false,\"placement\":[{\"tip\":\"LAMPS\",\"position\":55}]}\n";

// A long text with a window that repeats like ATTACK at each symbol
// position of at.
std::string LongText(size_t symbols, std::initializer_list<size_t> at) {
  std::string text;
  const char letters[] = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t k = 0; text.size() < symbols; ++k) text += letters[k % 25];
  for (size_t position : at) text.replace(position - 1, 6, "QRRQST");
  // Line breaks every 80 letters count for the offsets, not the positions.
  std::string lines;
  for (size_t k = 0; k < text.size(); k += 80) lines += text.substr(k, 80) + "\r\n";
  return lines;
}

// -i folds a to z and nothing else: the bytes on each side of both ranges.
// As a tip it repeats where its folded symbols do, so the window found in
// the same text shows each symbol as the search saw it.
const char kFoldEdges[] = "@`az{AZ[";
const char kFoldEdgesFolded[] = "`AZ{AZ[";

// Every byte up to 64 but the end-of-text byte 26 between the words of
// QRR Q, one pair a line, and the hits the tip "abb a" has there: none
// where an apostrophe or a hyphen joins the two into one word.
struct Separated {
  std::string text;
  std::string hits;
};
Separated EachSeparator() {
  Separated s;
  size_t position = 1;
  for (int c = 0; c <= 64; ++c) {
    if (c == 26) continue;
    s.text += std::string("QRR") + static_cast<char>(c) + "Q\n";
    if (c != '\'' && c != '-') s.hits += std::to_string(position) + ":QRR Q\n";
    position += 4;
  }
  return s;
}

// The numbers 1 to 2000 twice, one a line: more short tokens than the
// token table's first size holds.
std::string TwiceTo2000() {
  std::string text;
  for (int round = 0; round < 2; ++round) {
    for (int n = 1; n <= 2000; ++n) text += std::to_string(n) + "\n";
  }
  return text;
}

// 20,000 letters, and a one-symbol tip's line for each: more output than
// the program's output buffer holds.
struct Lines {
  std::string text;
  std::string output;
};
Lines EachLetterALine() {
  Lines l;
  const char letters[] = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t k = 0; k < 20000; ++k) {
    l.text += letters[k % 25];
    l.output += std::to_string(k + 1) + ":" + letters[k % 25] + "\n";
  }
  return l;
}

// A tip whose 13 equalities and 118 differences do not all fit in the pair
// tests, so the exact check must decide: near misses, each with one of the
// far differences broken, then the one window that fits, then letters
// enough that every start of them runs through the vector filter.
const char kLongPairsTip[] = "PABCABCABCABCABCAQ";
std::string LongPairsText() {
  const std::string body = "DEFDEFDEFDEFDEFD";
  std::string text;
  for (const char* ends : {"ZZ", "ZD", "ZE", "ZF", "DY", "EY", "FY"}) text += ends[0] + body + ends[1] + " ";
  return text + "Z" + body + "Y " + std::string(40, 'K');
}

// A tip whose equalities and differences do not all fit in the pair tests,
// and a window that passes all of them but the one from its first symbol
// to its last (X...X where the tip has A...C), after before letters K.
const char kAFiftyBsC[] = "ABBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBC";
std::string FarDifferenceText(size_t before) {
  return std::string(before, 'K') + "X" + std::string(50, 'Y') + "X" + std::string(400, 'K');
}

// A hit, the end-of-text byte 26 in the first read block, and a window
// that would fit in the second.
std::string EndByteBeforeBlocks() { return "XYYX\x1a" + std::string(140000, ' ') + "QRRQ"; }

// ABBA twice and 1,500 characters above U+FFFF from first on: two files of
// them fill more than the room for such characters, one alone does not.
std::string ManyAstralFrom(uint32_t first) {
  std::string text = "XYYX ";
  for (uint32_t c = first; c < first + 1500; ++c) text += FourByteUtf8(c);
  return text + " QRRQ";
}

// A text of the alphabet twice: the hit of the tip AB at each position
// from first to last, and the text under its key, which finds the two
// letters again 26 on.
std::string AlphabetHitsUnderKey(size_t first, size_t last) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string lines;
  for (size_t p = first; p <= last; ++p) {
    std::string plain(52, '.');
    plain.replace(p - 1, 2, "AB");
    plain.replace(p + 25, 2, "AB");
    lines += std::to_string(p) + ":AB:" + letters.substr(p - 1, 2) + "\n" + plain + "\n";
  }
  return lines;
}

// A hit, then a byte that is no UTF-8 at byte offset at, then another hit.
std::string BadByteAt(size_t at) { return "XYYX" + std::string(at - 4, ' ') + "\xff QRRQ"; }

// Where -m or -q stops at a hit, a bad byte after it is not reported,
// whichever read block it is in; without the stop, or under -d, it is.
void AddBadByteCases(std::vector<CommandLineCase>& cases) {
  for (size_t at : {1005, 200005}) {
    std::string where = std::to_string(at);
    std::vector<TranscriptFile> files = {{"t.txt", BadByteAt(at)}};
    cases.push_back({"max_count_stops_before_the_bad_byte_at_" + where,
                     {"--utf8", "-m", "1", "ABBA", "t.txt"},
                     files,
                     "",
                     "1:XYYX\n"});
    cases.push_back({"quiet_stops_before_the_bad_byte_at_" + where, {"--utf8", "-q", "ABBA", "t.txt"}, files, ""});
    cases.push_back({"without_a_stop_the_bad_byte_at_" + where + "_is_reported",
                     {"--utf8", "-m", "2", "ABBA", "t.txt"},
                     files,
                     "",
                     "1:XYYX\n",
                     "tipsearch: t.txt: invalid UTF-8 at byte " + where + "\n",
                     2});
    // -d reads every text to its end, also when it only counts.
    cases.push_back({"decrypt_count_reads_on_to_the_bad_byte_at_" + where,
                     {"--utf8", "-d", "-c", "-m", "1", "ABBA", "t.txt"},
                     files,
                     "",
                     "1\n",
                     "tipsearch: t.txt: invalid UTF-8 at byte " + where + "\n",
                     2});
  }
}

// Options that do nothing in the run they are given to are usage errors:
// every option but the texts with --make-ngrams, the climbs' options in a
// search, -k in a solve, and what places a crib in a solve without one.
void AddUnusedOptionCases(std::vector<CommandLineCase>& cases) {
  const std::vector<TranscriptFile> files = {{"c.txt", kPorterCipher}, {"t.txt", "LAMPS\n"}};
  auto refused = [&](const std::string& name, std::vector<std::string> arguments, const std::string& message) {
    cases.push_back({name, std::move(arguments), files, "", "", "tipsearch: " + message + "\n" + kUsage, 2});
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> others = {
      {"-i", {"-i"}},
      {"--first", {"--first=3"}},
      {"--at", {"--at=2"}},
      {"-c", {"-c"}},
      {"-q", {"-q"}},
      {"-m", {"-m", "1"}},
      {"-H", {"-H"}},
      {"-h", {"-h"}},
      {"-k", {"-k"}},
      {"--json", {"--json"}},
      {"-d", {"-d"}},
      {"--no-self", {"--no-self"}},
      {"--known", {"--known=A=B"}},
      {"--combine", {"--combine"}},
      {"--homophonic", {"--homophonic"}},
      {"--utf8", {"--utf8"}},
      {"--tokens", {"--tokens"}},
      {"--words", {"--words"}},
      {"--symbols", {"--symbols=all"}},
      {"--seed", {"--seed=2"}},
      {"-j", {"-j", "2"}},
      {"--lang", {"--lang=es"}},
      {"--ngrams", {"--ngrams=c.txt"}},
      {"-e", {"-e", "LAMPS"}},
      {"-f", {"-f", "t.txt"}},
  };
  for (const auto& [option, given] : others) {
    std::vector<std::string> arguments = {"--make-ngrams"};
    arguments.insert(arguments.end(), given.begin(), given.end());
    arguments.push_back("c.txt");
    std::string id = option.substr(option.find_first_not_of('-'));
    std::replace(id.begin(), id.end(), '-', '_');
    refused("make_ngrams_refuses_" + id, arguments, option + " does nothing with --make-ngrams");
  }
  refused("make_ngrams_names_each_option_once_as_the_table_does",
          {"--make-ngrams", "--ignore-case", "-k", "--first=3", "-i", "c.txt"},
          "-i, -k and --first do nothing with --make-ngrams");
  const std::vector<std::pair<std::string, std::vector<std::string>>> searches = {
      {"a_search", {}}, {"a_count", {"-c"}}, {"a_decryption", {"-d"}}, {"a_combination", {"--combine"}}};
  for (const auto& [kind, form] : searches) {
    std::vector<std::string> arguments = form;
    arguments.insert(arguments.end(), {"--lang=fr", "-e", "LAMPS", "-e", "AB", "c.txt"});
    refused(kind + "_refuses_a_language", arguments, "--lang does nothing without --rank or --solve");
  }
  refused("a_search_refuses_a_missing_table_file", {"--ngrams=none.tsng", "LAMPS", "c.txt"},
          "--ngrams does nothing without --rank or --solve");
  refused("a_search_names_every_option_of_the_climbs", {"--seed=3", "--lang=en", "--ngrams=c.txt", "LAMPS", "c.txt"},
          "--seed, --lang and --ngrams do nothing without --rank or --solve");
  refused("an_empty_table_file_name_is_refused", {"--rank", "--ngrams=", "LAMPS", "c.txt"},
          "invalid value '' for --ngrams");
  refused("solve_refuses_the_key", {"--solve", "-k", "c.txt"}, "-k does nothing with --solve");
  refused("solve_refuses_a_tables_letters", {"--solve", "--letters=AB", "c.txt"},
          "--letters does nothing with --solve");
  refused("make_ngrams_refuses_letters_with_what_is_no_letter", {"--make-ngrams", "--letters=ab1", "t.txt"},
          "--letters: 'ab1' holds what is no letter");
  refused("make_ngrams_refuses_letters_of_one_letter", {"--make-ngrams", "--letters=aA", "t.txt"},
          "--letters: give two letters or more");
  refused("make_ngrams_refuses_empty_letters", {"--make-ngrams", "--letters=", "t.txt"},
          "invalid value '' for --letters");
  refused("solve_without_a_crib_refuses_a_place", {"--solve", "--at=55", "c.txt"},
          "--at does nothing with --solve without a crib");
  refused("solve_without_a_crib_refuses_no_self", {"--solve", "--no-self", "--at=5", "c.txt"},
          "--no-self and --at do nothing with --solve without a crib");
  // With a crib both choose among its placements: LAMPS stands at 55.
  cases.push_back({"solve_places_its_crib_at",
                   {"--solve", "--json", "--at=55", "--no-self", "-e", "LAMPS", "c.txt"},
                   files,
                   "",
                   kPorterSolvedJson});
}

// What several groups of cases share, made once.
struct Shared {
  Separated separated = EachSeparator();
  Lines lines = EachLetterALine();
  std::string fourEdges = std::string(kFoldEdges) + kFoldEdges + kFoldEdges + kFoldEdges;
  std::string fourFolded = std::string("1:") + kFoldEdgesFolded + "\n8:" + kFoldEdgesFolded +
                           "\n15:" + kFoldEdgesFolded + "\n22:" + kFoldEdgesFolded + "\n";
};

// The table in groups: one initializer of every case takes the compiler
// minutes under the sanitizers.
void AddCases1(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"hits_are_position_and_window", {"attack", "c.txt"}, {{"c.txt", kCipher}}, "", "2:BOOBQZ\n9:WEEWPT\n"},
      {"no_hit_is_status_1", {"ZZZ", "c.txt"}, {{"c.txt", kCipher}}, "", "", "", 1},
      {"the_key_follows_the_window",
       {"-k", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOBQZ  A=B T=O C=Q K=Z\n9:WEEWPT  A=W T=E C=P K=T\n"},
      {"case_matters_without_i", {"AbbA", "c.txt"}, {{"c.txt", "xyyx XYYX"}}, "", "1:xyyx\n5:XYYX\n"},
      {"i_folds_text_and_tip", {"-i", "-k", "abba", "c.txt"}, {{"c.txt", "xYyx"}}, "", "1:XYYX  A=X B=Y\n"},
      {"without_i_case_splits_repeats", {"ABBA", "c.txt"}, {{"c.txt", "xYyx"}}, "", "", "", 1},
      {"tip_drops_spaces_digits_and_marks", {"at 1ta-ck!", "c.txt"}, {{"c.txt", kCipher}}, "", "2:BOOBQZ\n9:WEEWPT\n"},
      {"several_tips_at_one_position_keep_their_order",
       {"-e", "ATTACK", "-e", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:ATTACK:BOOBQZ\n2:ABBA:BOOB\n9:ATTACK:WEEWPT\n9:ABBA:WEEW\n17:ABBA:SLLS\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases2(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"tips_from_a_file_skip_lines_without_symbols",
       {"-f", "tips.txt", "c.txt"},
       {{"c.txt", kCipher}, {"tips.txt", "ABBA\r\n\r\n123\nattack\n"}},
       "",
       "2:ABBA:BOOB\n2:attack:BOOBQZ\n9:ABBA:WEEW\n9:attack:WEEWPT\n17:ABBA:SLLS\n"},
      {"standard_input_without_a_file", {"ABBA"}, {}, kCipher, "2:BOOB\n9:WEEW\n17:SLLS\n"},
      {"a_dash_is_standard_input", {"-H", "ABBA", "-"}, {}, "XYYX", "-:1:XYYX\n"},
      {"several_files_name_each_hit",
       {"ABBA", "a.txt", "b.txt"},
       {{"a.txt", "XYYX"}, {"b.txt", "ABCD QRRQ"}},
       "",
       "a.txt:1:XYYX\nb.txt:5:QRRQ\n"},
      {"h_drops_the_names",
       {"-h", "ABBA", "a.txt", "b.txt"},
       {{"a.txt", "XYYX"}, {"b.txt", "QRRQ"}},
       "",
       "1:XYYX\n1:QRRQ\n"},
      {"count_per_file",
       {"-c", "ABBA", "a.txt", "b.txt"},
       {{"a.txt", kCipher}, {"b.txt", "ABCD"}},
       "",
       "a.txt:3\nb.txt:0\n"},
      {"count_with_max", {"-c", "-m", "2", "ABBA", "c.txt"}, {{"c.txt", kCipher}}, "", "2\n"},
      {"max_count_stops_each_file",
       {"--max-count=1", "ABBA", "a.txt", "b.txt"},
       {{"a.txt", kCipher}, {"b.txt", kCipher}},
       "",
       "a.txt:2:BOOB\nb.txt:2:BOOB\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases3(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"max_count_0_reports_nothing", {"-m", "0", "ABBA", "c.txt"}, {{"c.txt", kCipher}}, "", "", "", 1},
      {"quiet_writes_nothing", {"-q", "ABBA", "c.txt"}, {{"c.txt", kCipher}}, "", ""},
      {"quiet_hit_wins_over_an_error",
       {"-q", "ABBA", "missing.txt", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "tipsearch: missing.txt: No such file or directory\n",
       0},
      {"quiet_without_hit_and_an_error",
       {"-q", "ABBA", "missing.txt"},
       {},
       "",
       "",
       "tipsearch: missing.txt: No such file or directory\n",
       2},
      {"first_keeps_only_the_first_symbols",
       {"--first=17", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOB\n9:WEEW\n"},
      {"first_cuts_a_window", {"--first", "19", "ABBA", "c.txt"}, {{"c.txt", kCipher}}, "", "2:BOOB\n9:WEEW\n"},
      {"byte_26_ends_the_text", {"ABBA", "c.txt"}, {{"c.txt", std::string("XYYX\x1aQRRQ")}}, "", "1:XYYX\n"},
      {"a_single_symbol_tip_fits_every_symbol", {"-c", "x", "c.txt"}, {{"c.txt", "AB C@D"}}, "", "4\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases4(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"double_dash_ends_the_options", {"-c", "--", "-x", "c.txt"}, {{"c.txt", "ABC"}}, "", "3\n"},
      {"bundled_flags", {"-ick", "abba", "c.txt"}, {{"c.txt", "xyyx"}}, "", "1\n"},
      {"options_after_operands", {"abba", "c.txt", "-i"}, {{"c.txt", "xYyx"}}, "", "1:XYYX\n"},
      {"long_option_abbreviated", {"--ign", "--max=1", "abba", "c.txt"}, {{"c.txt", "xYyx XYYX"}}, "", "1:XYYX\n"},
      {"beyond_255_symbols", {"ATTACK", "c.txt"}, {{"c.txt", LongText(1000, {700})}}, "", "700:QRRQST\n"},
      // Symbol 127,872 is at byte 131,067 and symbol 255,751 at 262,142: the
      // first window has five symbols before a read block's end, the second two.
      {"a_window_across_the_read_blocks",
       {"-c", "ATTACK", "c.txt"},
       {{"c.txt", LongText(300000, {127872, 255751})}},
       "",
       "2\n"},
      {"windows_across_the_first_and_the_second_read_block",
       {"ATTACK", "c.txt"},
       {{"c.txt", LongText(300000, {127872, 255751})}},
       "",
       "127872:QRRQST\n255751:QRRQST\n"},
      {"json_offsets_across_the_read_blocks",
       {"--json", "ATTACK", "c.txt"},
       {{"c.txt", LongText(300000, {127872, 255751})}},
       "",
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":127872,\"offset\":131067,\"window\":\"QRRQST\","
       "\"key\":{\"A\":\"Q\",\"T\":\"R\",\"C\":\"S\",\"K\":\"T\"}}\n"
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":255751,\"offset\":262142,\"window\":\"QRRQST\","
       "\"key\":{\"A\":\"Q\",\"T\":\"R\",\"C\":\"S\",\"K\":\"T\"}}\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases5(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"utf8_json_a_first_character_cut_by_the_read_block",
       {"--utf8", "--json", "ABBA", "big.txt"},
       {{"big.txt", AcrossTheBlock("\xc3", "\x96XX\xc3\x96")}},
       "",
       "{\"file\":\"big.txt\",\"tip\":\"ABBA\",\"position\":1,\"offset\":131071,\"window\":\"\xc3\x96XX\xc3\x96\","
       "\"key\":{\"A\":\"\xc3\x96\",\"B\":\"X\"}}\n"},
      {"tokens_json_a_token_cut_by_the_second_read_block",
       {"--tokens", "--json", "ABBA", "big.txt"},
       {{"big.txt", AcrossBlocks(kSecondBlockEnd, "7 12", "34 9 9 1234")}},
       "",
       "{\"file\":\"big.txt\",\"tip\":\"ABBA\",\"position\":2,\"offset\":262142,\"window\":\"1234 9 9 1234\","
       "\"key\":{\"A\":\"1234\",\"B\":\"9\"}}\n"},
      // ABBA is found in the first block, ATTACK at the same position only
      // with the second: the order of the tips still holds.
      {"tips_keep_their_order_when_the_longer_window_crosses_a_block",
       {"-e", "ATTACK", "-e", "ABBA", "big.txt"},
       {{"big.txt", AcrossTheBlock("QRRQ", "ST")}},
       "",
       "1:ATTACK:QRRQST\n1:ABBA:QRRQ\n"},
      {"byte_26_ends_the_text_before_the_blocks_after_it",
       {"ABBA", "c.txt"},
       {{"c.txt", "XYYX\x1a" + std::string(140000, ' ') + "QRRQ"}},
       "",
       "1:XYYX\n"},
      // The same where the text is read in turn, not in chunks: on one
      // thread, and from standard input.
      {"byte_26_ends_the_text_before_the_blocks_after_it_on_one_thread",
       {"-j", "1", "ABBA", "c.txt"},
       {{"c.txt", EndByteBeforeBlocks()}},
       "",
       "1:XYYX\n"},
      {"byte_26_ends_standard_input_before_the_blocks_after_it", {"ABBA"}, {}, EndByteBeforeBlocks(), "1:XYYX\n"},
      {"json_contract",
       {"--json", "-i", "at tack", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":2,\"offset\":1,\"window\":\"BOOBQZ\","
       "\"key\":{\"A\":\"B\",\"T\":\"O\",\"C\":\"Q\",\"K\":\"Z\"}}\n"
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":9,\"offset\":9,\"window\":\"WEEWPT\","
       "\"key\":{\"A\":\"W\",\"T\":\"E\",\"C\":\"P\",\"K\":\"T\"}}\n"},
      {"json_bytes_above_127_and_backslash",
       {"--json", "ABBA", "-"},
       {},
       "1 \\\xe9\xe9\\",
       "{\"file\":\"-\",\"tip\":\"ABBA\",\"position\":1,\"offset\":2,\"window\":\"\\\\\xc3\xa9\xc3\xa9\\\\\","
       "\"key\":{\"A\":\"\\\\\",\"B\":\"\xc3\xa9\"}}\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases6(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"json_count", {"--json", "-c", "ABBA", "c.txt"}, {{"c.txt", kCipher}}, "", "{\"file\":\"c.txt\",\"count\":3}\n"},
      {"missing_file_then_the_next",
       {"ABBA", "missing.txt", "c.txt"},
       {{"c.txt", "XYYX"}},
       "",
       "c.txt:1:XYYX\n",
       "tipsearch: missing.txt: No such file or directory\n",
       2},
      {"a_folder_is_no_text",
       {"ABBA", "folder"},
       {{"folder", "", true}},
       "",
       "",
       "tipsearch: folder: Is a directory\n",
       2},
      {"a_missing_tip_file",
       {"-f", "none.txt", "c.txt"},
       {},
       "",
       "",
       "tipsearch: none.txt: No such file or directory\n",
       2},
      {"unknown_option",
       {"-x", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: unknown or ambiguous option '-x'\n") + kUsage,
       2},
      {"ambiguous_abbreviation",
       {"--fi=3", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: unknown or ambiguous option '--fi'\n") + kUsage,
       2},
      {"missing_value", {"ABBA", "-m"}, {}, "", "", std::string("tipsearch: option '-m' needs a value\n") + kUsage, 2},
      {"first_must_be_positive",
       {"--first=0", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: invalid value '0' for --first\n") + kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases7(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"max_count_must_be_a_number",
       {"-m", "-1", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: invalid value '-1' for --max-count\n") + kUsage,
       2},
      {"no_tip", {"-i"}, {}, "", "", std::string("tipsearch: no tip given\n") + kUsage, 2},
      {"a_tip_without_symbols",
       {"12 34", "c.txt"},
       {},
       "",
       "",
       std::string("tipsearch: the tip '12 34' has no symbol to search\n") + kUsage,
       2},
      {"version", {"--version"}, {}, "", "tipsearch 1.0.0\n"},
      // The analyst's aids.
      {"decrypt_under_each_hit", {"-d", "-m", "1", "DAWN", "k.txt"}, {{"k.txt", kDawn}}, "", "3:WQER\nADDAWNAD.A..\n"},
      {"decrypt_keeps_to_first",
       {"--first=6", "-d", "ATTACK", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1:QWWQER\nATTACKAT.A..\n"},
      {"decrypt_in_json",
       {"--json", "-d", "-m", "1", "ATTACK", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "{\"file\":\"k.txt\",\"tip\":\"ATTACK\",\"position\":1,\"offset\":0,\"window\":\"QWWQER\","
       "\"key\":{\"A\":\"Q\",\"T\":\"W\",\"C\":\"E\",\"K\":\"R\"},\"decrypt\":\"ATTACKAT.A..\"}\n"},
      {"no_self_with_i_compares_without_case",
       {"-i", "--no-self", "abba", "-"},
       {},
       "xyyx ABBA abba",
       "1:XYYX\n7:BAAB\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases8(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"no_self_drops_a_letter_for_itself", {"--no-self", "ABBA", "-"}, {}, "QBBQ XYYX", "5:XYYX\n", "", 0},
      {"known_pairs_keep_agreeing_hits", {"--known=D=T,N=U", "DAWN", "k.txt"}, {{"k.txt", kDawn}}, "", "9:TQYU\n"},
      {"known_plain_and_cipher_sides_both_bind",
       {"--known", "W=Q", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "5:ERQW\n8:WTQY\n"},
      {"known_folds_under_i", {"-i", "--known=d=t", "-c", "dawn", "k.txt"}, {{"k.txt", kDawn}}, "", "1\n"},
      {"known_needs_one_symbol_a_side",
       {"--known=AB=C", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "",
       std::string("tipsearch: invalid value 'AB=C' for --known: give p=c pairs of one symbol each, joined by "
                   "commas\n") +
           kUsage,
       2},
      {"known_with_a_digit_side",
       {"--known=A=1", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "",
       std::string("tipsearch: invalid value 'A=1' for --known: give p=c pairs of one symbol each, joined by "
                   "commas\n") +
           kUsage,
       2},
      {"homophonic_lets_a_letter_have_several_symbols",
       {"--homophonic", "-k", "ATTACK", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1:QWWQER  A=Q T=W C=E K=R\n4:QERQWT  A=Q T=ER C=W K=T\n7:QWTQYU  A=Q T=WT C=Y K=U\n"},
      {"homophonic_json_key_strings",
       {"--homophonic", "--json", "--first=9", "AAB", "-"},
       {},
       "XYZ",
       "{\"file\":\"-\",\"tip\":\"AAB\",\"position\":1,\"offset\":0,\"window\":\"XYZ\","
       "\"key\":{\"A\":\"XY\",\"B\":\"Z\"}}\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases9(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"homophonic_with_known_asks_only_c_for_p",
       {"--homophonic", "--known=T=E", "-c", "ATTACK", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "2\n"},
      {"combine_joins_keys",
       {"--combine", "-k", "-d", "-e", "ATTACK", "-e", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1,9:QWWQER,TQYU  A=Q T=W C=E K=R D=T W=Y N=U\nATTACKATDAWN\n"},
      {"combine_in_json",
       {"--combine", "--json", "-e", "ATTACK", "-e", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "{\"file\":\"k.txt\",\"hits\":[{\"tip\":\"ATTACK\",\"position\":1,\"offset\":0,\"window\":\"QWWQER\"},"
       "{\"tip\":\"DAWN\",\"position\":9,\"offset\":9,\"window\":\"TQYU\"}],"
       "\"key\":{\"A\":\"Q\",\"T\":\"W\",\"C\":\"E\",\"K\":\"R\",\"D\":\"T\",\"W\":\"Y\",\"N\":\"U\"}}\n"},
      {"combine_lists_in_order_of_positions",
       {"--combine", "-e", "AT", "-e", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1,9:QW,TQYU\n4,6:QE,RQWT\n4,9:QE,TQYU\n7,9:QW,TQYU\n10,3:QY,WQER\n10,6:QY,RQWT\n"},
      {"combine_with_max_count",
       {"--combine", "-m", "2", "-e", "AT", "-e", "DAWN", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1,9:QW,TQYU\n4,6:QE,RQWT\n"},
      {"combine_counts", {"--combine", "-c", "-e", "AT", "-e", "DAWN", "k.txt"}, {{"k.txt", kDawn}}, "", "6\n"},
      {"combine_without_a_join",
       {"--combine", "-e", "ATTACK", "-e", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "",
       1},
      // Symbols beyond bytes.
      {"utf8_characters_are_one_symbol_each",
       {"--utf8", "-k", "ABBA", "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "12:\xc3\x84\xc3\x96\xc3\x96\xc3\x84  A=\xc3\x84 B=\xc3\x96\n19:AXXA  A=A B=X\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases10(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"utf8_json_positions_count_symbols_and_offsets_bytes",
       {"--utf8", "--json", "-m", "1",
        "\xc3\x84"
        "BB\xc3\x84",
        "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "{\"file\":\"de.txt\",\"tip\":\"\xc3\x84"
       "BB\xc3\x84\",\"position\":12,\"offset\":18,"
       "\"window\":\"\xc3\x84\xc3\x96\xc3\x96\xc3\x84\",\"key\":{\"\xc3\x84\":\"\xc3\x84\",\"B\":\"\xc3\x96\"}}\n"},
      {"utf8_i_folds_ascii_only",
       {"--utf8", "-i", "-k",
        "\xc3\xa4"
        "bb\xc3\xa4",
        "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "12:\xc3\x84\xc3\x96\xc3\x96\xc3\x84  \xc3\xa4=\xc3\x84 B=\xc3\x96\n19:AXXA  \xc3\xa4=A B=X\n"},
      {"utf8_known_pair",
       {"--utf8", "--known=B=\xc3\x96", "ABBA", "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "12:\xc3\x84\xc3\x96\xc3\x96\xc3\x84\n"},
      {"utf8_decrypt",
       {"--utf8", "-d", "-m", "1", "ABBA", "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "12:\xc3\x84\xc3\x96\xc3\x96\xc3\x84\nA........B.ABBA.......\n"},
      {"utf8_combine",
       {"--utf8", "--combine", "-m", "2", "-e", "AB", "-e",
        "\xc3\x9c"
        "BER",
        "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "1,4:\xc3\x84r,er\xc3\xbc"
       "b\n1,8:\xc3\x84r,er\xc3\x96l\n"},
      {"utf8_homophonic",
       {"--utf8", "--homophonic", "-c",
        "\xc3\x84"
        "BB\xc3\x84",
        "de.txt"},
       {{"de.txt", kGerman}},
       "",
       "16\n"},
      {"utf8_a_character_across_the_read_blocks",
       {"--utf8", "-c", "ABBA", "big.txt"},
       {{"big.txt", AcrossTheBlock("X\xc3", "\x96\xc3\x96X")}},
       "",
       "1\n"},
      {"utf8_characters_above_u_ffff",
       {"--utf8", "-k", "--known=B=\xf0\x9f\x98\x81",
        "\xf0\x9f\x98\x80"
        "BB\xf0\x9f\x98\x80",
        "-"},
       {},
       "x\xf0\x9f\x98\x80\xf0\x9f\x98\x81\xf0\x9f\x98\x81\xf0\x9f\x98\x80 y",
       "2:\xf0\x9f\x98\x80\xf0\x9f\x98\x81\xf0\x9f\x98\x81\xf0\x9f\x98\x80  \xf0\x9f\x98\x80=\xf0\x9f\x98\x80 "
       "B=\xf0\x9f\x98\x81\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases11(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"utf8_room_for_2048_characters_above_u_ffff",
       {"--utf8", "-c", "ABBA", "many.txt"},
       {{"many.txt", ManyAstral()}},
       "",
       "1\n",
       "tipsearch: many.txt: more than 2048 different characters above U+FFFF, at byte 8197\n",
       2},
      // Each file has the room afresh, also when the files go in turn.
      {"utf8_room_above_u_ffff_for_each_file_in_turn",
       {"--utf8", "-j", "1", "-c", "ABBA", "a.txt", "b.txt"},
       {{"a.txt", ManyAstralFrom(0x10000)}, {"b.txt", ManyAstralFrom(0x20000)}},
       "",
       "a.txt:2\nb.txt:2\n"},
      {"utf8_a_bad_lead_byte_ends_the_text",
       {"--utf8", "ABBA", "bad.txt", "de.txt"},
       {{"bad.txt",
         "XYYX AB\xff\xfe"
         "CDDC"},
        {"de.txt", "QRRQ"}},
       "",
       "bad.txt:1:XYYX\nde.txt:1:QRRQ\n",
       "tipsearch: bad.txt: invalid UTF-8 at byte 7\n",
       2},
      {"utf8_a_sequence_cut_by_the_end",
       {"--utf8", "-c", "ABBA", "t.txt"},
       {{"t.txt", "XYYX \xc3"}},
       "",
       "1\n",
       "tipsearch: t.txt: invalid UTF-8 at byte 5\n",
       2},
      {"utf8_an_overlong_form",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt",
         "AB\xc0\xaf"
         "CC"}},
       "",
       "",
       "tipsearch: t.txt: invalid UTF-8 at byte 2\n",
       2},
      {"utf8_a_surrogate",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt", "AB\xed\xa0\x80"}},
       "",
       "",
       "tipsearch: t.txt: invalid UTF-8 at byte 2\n",
       2},
      {"utf8_a_lone_continuation_byte",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt", "ABBA\x80"}},
       "",
       "1:ABBA\n",
       "tipsearch: t.txt: invalid UTF-8 at byte 4\n",
       2},
      {"utf8_a_bad_tip",
       {"--utf8",
        "A\xff"
        "B",
        "t.txt"},
       {},
       "",
       "",
       std::string("tipsearch: the tip 'A\xff"
                   "B' is no valid UTF-8\n") +
           kUsage,
       2,
       "linux",
       "Windows hands arguments over as text: no invalid bytes reach the program"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases12(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"tokens_split_at_spaces_commas_tabs_and_line_ends",
       {"--tokens", "-k", "ABBA", "n.txt"},
       {{"n.txt", kNumbers}},
       "",
       "1:12 45 45 12  A=12 B=45\n7:8 9 9 8  A=8 B=9\n"},
      {"tokens_json_and_decrypt",
       {"--tokens", "--json", "-d", "-m", "1", "ABBA", "n.txt"},
       {{"n.txt", kNumbers}},
       "",
       "{\"file\":\"n.txt\",\"tip\":\"ABBA\",\"position\":1,\"offset\":0,\"window\":\"12 45 45 12\","
       "\"key\":{\"A\":\"12\",\"B\":\"45\"},\"decrypt\":\"ABBA......\"}\n"},
      {"tokens_homophonic_key_joins_tokens",
       {"--tokens", "--homophonic", "--json", "-m", "1", "AAB", "-"},
       {},
       "3 17 5",
       "{\"file\":\"-\",\"tip\":\"AAB\",\"position\":1,\"offset\":0,\"window\":\"3 17 5\","
       "\"key\":{\"A\":\"3 17\",\"B\":\"5\"}}\n"},
      {"tokens_known_names_a_token",
       {"--tokens", "--known=B=45", "ABBA", "n.txt"},
       {{"n.txt", kNumbers}},
       "",
       "1:12 45 45 12\n"},
      {"tokens_with_i_fold_letters",
       {"--tokens", "-i", "-k", "ABBA", "t.txt"},
       {{"t.txt", "a1 b2,b2 a1\x1a 9 9"}},
       "",
       "1:A1 B2 B2 A1  A=A1 B=B2\n"},
      {"tokens_no_self_compares_the_token", {"--tokens", "--no-self", "-c", "ABBA", "-"}, {}, "A B B A X Y Y X", "1\n"},
      {"tokens_combine",
       {"--tokens", "--combine", "-k", "-m", "1", "-e", "AB", "-e", "BA", "n.txt"},
       {{"n.txt", kNumbers}},
       "",
       "1,3:12 45,45 12  A=12 B=45\n"},
      {"tokens_a_token_across_the_read_blocks",
       {"--tokens", "ABBA", "big.txt"},
       {{"big.txt", AcrossTheBlock("7 12", "34 9 9 1234")}},
       "",
       "2:1234 9 9 1234\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases13(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"words_split_at_punctuation_and_line_ends",
       {"--words", "-k", "the cat", "w.txt"},
       {{"w.txt", kWords}},
       "",
       "1:XLI GEX  t=X h=L e=I c=G a=E\n10:XLI GEX  t=X h=L e=I c=G a=E\n"},
      {"words_in_json_and_decrypt",
       {"--words", "-i", "--json", "-d", "-m", "1", "the cat", "w.txt"},
       {{"w.txt", kWords}},
       "",
       "{\"file\":\"w.txt\",\"tip\":\"THE CAT\",\"position\":1,\"offset\":0,\"window\":\"XLI GEX\","
       "\"key\":{\"T\":\"X\",\"H\":\"L\",\"E\":\"I\",\"C\":\"G\",\"A\":\"E\"},"
       "\"decrypt\":\"THE CAT .AT THE CAT\"}\n"},
      {"words_must_be_whole", {"--words", "-c", "AB", "w.txt"}, {{"w.txt", kWords}}, "", "0\n", "", 1},
      {"words_homophonic_and_known",
       {"--words", "--homophonic", "--known=t=X", "-c", "the cat", "w.txt"},
       {{"w.txt", kWords}},
       "",
       "2\n"},
      {"words_combine",
       {"--words", "--combine", "-d", "-m", "1", "-e", "the", "-e", "cat", "w.txt"},
       {{"w.txt", kWords}},
       "",
       "1,4:XLI,GEX\nthe cat .at the cat\n"},
      {"words_utf8",
       {"--words", "--utf8", "ab", "-"},
       {},
       "\xc3\xa4"
       "b \xc3\x84\xc3\x96 x",
       "1:\xc3\xa4"
       "b\n3:\xc3\x84\xc3\x96\n"},
      {"words_end_at_first", {"--words", "--first=5", "-c", "THE", "w.txt"}, {{"w.txt", kWords}}, "", "1\n"},
      {"words_and_tokens_do_not_mix",
       {"--words", "--tokens", "x", "w.txt"},
       {},
       "",
       "",
       std::string("tipsearch: --words and --tokens do not go together\n") + kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases14(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"combine_needs_two_tips",
       {"--combine", "ABBA", "c.txt"},
       {},
       "",
       "",
       std::string("tipsearch: --combine needs two tips or more\n") + kUsage,
       2},
      // --first on texts of wide symbols.
      {"utf8_first_cuts_the_window",
       {"--utf8", "--first=2", "ABBA", "-"},
       {},
       "\xc3\x84\xc3\x96\xc3\x96\xc3\x84",
       "",
       "",
       1},
      {"utf8_first_cuts_the_window_in_json",
       {"--utf8", "--json", "--first=2", "ABBA", "-"},
       {},
       "\xc3\x84\xc3\x96\xc3\x96\xc3\x84",
       "",
       "",
       1},
      {"utf8_first_cuts_the_word",
       {"--utf8", "--words", "--first=2", "ABBA", "-"},
       {},
       "\xc3\x84\xc3\x96\xc3\x96\xc3\x84",
       "",
       "",
       1},
      // Counts at the edges of their ranges.
      {"max_count_at_its_largest",
       {"-c", "-m", "9223372036854775807", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "3\n"},
      {"max_count_past_its_largest",
       {"-m", "9223372036854775808", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: invalid value '9223372036854775808' for --max-count\n") + kUsage,
       2},
      {"first_at_its_largest",
       {"-c", "--first=18446744073709551615", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "3\n"},
      {"first_past_its_largest",
       {"--first=18446744073709551616", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: invalid value '18446744073709551616' for --first\n") + kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases15(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      // 2^64 + 1: a count that wrapped around would be 1.
      {"first_past_its_largest_by_two",
       {"--first=18446744073709551617", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: invalid value '18446744073709551617' for --first\n") + kUsage,
       2},
      // -i through each way a text or a tip is read; under 16 bytes the text
      // is copied byte by byte, from 16 on 16 bytes at a time.
      {"i_folds_only_a_to_z",
       {"-i", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       std::string("1:") + kFoldEdgesFolded + "\n"},
      {"i_folds_only_a_to_z_in_a_long_text", {"-i", kFoldEdges, "t.txt"}, {{"t.txt", fourEdges}}, "", fourFolded},
      {"i_folds_only_a_to_z_in_json",
       {"-i", "--json", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       "{\"file\":\"t.txt\",\"tip\":\"`AZ{AZ[\",\"position\":1,\"offset\":1,\"window\":\"`AZ{AZ[\","
       "\"key\":{\"`\":\"`\",\"A\":\"A\",\"Z\":\"Z\",\"{\":\"{\",\"[\":\"[\"}}\n"},
      {"i_folds_only_a_to_z_in_words",
       {"-i", "--words", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       std::string("1:") + kFoldEdgesFolded + "\n"},
      {"i_folds_only_a_to_z_in_tokens",
       {"-i", "--tokens", kFoldEdges, "t.txt"},
       {{"t.txt", "@ ` a z { A Z ["}},
       "",
       "2:` A Z { A Z [\n"},
      {"i_folds_only_a_to_z_in_utf8",
       {"-i", "--utf8", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       std::string("1:") + kFoldEdgesFolded + "\n"},
      {"i_folds_only_a_to_z_in_a_long_utf8_text",
       {"-i", "--utf8", kFoldEdges, "t.txt"},
       {{"t.txt", fourEdges}},
       "",
       fourFolded}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases16(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"i_folds_only_a_to_z_in_utf8_json",
       {"-i", "--utf8", "--json", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       "{\"file\":\"t.txt\",\"tip\":\"`AZ{AZ[\",\"position\":1,\"offset\":1,\"window\":\"`AZ{AZ[\","
       "\"key\":{\"`\":\"`\",\"A\":\"A\",\"Z\":\"Z\",\"{\":\"{\",\"[\":\"[\"}}\n"},
      {"i_folds_only_a_to_z_in_known_pairs",
       {"-i", "--known=z=Z,{={,`=`", "-c", kFoldEdges, "t.txt"},
       {{"t.txt", kFoldEdges}},
       "",
       "1\n"},
      {"i_folds_z_in_known_tokens",
       {"-i", "--tokens", "--known=z=z", "-c", kFoldEdges, "t.txt"},
       {{"t.txt", "@ ` a z { A Z ["}},
       "",
       "1\n"},
      {"words_end_at_every_byte_up_to_64",
       {"--words", "abb a", "w.txt"},
       {{"w.txt", separated.text}},
       "",
       separated.hits},
      {"no_self_without_i_compares_without_case", {"--no-self", "ABBA", "-"}, {}, "aXXa QRRQ", "5:QRRQ\n"},
      // The edges of the three-byte forms: overlong below U+0800, and the last
      // surrogate.
      {"utf8_the_largest_overlong_three_byte_form",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt", "XYYX \xe0\x9f\xbf QRRQ"}},
       "",
       "1:XYYX\n",
       "tipsearch: t.txt: invalid UTF-8 at byte 5\n",
       2},
      {"utf8_an_overlong_three_byte_form",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt", "XYYX \xe0\x82\x80 QRRQ"}},
       "",
       "1:XYYX\n",
       "tipsearch: t.txt: invalid UTF-8 at byte 5\n",
       2},
      {"utf8_the_last_surrogate",
       {"--utf8", "ABBA", "t.txt"},
       {{"t.txt", "XYYX \xed\xbf\xbf QRRQ"}},
       "",
       "1:XYYX\n",
       "tipsearch: t.txt: invalid UTF-8 at byte 5\n",
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases17(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      // Tokens of up to 7 bytes are numbered another way than longer ones.
      {"tokens_differ_in_their_first_or_last_byte",
       {"--tokens", "AB", "t.txt"},
       {{"t.txt", "1000000 3000000 1234567 1234568 12345670 12345678 123456789 123456780"}},
       "",
       "1:1000000 3000000\n2:3000000 1234567\n3:1234567 1234568\n4:1234568 12345670\n5:12345670 12345678\n"
       "6:12345678 123456789\n7:123456789 123456780\n"},
      {"tokens_more_than_1024_short_ones",
       {"--tokens", "--known=A=1999", "A", "n.txt"},
       {{"n.txt", TwiceTo2000()}},
       "",
       "1999:1999\n3999:1999\n"},
      {"tokens_more_than_1024_short_ones_counted",
       {"--tokens", "-c", "AB", "n.txt"},
       {{"n.txt", TwiceTo2000()}},
       "",
       "3999\n"},
      // JSON strings of names and tokens.
      {"json_names_with_control_bytes",
       {"--json", "-c", "ABBA", "a\x01", "b\t", "c\n", "d\x1f"},
       {{"a\x01", "XYYX"}, {"b\t", "XYYX"}, {"c\n", "XYYX"}, {"d\x1f", "XYYX"}},
       "",
       "{\"file\":\"a\\u0001\",\"count\":1}\n{\"file\":\"b\\u0009\",\"count\":1}\n"
       "{\"file\":\"c\\u000a\",\"count\":1}\n{\"file\":\"d\\u001f\",\"count\":1}\n",
       "",
       0,
       "linux",
       "Windows file names hold no control characters"},
      {"json_names_in_utf8_and_in_latin_1",
       {"--json", "-c", "ABBA", "\xc3\xa9t\xc3\xa9", "\xe9t\xe9"},
       {{"\xc3\xa9t\xc3\xa9", "XYYX"}, {"\xe9t\xe9", "XYYX"}},
       "",
       "{\"file\":\"\xc3\xa9t\xc3\xa9\",\"count\":1}\n{\"file\":\"\xc3\xa9t\xc3\xa9\",\"count\":1}\n",
       "",
       0,
       "linux",
       "Windows hands over file names in its code page, not as the bytes given here"},
      {"tokens_json_escape_quotes_and_backslashes",
       {"--tokens", "--json", "ABBA", "-"},
       {},
       "a\"b \\ \\ a\"b",
       "{\"file\":\"-\",\"tip\":\"ABBA\",\"position\":1,\"offset\":0,\"window\":\"a\\\"b \\\\ \\\\ a\\\"b\","
       "\"key\":{\"A\":\"a\\\"b\",\"B\":\"\\\\\"}}\n"},
      {"utf8_tokens_json_escape_quotes_and_backslashes",
       {"--tokens", "--utf8", "--json", "ABBA", "-"},
       {},
       "\xc3\xa4\"b \\ \\ \xc3\xa4\"b",
       "{\"file\":\"-\",\"tip\":\"ABBA\",\"position\":1,\"offset\":0,\"window\":\"\xc3\xa4\\\"b \\\\ \\\\ "
       "\xc3\xa4\\\"b\","
       "\"key\":{\"A\":\"\xc3\xa4\\\"b\",\"B\":\"\\\\\"}}\n"},
      {"output_larger_than_the_output_buffer", {"x", "t.txt"}, {{"t.txt", lines.text}}, "", lines.output}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases18(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      // A failed file gives no count; the others still do.
      {"count_skips_a_file_that_cannot_be_read",
       {"-c", "ABBA", "missing.txt", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "c.txt:3\n",
       "tipsearch: missing.txt: No such file or directory\n",
       2},
      {"more_tests_than_the_pair_filter_runs",
       {kLongPairsTip, "t.txt"},
       {{"t.txt", LongPairsText()}},
       "",
       "127:ZDEFDEFDEFDEFDEFDY\n"},
      {"more_tests_than_the_pair_filter_runs_counted",
       {"-c", kLongPairsTip, "t.txt"},
       {{"t.txt", LongPairsText()}},
       "",
       "1\n"},
      // 49 equalities and 101 differences: the far difference of A and C
      // is among those left out, and the exact check still needs it.
      {"more_tests_than_the_pair_filter_runs_keep_the_far_difference",
       {"-c", kAFiftyBsC, "t.txt"},
       {{"t.txt", FarDifferenceText(0)}},
       "",
       "0\n",
       "",
       1},
      {"more_tests_than_the_pair_filter_runs_keep_the_far_difference_in_mid_text",
       {kAFiftyBsC, "t.txt"},
       {{"t.txt", FarDifferenceText(400)}},
       "",
       "",
       "",
       1},
      // Under faults: the tips read once, options named as typed.
      {"utf8_reads_tips_from_standard_input_once",
       {"--utf8", "-e", "ATTACK", "-f", "-", "c.txt"},
       {{"c.txt", kCipher}},
       "ABBA\n",
       "2:ATTACK:BOOBQZ\n2:ABBA:BOOB\n9:ATTACK:WEEWPT\n9:ABBA:WEEW\n17:ABBA:SLLS\n"},
      {"a_bundle_names_its_unknown_letter",
       {"--json", "-xi", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: unknown or ambiguous option '-x'\n") + kUsage,
       2},
      {"a_flag_given_a_value_is_named_in_full",
       {"--js=1", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: option '--json' doesn't allow an argument\n") + kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases19(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"a_flag_with_a_letter_given_a_value",
       {"--count=3", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: option '--count' doesn't allow an argument\n") + kUsage,
       2},
      {"a_token_longer_than_the_limit_ends_the_text",
       {"--tokens", "ABBA", "t.txt"},
       {{"t.txt", "12 45 45 12 " + std::string(1025, '7') + " 1 2 2 1"}},
       "",
       "1:12 45 45 12\n",
       "tipsearch: t.txt: a token longer than 1024 bytes at byte 12\n",
       2},
      {"a_token_of_the_limit_across_the_block_is_kept",
       {"--tokens", "-c", "ABBA", "t.txt"},
       {{"t.txt", AcrossTheBlock(std::string(512, '7'), std::string(512, '7') + " 1 2 2 1")}},
       "",
       "1\n"},
      {"a_token_too_long_across_the_block_ends_the_text",
       {"--tokens", "ABBA", "t.txt"},
       {{"t.txt", AcrossTheBlock(std::string(600, '7'), std::string(600, '7') + " 1 2 2 1")}},
       "",
       "",
       "tipsearch: t.txt: a token longer than 1024 bytes at byte 130472\n",
       2},
      // --at: the window at one position, a hit there or none; past it the
      // text is not read unless the whole of it is shown.
      {"at_keeps_the_window_there", {"--at=9", "ATTACK", "c.txt"}, {{"c.txt", kCipher}}, "", "9:WEEWPT\n"},
      {"at_elsewhere_is_no_hit", {"--at=3", "ATTACK", "c.txt"}, {{"c.txt", kCipher}}, "", "", "", 1},
      {"at_holds_for_each_tip",
       {"--at=2", "-e", "ATTACK", "-e", "ABBA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:ATTACK:BOOBQZ\n2:ABBA:BOOB\n"},
      {"at_counts_one_or_none", {"-c", "--at=9", "ATTACK", "c.txt"}, {{"c.txt", kCipher}}, "", "1\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases20(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"at_in_a_later_block",
       {"--at=150001", "ATTACK", "c.txt"},
       {{"c.txt", LongText(200000, {150001})}},
       "",
       "150001:QRRQST\n"},
      {"at_decrypts_the_whole_text",
       {"--at=1", "-d", "ATTACK", "k.txt"},
       {{"k.txt", kDawn}},
       "",
       "1:QWWQER\nATTACKAT.A..\n"},
      {"at_a_word_that_ends_there", {"--words", "--at=4", "THE", "w.txt"}, {{"w.txt", kWords}}, "", "4:GEX\n"},
      {"at_inside_a_word_is_no_hit", {"--words", "--at=5", "THE", "w.txt"}, {{"w.txt", kWords}}, "", "", "", 1},
      {"at_stops_reading_after_its_window",
       {"--utf8", "--at=1", "ABBA", "b.txt"},
       {{"b.txt", "XYYX Q\xff"}},
       "",
       "1:XYYX\n"},
      {"at_reads_on_for_the_decryption",
       {"--utf8", "--at=1", "-d", "ABBA", "b.txt"},
       {{"b.txt", "XYYX Q\xff"}},
       "",
       "1:XYYX\nABBA.\n",
       "tipsearch: b.txt: invalid UTF-8 at byte 6\n",
       2},
      {"at_must_be_positive",
       {"--at=0", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: invalid value '0' for --at\n") + kUsage,
       2},
      // --rank, --solve and their statistics.
      {"rank_writes_the_best_hits_first_with_the_text_under_each_key",
       {"--rank", "-m", "2", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "1. -4.156  55:MGDUY\n"
       "THEOL DPORT ERWAL KEDBA CKALO NGTHE\n"
       "EMPTY PLATF ORMCO UNTIN GTHEL AMPST\n"
       "HATST ILLBU RNEDH EHADD ONETH ISFOR\n"
       "THIRT YYEAR SANDK NEWEV ERYCR ACKIN\n"
       "THEST ONES\n"
       "2. -5.182  24:MWIVP\n"
       "SHEAL DYANS ENWOL KEDFO RKOLA MPSHE\n"
       "EGYSB YLOSC ANGRA UMSIM PSHEL OGYTS\n"
       "HOSTS ILLFU NMEDH EHODD AMESH ITCAN\n"
       "SHINS BBEON TOMDK MEWEV ENBRN ORKIM\n"
       "SHETS AMET\n",
       "",
       0}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases21(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"rank_json_adds_score_and_plain_after_the_key",
       {"--rank", "--json", "-m", "1", "PLATFORM", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "{\"file\":\"c.txt\",\"tip\":\"PLATFORM\",\"position\":36,\"offset\":42,\"window\":\"UMGPFWCD\",\"key\":{\"P\":"
       "\"U\",\"L\":\"M\",\"A\":\"G\",\"T\":\"P\",\"F\":\"F\",\"O\":\"W\",\"R\":\"C\",\"M\":\"D\"},\"score\":-4.156,"
       "\"plain\":"
       "\"THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSANDKNEWE"
       "VERYCRACKINTHESTONES\"}\n",
       "",
       0},
      {"solve_keeps_the_layout_and_writes_the_key_in_two_rows",
       {"--solve", "w.txt"},
       {{"w.txt", kPorterWords}},
       "",
       "THE OLD PORTER WALKED BACK ALONG THE EMPTY PLATFORM COUNTING THE LAMPS THAT STILL BURNED. HE\n"
       "HAD DONE THIS FOR THIRTY YEARS AND KNEW EVERY CRACK IN THE STONES.\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "GQXOBFVKJZMDIWUCYPTLES\n"
       "word divisions: read as words\n"
       "score: -4.156; sure\n",
       "",
       0},
      {"solve_json_is_one_object_a_file",
       {"--solve", "--json", "-e", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       kPorterSolvedJson,
       "",
       0},
      {"solve_names_each_of_several_files",
       {"--solve", "--json", "w.txt", "c.txt"},
       {{"w.txt", kPorterWords}, {"c.txt", kPorterCipher}},
       "",
       "{\"file\":\"w.txt\",\"score\":-4.156,\"key\":{\"T\":\"P\",\"H\":\"K\",\"E\":\"B\",\"O\":\"W\",\"L\":\"M\","
       "\"D\":\"O\",\"P\":\"U\",\"R\":\"C\",\"W\":\"E\",\"A\":\"G\",\"K\":\"Z\",\"B\":\"Q\",\"C\":\"X\",\"N\":\"I\","
       "\"G\":\"V\",\"M\":\"D\",\"Y\":\"S\",\"F\":\"F\",\"U\":\"T\",\"I\":\"J\",\"S\":\"Y\",\"V\":\"L\"},\"plain\":"
       "\"THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSANDKNEWE"
       "VERYCRACKINTHESTONES\",\"sure\":true,\"words\":true}\n"
       "{\"file\":\"c.txt\",\"score\":-4.156,\"key\":{\"T\":\"P\",\"H\":\"K\",\"E\":\"B\",\"O\":\"W\",\"L\":\"M\","
       "\"D\":\"O\",\"P\":\"U\",\"R\":\"C\",\"W\":\"E\",\"A\":\"G\",\"K\":\"Z\",\"B\":\"Q\",\"C\":\"X\",\"N\":\"I\","
       "\"G\":\"V\",\"M\":\"D\",\"Y\":\"S\",\"F\":\"F\",\"U\":\"T\",\"I\":\"J\",\"S\":\"Y\",\"V\":\"L\"},\"plain\":"
       "\"THEOLDPORTERWALKEDBACKALONGTHEEMPTYPLATFORMCOUNTINGTHELAMPSTHATSTILLBURNEDHEHADDONETHISFORTHIRTYYEARSANDKNEWE"
       "VERYCRACKINTHESTONES\",\"sure\":true,\"words\":false}\n",
       "",
       0},
      {"rank_with_quiet_is_a_usage_error",
       {"--rank", "-q", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: --rank and -q do not go together: -q writes nothing to rank\n"
       "Try 'tipsearch --help'.\n",
       2},
      {"rank_with_solve_is_a_usage_error",
       {"--rank", "--solve", "-e", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: --rank and --solve do not go together\n"
       "Try 'tipsearch --help'.\n",
       2},
      {"solve_with_count_is_a_usage_error",
       {"--solve", "-c", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: --solve writes each text's solution: -c, -q, -d and -m do not go with it\n"
       "Try 'tipsearch --help'.\n",
       2},
      {"an_unknown_language_is_a_usage_error",
       {"--rank", "--lang=xx", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: unknown language 'xx' for --lang (en, es, es-enye or es-accents; --ngrams=FILE for another)\n"
       "Try 'tipsearch --help'.\n",
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases22(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"a_missing_table_file_is_status_2",
       {"--rank", "--ngrams=none.tsng", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: none.tsng: No such file or directory\n",
       2},
      {"a_truncated_table_file_is_status_2",
       {"--solve", "--ngrams=t.tsng", "c.txt"},
       {{"c.txt", kPorterCipher},
        {"t.tsng",
         "TSNG\x01"
         "\x00"
         "\x04"
         ""}},
       "",
       "",
       "tipsearch: t.tsng: truncated table file (in the header)\n",
       2},
      {"a_file_of_another_kind_is_no_table",
       {"--rank", "--ngrams=x.tsng", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}, {"x.tsng", "not a table\n"}},
       "",
       "",
       "tipsearch: x.tsng: not a table file (no TSNG at its start)\n",
       2},
      {"make_ngrams_refuses_a_text_that_is_not_utf8_at_its_first_bad_byte",
       {"--make-ngrams", "story.txt", "latin1.txt"},
       {{"story.txt", "the old porter walked back\n"}, {"latin1.txt", "caf\xe9 cr\xe8me \xff\n"}},
       "",
       "",
       "tipsearch: latin1.txt: invalid UTF-8 at byte 3\n",
       2},
      {"make_ngrams_refuses_a_text_whose_end_cuts_a_character",
       {"--make-ngrams", "cut.txt", "story.txt"},
       {{"cut.txt", "ni\xc3\xb1o y ni\xc3"}, {"story.txt", "the old porter walked back\n"}},
       "",
       "",
       "tipsearch: cut.txt: invalid UTF-8 at byte 10\n",
       2},
      {"a_table_of_letters_beyond_latin_is_named_without_utf8",
       {"--rank", "--ngrams=greek.tsng", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}, {"greek.tsng", GreekTable()}},
       "",
       "",
       "tipsearch: greek.tsng: the table's letters are not all Latin letters: read the text with --utf8\n"
       "Try 'tipsearch --help'.\n",
       2},
      {"too_few_symbols_to_solve",
       {"--solve", "short.txt"},
       {{"short.txt", "ABCDEF\n"}},
       "",
       "",
       "tipsearch: short.txt: 6 symbols, too few to solve (at least 8)\n",
       2},
      {"more_symbols_than_a_simple_key_allows",
       {"--solve", "many.txt"},
       {{"many.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\n"}},
       "",
       "",
       "tipsearch: many.txt: 36 different symbols, more than a simple key over the language's 26 letters allows (try "
       "--homophonic)\n",
       2},
      {"more_symbols_than_a_simple_key_allows_to_rank",
       {"--rank", "AB", "many.txt"},
       {{"many.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\n"}},
       "",
       "",
       "tipsearch: many.txt: 36 different symbols, more than a simple key over the language's 26 letters allows (try "
       "--homophonic)\n",
       2},
      {"a_crib_that_fits_nowhere_is_status_1",
       {"--solve", "-e", "AAAAAAAAAA", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "",
       "tipsearch: c.txt: no crib fits the text\n",
       1},

      // The limits that bound the time of --rank and --solve --homophonic:
      // XY over and over fits AB at each of its 30,001 windows, one past
      // the placements a text of over 1,000 symbols may have; a text one
      // past the homophonic solve's longest, and one at it (with every
      // symbol known, so that its solve is quick).
      {"rank_refuses_more_placements_than_it_completes",
       {"--rank", "-m", "1", "AB", "x.txt"},
       {{"x.txt", RepeatLetters("XY", 30002)}},
       "",
       "",
       "tipsearch: x.txt: more placements than --rank completes in a text of this length (at most 30000): use a "
       "longer tip, fewer tips, --known pairs or a shorter text\n",
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases23(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"solve_homophonic_refuses_a_text_past_its_longest",
       {"--solve", "--homophonic", kPorterKey, "h.txt"},
       {{"h.txt", RepeatLetters(kPorterCipher, 10001) + "\n"}},
       "",
       "",
       "tipsearch: h.txt: more than 10000 symbols, too long to solve under --homophonic\n",
       2},
      {"solve_homophonic_takes_a_text_at_its_longest",
       {"--solve", "--homophonic", kPorterKey, "h.txt"},
       {{"h.txt", RepeatLetters(kPorterCipher, 10000) + "\n"}},
       "",
       RepeatLetters(kPorterPlain, 10000) +
           "\n\nABCDEFGHIKLMNOPRSTUVWY\nGQXOBFVKJZMDIWUCYPTLES\nword divisions: none read\nscore: -13.097; sure\n",
       "",
       0},

      // Traps that gave silent wrong answers: known pairs no key can keep,
      // a known letter of another case, a decryption cut by --first, and
      // a dictionary's words with an apostrophe or a hyphen.
      {"known_pairs_giving_a_plain_symbol_two_cipher_symbols",
       {"--known=A=B,A=W", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: the --known pairs 'A=B' and 'A=W' contradict each other: a plain symbol has one "
                   "cipher symbol without --homophonic\n") +
           kUsage,
       2},
      {"known_pairs_giving_a_cipher_symbol_two_plain_symbols",
       {"--homophonic", "--known=A=B", "--known=T=B", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: the --known pairs 'A=B' and 'T=B' contradict each other: a cipher symbol stands "
                   "for one plain symbol\n") +
           kUsage,
       2},
      {"homophonic_known_pairs_may_give_a_plain_symbol_two_cipher_symbols",
       {"--homophonic", "--known=A=B,A=W", "-c", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "4\n"},
      {"known_pairs_contradict_once_folded",
       {"-i", "--known=a=b,A=W", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: the --known pairs 'a=b' and 'A=W' contradict each other: a plain symbol has one "
                   "cipher symbol without --homophonic\n") +
           kUsage,
       2},
      // A known letter in no tip is a filter; one whose other case is in
      // a tip is a slip of case, either way round.
      {"a_known_plain_letter_of_another_case_is_named",
       {"--known=a=q", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: the plain symbol 'a' of --known is in no tip, but 'A' is (case matters; -i folds "
                   "a-z to A-Z)\n") +
           kUsage,
       2},
      {"a_known_capital_against_a_small_tip_is_named",
       {"--known=A=B", "attack", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: the plain symbol 'A' of --known is in no tip, but 'a' is (case matters; -i folds "
                   "a-z to A-Z)\n") +
           kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases24(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {{"a_known_small_letter_in_another_tip_is_no_slip",
                                              {"--known=a=Q", "-e", "ATTACK", "-e", "abba", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "9:ATTACK:WEEWPT\n"},
                                             {"a_known_plain_letter_in_no_tip_drops_the_windows_that_need_its_cipher",
                                              {"--known=E=W", "ATTACK", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "2:BOOBQZ\n"},
                                             {"a_known_plain_letter_in_no_tip_shows_under_decrypt",
                                              {"--known=E=W", "-d", "ATTACK", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "2:BOOBQZ\n.ATTACK.E..E.........\n"},
                                             {"a_known_plain_letter_in_no_tip_under_ignore_case",
                                              {"-i", "--known=e=w", "-c", "attack", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "1\n"},
                                             {"a_known_digit_in_no_tip_is_a_filter",
                                              {"--symbols=all", "--known=1=W", "-c", "ATTACK", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "1\n"},
                                             {"a_known_pair_folds_under_ignore_case",
                                              {"-i", "--known=a=b", "attack", "c.txt"},
                                              {{"c.txt", kCipher}},
                                              "",
                                              "2:BOOBQZ\n"},
                                             {"a_known_pair_may_name_a_letter_of_another_tip",
                                              {"--known=N=U", "-d", "-e", "ATTACK", "-e", "DAWN", "d.txt"},
                                              {{"d.txt", kDawn}},
                                              "",
                                              "1:ATTACK:QWWQER\nATTACKAT.A.N\n9:DAWN:TQYU\nA..A..A.DAWN\n"},
                                             {"decrypt_shows_the_known_letters",
                                              {"-i", "--known=n=U", "-d", "attack", "d.txt"},
                                              {{"d.txt", kDawn}},
                                              "",
                                              "1:QWWQER\nATTACKAT.A.N\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases25(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"decrypt_shows_the_whole_text_under_first",
       {"-d", "--first=7", "-e", "ATTACK", "-e", "DAWN", "d.txt"},
       {{"d.txt", kDawn}},
       "",
       "1:ATTACK:QWWQER\nATTACKAT.A..\n3:DAWN:WQER\nADDAWNAD.A..\n"},
      {"decrypt_under_first_ends_the_words_there",
       {"--words", "-d", "--first=3", "THE", "t.txt"},
       {{"t.txt", "XLI GEXW XLI\n"}},
       "",
       "1:XLI\nTHE ..T. THE\n"},
      // -d with --first keeps the whole text but searches its start: a
      // tip longer than that start has no hit there, and must not hold
      // back the hits of the others, which each rule then checks.
      {"no_self_under_decrypt_and_first_with_a_tip_longer_than_the_start",
       {"--no-self", "-d", "--first=10", "-e", "ABCDEFGHIJKLMNOP", "-e", "AB", "az.txt"},
       {{"az.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"}},
       "",
       AlphabetHitsUnderKey(2, 9)},
      {"no_self_under_decrypt_and_first_with_the_key",
       {"--no-self", "-d", "-k", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "t.txt"},
       {{"t.txt", "ABCDEFGHIJKLMNOPQRST\n"}},
       "",
       "2:AB:BC  A=B B=C\n.AB.................\n3:AB:CD  A=C B=D\n..AB................\n"},
      {"known_under_decrypt_and_first_counts",
       {"--known=B=C", "-d", "-c", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "t.txt"},
       {{"t.txt", "ABCDEFGHIJKLMNOPQRST\n"}},
       "",
       "1\n"},
      {"known_under_decrypt_and_first_is_quiet",
       {"--known=A=C", "-d", "-q", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "t.txt"},
       {{"t.txt", "ABCDEFGHIJKLMNOPQRST\n"}},
       "",
       ""},
      {"homophonic_known_under_decrypt_and_first",
       {"--homophonic", "--known=B=C", "-d", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "t.txt"},
       {{"t.txt", "ABCDEFGHIJKLMNOPQRST\n"}},
       "",
       "1:AB:AB\nABB.................\n2:AB:BC\n.AB.................\n"},
      {"no_self_under_decrypt_and_first_in_json",
       {"--no-self", "-d", "--json", "-m", "1", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "t.txt"},
       {{"t.txt", "ABCDEFGHIJKLMNOPQRST\n"}},
       "",
       "{\"file\":\"t.txt\",\"tip\":\"AB\",\"position\":2,\"offset\":1,\"window\":\"BC\",\"key\":{\"A\":\"B\","
       "\"B\":\"C\"},\"decrypt\":\".AB.................\"}\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases26(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"utf8_no_self_under_decrypt_and_first",
       {"--utf8", "--no-self", "-d", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "u.txt"},
       {{"u.txt",
         "\xc3\x84"
         "BCDEFGHIJKLMNOPQRST\n"}},
       "",
       "2:AB:BC\n.AB.................\n3:AB:CD\n..AB................\n"},
      {"tokens_no_self_under_decrypt_and_first_counts",
       {"--tokens", "--no-self", "-d", "-c", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "n.txt"},
       {{"n.txt", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n"}},
       "",
       "3\n"},
      {"words_known_under_decrypt_and_first",
       {"--words", "--known=A=C", "-d", "--first=4", "-e", "ABCDEFGHIJ", "-e", "AB", "w.txt"},
       {{"w.txt", "AB CD EF GH IJ KL MN OP QR ST\n"}},
       "",
       "3:AB:CD\n.. AB .. .. .. .. .. .. .. ..\n"},
      // Under --words one apostrophe or hyphen between two symbols joins
      // them into one word, in texts, tip files and tips given alike.
      {"words_join_at_an_apostrophe_and_a_hyphen_in_a_text",
       {"--words", "-f", "w.txt", "t.txt"},
       {{"w.txt", "it's\nwell-known\n"}, {"t.txt", "QRS XY'Z ABCC-DEFAE\n"}},
       "",
       "1:its:QRS\n4:its:XYZ\n7:wellknown:ABCCDEFAE\n"},
      {"words_join_alike_in_tips_given_as_arguments",
       {"--words", "-e", "it's", "-e", "well-known", "t.txt"},
       {{"t.txt", "QRS XY'Z ABCC-DEFAE\n"}},
       "",
       "1:its:QRS\n4:its:XYZ\n7:wellknown:ABCCDEFAE\n"},
      {"words_joined_in_a_text_are_one_word",
       {"--words", "-c", "AB", "t.txt"},
       {{"t.txt", "XY'Z QR-S\n"}},
       "",
       "0\n",
       "",
       1},
      {"words_part_at_two_joiners_and_at_the_words_edges",
       {"--words", "AB", "t.txt"},
       {{"t.txt", "'XY' -ZW- QR''ST UV--WX YZ'-AB\n"}},
       "",
       "1:XY\n3:ZW\n5:QR\n7:ST\n9:UV\n11:WX\n13:YZ\n15:AB\n"},
      {"words_joined_under_decrypt",
       {"--words", "-d", "it's", "t.txt"},
       {{"t.txt", "XY'Z QRS\n"}},
       "",
       "1:XYZ\nits ...\n4:QRS\n... its\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases27(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {
      {"words_joined_in_utf8",
       {"--words", "--utf8", "-k", "ab-c", "t.txt"},
       {{"t.txt", "\xc3\x84\xc3\x96-\xc3\xa9 \xc3\x84\xc3\x96 \xc3\xa9\n"}},
       "",
       "1:\xc3\x84\xc3\x96\xc3\xa9  a=\xc3\x84 b=\xc3\x96 c=\xc3\xa9\n"},
      {"words_joiners_are_symbols_under_symbols_all",
       {"--words", "--symbols=all", "-f", "w.txt", "t.txt"},
       {{"w.txt", "it's\n"}, {"t.txt", "XY'Z XYZ\n"}},
       "",
       "1:XY'Z\n"},
      {"a_tip_file_word_keeps_its_apostrophe_and_hyphen_joined",
       {"--words", "-f", "w.txt", "t.txt"},
       {{"w.txt", "it's\nO'Neil\nwell-known\nno-\n"}, {"t.txt", "QRS TUVWX ABCCDEFAE XY\n"}},
       "",
       "1:its:QRS\n4:ONeil:TUVWX\n9:wellknown:ABCCDEFAE\n18:no:XY\n"},
      // More than four shapes go through the shapes' index: whole words,
      // and at one position the tips in the order given.
      {"many_tip_shapes_keep_words_and_the_tips_order",
       {"--words", "-f", "w.txt", "t.txt"},
       {{"w.txt", "the cat\nit's\na\nno no\nhello\nxyz\n"}, {"t.txt", "XLI GEX, A BCD JKLLM QR QR\n"}},
       "",
       "1:the cat:XLI GEX\n1:its:XLI\n1:xyz:XLI\n4:its:GEX\n4:xyz:GEX\n7:a:A\n8:its:BCD\n8:xyz:BCD\n11:hello:JKLLM\n"
       "16:no no:QR QR\n"},
      // Every printable byte as a symbol: a packed transcription keeps its
      // digits and punctuation, in texts, tips and known pairs.
      {"symbols_all_keeps_digits_and_punctuation",
       {"--symbols=all", "-k", "/Z/", "z.txt"},
       {{"z.txt", "9%P/Z/UB%kOR=pX=B\r\n"}},
       "",
       "4:/Z/  /=/ Z=Z\n"},
      {"symbols_letters_drop_digits_and_punctuation",
       {"--symbols=letters", "-c", "ABCA", "z.txt"},
       {{"z.txt", "9%P/Z/UB%kOR=pX=B\r\n"}},
       "",
       "0\n",
       "",
       1},
      {"symbols_all_counts_every_window_of_the_packed_text",
       {"--symbols=all", "-c", "AB", "z.txt"},
       {{"z.txt", "9%P/Z/UB%kOR=pX=B\r\n"}},
       "",
       "16\n"},
      {"symbols_all_with_words_and_known_pairs",
       {"--symbols=all", "--words", "--known=C=1", "-k", "AB CD", "s.txt"},
       {{"s.txt", "X- 12 ab\n"}},
       "",
       "1:X- 12  A=X B=- C=1 D=2\n"}};
  cases.insert(cases.end(), part.begin(), part.end());
}

void AddCases28(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::vector<CommandLineCase> part = {{"symbols_all_in_utf8_with_decrypt",
                                              {"--symbols=all", "--utf8", "-d",
                                               "1\xc3\xa4"
                                               "1"},
                                              {},
                                              "x9\xc3\xa4"
                                              "9y\n",
                                              "2:9\xc3\xa4"
                                              "9\n.1\xc3\xa4"
                                              "1.\n"},
                                             {"symbols_with_an_unknown_value",
                                              {"--symbols=digits", "ABBA"},
                                              {},
                                              "",
                                              "",
                                              std::string("tipsearch: invalid value 'digits' for --symbols\n") + kUsage,
                                              2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

// --top and --key-form: the solutions of a solve and the forms of a key.
void AddCases29(std::vector<CommandLineCase>& cases, const Shared& shared) {
  [[maybe_unused]] const auto& [separated, lines, fourEdges, fourFolded] = shared;
  const std::string usage = std::string("Try 'tipsearch --help'.\n");
  const std::vector<CommandLineCase> part = {
      {"key_form_cipher_writes_each_cipher_symbol_with_its_plain",
       {"-k", "--key-form=cipher", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOBQZ  B=A O=T Q=C Z=K\n"
       "9:WEEWPT  E=T P=C T=K W=A\n"},
      {"key_form_both_writes_both_alphabets_under_each_hit",
       {"-k", "--key-form=both", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOBQZ  A=B T=O C=Q K=Z\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       "B.Q.......Z........O......\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       ".A............T.C........K\n"
       "9:WEEWPT  A=W T=E C=P K=T\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       "W.P.......T........E......\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       "....T..........C...K..A...\n"},
      {"key_form_plain_is_the_key_as_it_always_was",
       {"-k", "--key-form=plain", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOBQZ  A=B T=O C=Q K=Z\n"
       "9:WEEWPT  A=W T=E C=P K=T\n"},
      {"solve_key_form_both_writes_both_full_alphabets",
       {"--solve", "--key-form=both", "w.txt"},
       {{"w.txt", kPorterWords}},
       "",
       "THE OLD PORTER WALKED BACK ALONG THE EMPTY PLATFORM COUNTING THE LAMPS THAT STILL BURNED. HE\n"
       "HAD DONE THIS FOR THIRTY YEARS AND KNEW EVERY CRACK IN THE STONES.\n"
       "\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       "GQXOBFVKJ.ZMDIWU.CYPTLE.S.\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       ".ERMWFA.NIHVL.DTB.YUPGOCSK\n"
       "word divisions: read as words\n"
       "score: -4.156; sure\n"},
      {"solve_key_form_cipher_writes_cipher_over_plain",
       {"--solve", "--key-form=cipher", "w.txt"},
       {{"w.txt", kPorterWords}},
       "",
       "THE OLD PORTER WALKED BACK ALONG THE EMPTY PLATFORM COUNTING THE LAMPS THAT STILL BURNED. HE\n"
       "HAD DONE THIS FOR THIRTY YEARS AND KNEW EVERY CRACK IN THE STONES.\n"
       "\n"
       "BCDEFGIJKLMOPQSTUVWXYZ\n"
       "ERMWFANIHVLDTBYUPGOCSK\n"
       "word divisions: read as words\n"
       "score: -4.156; sure\n"},
      // The next solution of a crib: another placement, and why it is not sure.
      {"solve_top_writes_each_solution_with_its_placement",
       {"--solve", "--top=2", "-e", "LAMPS", "w.txt"},
       {{"w.txt", kPorterWords}},
       "",
       "THE OLD PORTER WALKED BACK ALONG THE EMPTY PLATFORM COUNTING THE LAMPS THAT STILL BURNED. HE\n"
       "HAD DONE THIS FOR THIRTY YEARS AND KNEW EVERY CRACK IN THE STONES.\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "GQXOBFVKJZMDIWUCYPTLES\n"
       "word divisions: read as words\n"
       "score: -4.156; sure; placement: LAMPS at 55\n"
       "\n"
       "THE OLD PORTER BALKED WACK ALONG THE EMPTY PLATFORM COUNTING THE LAMPS THAT STILL WURNED. HE\n"
       "HAD DONE THIS FOR THIRTY YEARS AND KNEB EVERY CRACK IN THE STONES.\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "GEXOBFVKJZMDIWUCYPTLQS\n"
       "word divisions: read as words\n"
       "score: -4.327; not sure: 0 of 48 restarts reached this key; placement: LAMPS at 55\n"},
      // Harmless where no key of text is written, as -k is under -c.
      {"key_form_changes_no_json",
       {"-k", "--json", "--key-form=both", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":2,\"offset\":1,\"window\":\"BOOBQZ\",\"key\":{"
       "\"A\":\"B\",\"T\":\"O\",\"C\":\"Q\",\"K\":\"Z\"}}\n"
       "{\"file\":\"c.txt\",\"tip\":\"ATTACK\",\"position\":9,\"offset\":9,\"window\":\"WEEWPT\",\"key\":{"
       "\"A\":\"W\",\"T\":\"E\",\"C\":\"P\",\"K\":\"T\"}}\n"},
      {"key_form_without_a_key_changes_nothing",
       {"--key-form=both", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "2:BOOBQZ\n"
       "9:WEEWPT\n"},
      {"key_form_of_another_name_is_refused",
       {"-k", "--key-form=cipher-to-plain", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "tipsearch: invalid value 'cipher-to-plain' for --key-form\n" + usage,
       2},
      {"top_without_solve_does_nothing",
       {"--rank", "--top=3", "ATTACK", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "tipsearch: --top does nothing with --rank\n" + usage,
       2},
      {"top_of_none_is_refused",
       {"--solve", "--top=0", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "tipsearch: invalid value '0' for --top\n" + usage,
       2},
      {"top_past_its_most_is_refused",
       {"--solve", "--top=101", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       "tipsearch: invalid value '101' for --top\n" + usage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

// Letters alone are solved: marks stand as they are and take no key entry,
// unless they stand inside words or --symbols=all takes them; a refusal
// says what would let the key hold the text.
void AddCases30(std::vector<CommandLineCase>& cases) {
  const std::vector<CommandLineCase> part = {
      {"solve_leaves_marks_as_they_stand",
       {"--solve", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "THE OLD PORTER WALKED BACK ALONG [THE EMPTY] PLATFORM COUNTING THE LAMPS_ THAT STILL BURNED. {HE\n"
       "HAD DONE} THIS FOR | THIRTY YEARS AND KNEW EVERY CRACK IN THE ~STONES~.\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "GQXOBFVKJZMDIWUCYPTLES\n"
       "word divisions: read as words\n"
       "score: -4.190; sure\n",
       "",
       0},
      {"solve_json_gives_marks_no_key_entry",
       {"--solve", "--json", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "{\"file\":\"m.txt\",\"score\":-4.190,\"key\":{\"T\":\"P\",\"H\":\"K\",\"E\":\"B\",\"O\":\"W\",\"L\":\"M\","
       "\"D\":\"O\",\"P\":\"U\",\"R\":\"C\",\"W\":\"E\",\"A\":\"G\",\"K\":\"Z\",\"B\":\"Q\",\"C\":\"X\",\"N\":\"I\","
       "\"G\":\"V\",\"M\":\"D\",\"Y\":\"S\",\"F\":\"F\",\"U\":\"T\",\"I\":\"J\",\"S\":\"Y\",\"V\":\"L\"},\"plain\":"
       "\"THEOLDPORTERWALKEDBACKALONG[THEEMPTY]PLATFORMCOUNTINGTHELAMPS_THATSTILLBURNED{HEHADDONE}THISFOR|"
       "THIRTYYEARSANDKNEWEVERYCRACKINTHE~STONES~\",\"sure\":true,\"words\":true}\n",
       "",
       0},
      {"rank_leaves_marks_and_lays_the_text_out_as_it_came",
       {"--rank", "-m", "1", "LAMPS", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "1. -4.190  57:MGDUY\n"
       "THE OLD PORTER WALKED BACK ALONG [THE EMPTY] PLATFORM COUNTING THE LAMPS_ THAT STILL BURNED. {HE\n"
       "HAD DONE} THIS FOR | THIRTY YEARS AND KNEW EVERY CRACK IN THE ~STONES~.\n",
       "",
       0},
      {"rank_json_leaves_marks_in_the_plain",
       {"--rank", "--json", "-m", "1", "LAMPS", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "{\"file\":\"m.txt\",\"tip\":\"LAMPS\",\"position\":57,\"offset\":67,\"window\":\"MGDUY\",\"key\":{\""
       "L\":\"M\",\"A\":\"G\",\"M\":\"D\",\"P\":\"U\",\"S\":\"Y\"},\"score\":-4.190,\"plain\":\"THEOLDPORTER"
       "WALKEDBACKALONG[THEEMPTY]PLATFORMCOUNTINGTHELAMPS_THATSTILLBURNED{HEHADDONE}THISFOR|THIRTYYEARSANDKN"
       "EWEVERYCRACKINTHE~STONES~\"}\n",
       "",
       0},
      {"solve_utf8_leaves_punctuation_as_it_stands",
       {"--solve", "--utf8", "u.txt"},
       {{"u.txt", kPorterQuoted}},
       "",
       "\xC2\xABTHE OLD PORTER\xC2\xBB WALKED BACK ALONG \xE2\x80\x94 THE EMPTY PLATFORM COUNTING THE "
       "LAMPS\xE2\x80\xA6 THAT STILL BURNED HE HAD DONE THIS FOR THIRTY YEARS AND KNEW EVERY CRACK IN THE STONES\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "GQXOBFVKJZMDIWUCYPTLES\n"
       "word divisions: read as words\n"
       "score: -4.163; sure\n",
       "",
       0},
      {"solve_takes_marks_inside_words_as_cipher_symbols",
       {"--solve", "s.txt"},
       {{"s.txt", kPorterShifted}},
       "",
       "THEOL DPORT ERWAL KEDBA CKALO NGTHE\n"
       "EMPTY PLATF ORMCO UNTIN GTHEL AMPST\n"
       "HATST ILLBU RNEDH EHADD ONETH ISFOR\n"
       "THIRT YYEAR SANDK NEWEV ERYCR ACKIN\n"
       "THEST ONES\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "DEFGHIJKLNOPQRSUVWXYZ\\\n"
       "word divisions: none read\n"
       "score: -4.156; sure\n",
       "",
       0},
      {"solve_takes_marks_of_a_text_of_lone_symbols_as_cipher_symbols",
       {"--solve", "s.txt"},
       {{"s.txt", SymbolsApart(kPorterShifted)}},
       "",
       "T H E O L  D P O R T  E R W A L  K E D B A  C K A L O  N G T H E \n"
       "E M P T Y  P L A T F  O R M C O  U N T I N  G T H E L  A M P S T \n"
       "H A T S T  I L L B U  R N E D H  E H A D D  O N E T H  I S F O R \n"
       "T H I R T  Y Y E A R  S A N D K  N E W E V  E R Y C R  A C K I N \n"
       "T H E S T  O N E S \n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "DEFGHIJKLNOPQRSUVWXYZ\\\n"
       "word divisions: none read\n"
       "score: -4.156; sure\n"},
      {"symbols_letters_leaves_even_marks_inside_words",
       {"--solve", "--symbols=letters", "s.txt"},
       {{"s.txt", kPorterShifted}},
       "",
       "THEOL DPORT ERWAL KEDBA CKALO NGTHE\n"
       "EMPT\\ PLATF ORMCO UNTIN GTHEL AMPST\n"
       "HATST ILLBU RNEDH EHADD ONETH ISFOR\n"
       "THIRT \\\\EAR SANDK NEWEV ER\\CR ACKIN\n"
       "THEST ONES\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVW\n"
       "DEFGHIJKLNOPQRSUVWXYZ\n"
       "word divisions: none read\n"
       "score: -4.092; sure\n",
       "",
       0},
      {"a_known_pair_makes_a_mark_a_cipher_symbol",
       {"--solve", "--symbols=letters", "--known=Y=\\", "s.txt"},
       {{"s.txt", kPorterShifted}},
       "",
       "THEOL DPORT ERWAL KEDBA CKALO NGTHE\n"
       "EMPTY PLATF ORMCO UNTIN GTHEL AMPST\n"
       "HATST ILLBU RNEDH EHADD ONETH ISFOR\n"
       "THIRT YYEAR SANDK NEWEV ERYCR ACKIN\n"
       "THEST ONES\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUVWY\n"
       "DEFGHIJKLNOPQRSUVWXYZ\\\n"
       "word divisions: none read\n"
       "score: -4.156; sure\n"},
      // A text cut short is laid out no further than its last symbol.
      {"rank_first_lays_out_only_the_symbols_read",
       {"--rank", "--first=62", "-m", "1", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "1. -4.461  55:MGDUY\n"
       "THEOL DPORT ERWAL KEDBA CKALO INTHE\n"
       "EMPTU PLATF ORMCO VITYI NTHEL AMPST\n"
       "HA\n"},
      {"solve_first_lays_out_only_the_symbols_read",
       {"--solve", "--first=62", "-e", "LAMPS", "c.txt"},
       {{"c.txt", kPorterCipher}},
       "",
       "THEOL DPORT ERWAL KEDBA CKALO NGTHE\n"
       "EMPTY PLATF ORMCO UNTIN GTHEL AMPST\n"
       "HA\n"
       "\n"
       "ABCDEFGHIKLMNOPRSTUWY\n"
       "GQXOBFVKJZMDIWUCYPTES\n"
       "word divisions: none read\n"
       "score: -4.265; sure; placement: LAMPS at 55\n"},
      {"symbols_all_refusal_names_the_marks_it_took",
       {"--solve", "--symbols=all", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "",
       "tipsearch: m.txt: 30 different symbols, more than a simple key over the language's 26 letters allows"
       ": 8 of them are no letters ([ ] _ . { } | ~), which stand as they are without --symbols=all\n",
       2},
      {"rank_symbols_all_refusal_names_the_marks_it_took",
       {"--rank", "--symbols=all", "LAMPS", "m.txt"},
       {{"m.txt", kPorterMarks}},
       "",
       "",
       "tipsearch: m.txt: 30 different symbols, more than a simple key over the language's 26 letters allows"
       ": 8 of them are no letters ([ ] _ . { } | ~), which stand as they are without --symbols=all\n",
       2},
      {"both_cases_refusal_suggests_folding",
       {"--solve", "many.txt"},
       {{"many.txt", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij\n"}},
       "",
       "",
       "tipsearch: many.txt: 36 different symbols, more than a simple key over the language's 26 letters all"
       "ows (small and capital letters are different symbols: try -i)\n",
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

// The word-pattern lookup: the built-in list's words of a cipher word's
// letter shape, commonest first, up to -m.
void AddCases31(std::vector<CommandLineCase>& cases) {
  const std::vector<CommandLineCase> part = {
      {"pattern_words_lists_the_shape_commonest_first",
       {"--pattern-words=XLMX", "-m", "5"},
       {},
       "",
       "THAT\n"
       "HIGH\n"
       "DEAD\n"
       "SONS\n"
       "SAYS\n"},
      {"pattern_words_takes_any_symbols_for_the_shape",
       {"--pattern-words=1231", "-m", "2"},
       {},
       "",
       "THAT\n"
       "HIGH\n"},
      {"pattern_words_json_gives_each_word_its_score",
       {"--pattern-words=ABCA", "--json", "-m", "3"},
       {},
       "",
       "{\"word\":\"THAT\",\"score\":-1.900}\n"
       "{\"word\":\"HIGH\",\"score\":-3.300}\n"
       "{\"word\":\"DEAD\",\"score\":-3.400}\n"},
      {"pattern_words_of_one_letter", {"--pattern-words=A"}, {}, "", "A\nI\n"},
      {"pattern_words_utf8_reads_characters",
       {"--utf8", "--pattern-words=\xC3\x84\xC3\x96\xC3\x96\xC3\x84", "-m", "2"},
       {},
       "",
       "SEES\n"
       "ANNA\n"},
      {"pattern_words_without_a_word_is_status_1", {"--pattern-words=ABCDEFGHIJKLMNOPQRST"}, {}, "", "", "", 1},
      {"pattern_words_max_count_zero_is_status_1", {"--pattern-words=XLMX", "-m", "0"}, {}, "", "", "", 1},
      {"pattern_words_of_a_table_without_words",
       {"--utf8", "--ngrams=g.tsng", "--pattern-words=AB"},
       {{"g.tsng", GreekTable()}},
       "",
       "",
       "tipsearch: g.tsng: the table has no word list\n",
       2},
      {"pattern_words_with_a_space_is_a_usage_error",
       {"--pattern-words=AB C"},
       {},
       "",
       "",
       std::string("tipsearch: invalid value 'AB C' for --pattern-words: give one word of at most 64 symbols\n") +
           kUsage,
       2},
      {"pattern_words_takes_no_file",
       {"--pattern-words=ABA", "c.txt"},
       {{"c.txt", kCipher}},
       "",
       "",
       std::string("tipsearch: --pattern-words takes no file: 'c.txt'\n") + kUsage,
       2},
      {"pattern_words_with_rank_is_a_usage_error",
       {"--pattern-words=ABA", "--rank"},
       {},
       "",
       "",
       std::string("tipsearch: --rank does nothing with --pattern-words\n") + kUsage,
       2}};
  cases.insert(cases.end(), part.begin(), part.end());
}

std::vector<CommandLineCase> MakeCases() {
  const Shared shared;
  std::vector<CommandLineCase> cases;
  AddCases1(cases, shared);
  AddCases2(cases, shared);
  AddCases3(cases, shared);
  AddCases4(cases, shared);
  AddCases5(cases, shared);
  AddCases6(cases, shared);
  AddCases7(cases, shared);
  AddCases8(cases, shared);
  AddCases9(cases, shared);
  AddCases10(cases, shared);
  AddCases11(cases, shared);
  AddCases12(cases, shared);
  AddCases13(cases, shared);
  AddCases14(cases, shared);
  AddCases15(cases, shared);
  AddCases16(cases, shared);
  AddCases17(cases, shared);
  AddCases18(cases, shared);
  AddCases19(cases, shared);
  AddCases20(cases, shared);
  AddCases21(cases, shared);
  AddCases22(cases, shared);
  AddCases23(cases, shared);
  AddCases24(cases, shared);
  AddCases25(cases, shared);
  AddCases26(cases, shared);
  AddCases27(cases, shared);
  AddCases28(cases, shared);
  AddCases29(cases, shared);
  AddCases30(cases);
  AddCases31(cases);
  AddBadByteCases(cases);
  AddRankSolveCases(cases);
  AddUnusedOptionCases(cases);
  return cases;
}

}  // namespace

const std::vector<CommandLineCase>& CommandLineCases() {
  static const std::vector<CommandLineCase> cases = MakeCases();
  return cases;
}

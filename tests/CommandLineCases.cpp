// The command-line cases: arguments, files and standard input, with the
// exact output, messages and exit status. One table for both builds.
#include "tests/CommandLine.h"

namespace {

const char kCipher[] = "XBOOB QZRWE EWPTU VSLLS K\n";
const char kUsage[] = "Try 'tipsearch --help'.\n";

// A long text with a window that repeats like ATTACK at symbol position at.
std::string LongText(size_t symbols, size_t at) {
  std::string text;
  const char letters[] = "BCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t k = 0; text.size() < symbols; ++k) text += letters[k % 25];
  text.replace(at - 1, 6, "QRRQST");
  // Line breaks every 80 letters count for the offsets, not the positions.
  std::string lines;
  for (size_t k = 0; k < text.size(); k += 80) lines += text.substr(k, 80) + "\r\n";
  return lines;
}

std::vector<CommandLineCase> MakeCases() {
  std::vector<CommandLineCase> cases = {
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
       "2:ATTACK:BOOBQZ\n2:ABBA:BOOB\n9:ATTACK:WEEWPT\n9:ABBA:WEEW\n17:ABBA:SLLS\n"},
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
       "a.txt:2:BOOB\nb.txt:2:BOOB\n"},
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
      {"a_single_symbol_tip_fits_every_symbol", {"-c", "x", "c.txt"}, {{"c.txt", "AB C@D"}}, "", "4\n"},
      {"double_dash_ends_the_options", {"-c", "--", "-x", "c.txt"}, {{"c.txt", "ABC"}}, "", "3\n"},
      {"bundled_flags", {"-ick", "abba", "c.txt"}, {{"c.txt", "xyyx"}}, "", "1\n"},
      {"options_after_operands", {"abba", "c.txt", "-i"}, {{"c.txt", "xYyx"}}, "", "1:XYYX\n"},
      {"long_option_abbreviated", {"--ign", "--max=1", "abba", "c.txt"}, {{"c.txt", "xYyx XYYX"}}, "", "1:XYYX\n"},
      {"beyond_255_symbols", {"ATTACK", "c.txt"}, {{"c.txt", LongText(1000, 700)}}, "", "700:QRRQST\n"},
      {"a_window_across_the_read_blocks", {"-c", "ATTACK", "c.txt"}, {{"c.txt", LongText(300000, 130070)}}, "", "1\n"},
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
       "\"key\":{\"A\":\"\\\\\",\"B\":\"\xc3\xa9\"}}\n"},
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
       std::string("tipsearch: unknown or ambiguous option '--fi=3'\n") + kUsage,
       2},
      {"missing_value", {"ABBA", "-m"}, {}, "", "", std::string("tipsearch: option '-m' needs a value\n") + kUsage, 2},
      {"first_must_be_positive",
       {"--first=0", "ABBA"},
       {},
       "",
       "",
       std::string("tipsearch: invalid value '0' for --first\n") + kUsage,
       2},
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
  };
  return cases;
}

}  // namespace

const std::vector<CommandLineCase>& CommandLineCases() {
  static const std::vector<CommandLineCase> cases = MakeCases();
  return cases;
}

// The command-line table's rows for --rank and --solve beyond the first
// place: short ciphers solved to their exact output under the default
// seed, rankings pinned past their first line, ties, and each way of
// writing a ranked hit or a solution. The plaintexts were written for
// these tests; every ranked text is short, so its score is its whole
// text's.
#include "tests/CommandLine.h"

namespace {

// THE DOCTOR TOLD HIM TO REST FOR A WEEK AND DRINK PLENTY OF: 46 letters in
// groups of five.
const char kDoctorCipher[] = "BYCIT OBTGB TKIYM DBTGC XBVTG LNCCZ LEIIG MEZWK CEBHT V\n";
// MY FRIEND SENT ME A POSTCARD FROM ROME WITH A PICTURE OF AN OLD FOUNTAIN:
// 58 letters with their word breaks.
const char kPostcardCipher[] = "AW SEVPXM LPXC AP R DQLCTREM SEQA EQAP BVCI R DVTCHEP QS RX QKM SQHXCRVX\n";
// I DON'T THINK THE WELL-KNOWN BAKER'S SHOP WILL OPEN BEFORE NINE ON
// SUNDAY: words kept whole across an apostrophe, both halves of a hyphen's.
const char kBakerCipher[] = "A CVT'J JYATD JYZ GZSS-DTVGT ORDZQ'U UYVL GASS VLZT OZXVQZ TATZ VT UNTCRE.\n";
// THE OLD MAN AND HIS DOG SAT OUT ALL DAY NOW THE SUN WAS LOW AND HOT: words
// all of three letters, which only --words reads as words.
const char kThreeCipher[] = "UXG NZH DLP LPH XQO HNB OLU NTU LZZ HLM PNC UXG OTP CLO ZNC LPH XNU\n";
// THE LIBRARY WILL BE CLOSED ON MONDAY WHILE THE NEW SHELVES: 48 letters.
const char kLibraryPlain[] = "THE LIBRARY WILL BE CLOSED ON MONDAY WHILE THE NEW SHELVES";
const char kLibraryCipher[] = "ZUH QSDEREA YSQQ DH IQGJHC GX BGXCRA YUSQH ZUH XHY JUHQPHJ\n";
// The same as numbers, a word a line.
const char kLibraryTokens[] =
    "133 310 190,\n"
    "321 243 304 7 122 7 99,\n"
    "120 243 321 321,\n"
    "304 190,\n"
    "279 321 311 241 190 67,\n"
    "311 34,\n"
    "298 311 34 67 122 99,\n"
    "120 310 243 321 190,\n"
    "133 310 190,\n"
    "34 190 120,\n"
    "241 310 190 321 283 190 241\n";
// SHE FOUND AN OLD LETTER IN THE DRAWER WRITTEN BY HER MOTHER BEFORE THE WAR
// AND READ IT TWICE BY THE WINDOW: 85 letters, with BEFORE at 49.
const char kLetterCipher[] =
    "FTMYB SHKNH BCKCM GGMVA HGTMK VNXMV XVAGG MHJRT MVEBG TMVJM YBVMG TMXNV NHKVM NKAGG XALMJ RGTMX AHKBX\n";
// WHEN THE CONCERT ENDED THE CROWD WAITED OUTSIDE IN THE RAIN FOR A GLIMPSE:
// 60 letters under a homophonic key of 26 symbols.
const char kConcertHomophonic[] = "UjJS ECM PGePJWB MSHJY EjM POTUH UgfBJY GFEchHM fe BCJ WghS DTO g aifNZcM\n";
// THE LAZY DOG SLEPT BY THE FIRE WHILE THE WIND SHOOK THE FROZEN TREES AND
// THE SNOW PILED UP AGAINST THE DOOR: 86 letters under a homophonic key of
// 34 symbols, with THESNOWPILED at 59.
const char kSnowHomophonic[] =
    "YEXJV FZmTC fLAja IZDSK cUOXl PMJAY EKlUi RbSeT NaPXc geFAH DOKXf kimYE AbHTl jMLKR GjVCk UifaD SXmeT g\n";

// The opening of Don Quixote under --utf8 in two keys: A-Z and Ñ, the
// accents folded (27 letters; the text uses 24 of them), and with the
// accented vowels as letters of their own (28 symbols).
const char kQuixote27[] =
    "NY RY DREWS ON DW QWYZJW, ON ZRFU YUQPSN YU KRGNSU WZUSOWSQN, YU JW QRZJU VGNQIU KRN XGXGW RY JGOWDE"
    "U ON DU\xC3\x91 ON DWYCW NY W\xC3\x91VGDDNSU, WOWSEW WYVGERW, SUZGY BDWZU F EWDEU ZUSSNOUS. RYW UDDW"
    " ON WDEU QW\xC3\x91 XWZW KRN ZWSYNSU, \xC3\x91WDIGZUY DW\xC3\x91 QW\xC3\x91 YUZJN\xC3\x91, ORNDU\xC3"
    "\x91 F KRNPSWYVU\xC3\x91 DU\xC3\x91 \xC3\x91WPWOU\xC3\x91, DNYVNAW\xC3\x91 DU\xC3\x91 XGNSYN\xC3\x91"
    ", WDERY IWDUQGYU ON WLWOGORSW DU\xC3\x91 OUQGYEU\xC3\x91."
    "\n";
const char kQuixote28[] =
    "OA VA DV\xC3\x91QS FO DQ ZQAX\xC3\x93Q, FO XVJP APZESO AP RV\xC3\x9AOSP QXPSFQSZO, AP \xC3\x93Q ZVX"
    "\xC3\x93P C\xC3\x9AOZHP RVO Y\xC3\x9AYGQ VA \xC3\x93\xC3\x9A"
    "FQD\xC3\x91P FO DP\xC3\x9C FO DQANQ O"
    "A Q\xC3\x9C"
    "C\xC3\x9A"
    "DDOSP, QFQS\xC3\x91Q QAC\xC3\x9A\xC3\x91VQ, SPXGA IDQXP J \xC3\x91QD\xC3"
    "\x91P XPSSOFPS. VAQ PDDQ FO QD\xC3\x91P ZL\xC3\x9C YQXQ RVO XQSAOSP, \xC3\x9CQDH\xC3\x9AXWA DQ\xC3"
    "\x9C ZL\xC3\x9C APX\xC3\x93O\xC3\x9C, FVODP\xC3\x9C J RVOESQACP\xC3\x9C DP\xC3\x9C \xC3\x9CLEQFP\xC3"
    "\x9C, DOACOUQ\xC3\x9C DP\xC3\x9C Y\xC3\x9AOSAO\xC3\x9C, QD\xC3\x91"
    "BA HQDPZ\xC3\x9A"
    "AP FO Q\xC3"
    "\x8DQF\xC3\x9A"
    "FVSQ DP\xC3\x9C FPZ\xC3\x9A"
    "A\xC3\x91P\xC3\x9C."
    "\n";

// VALE PAN CON AMOR QUE GALLINA CON DOLOR. MAS VALE PASO QUE DURE QUE TROTE
// QUE CANSE...: 100 letters of Spanish proverbs in groups of five.
const char kProverbGroups[] =
    "RWHJC WMQXM WVXAE PJZWH HFMWQ XMNXH XAVWL RWHJC WLXEP JNPAJ EPJDA XDJEP JQWML JVWLR WHJCX QXCJQ WAEPJ VPQGX "
    "QXMYJ LWAVW\n";

// Three Spanish proverbs in 21 symbols, cut at 120 characters.
const char kProverbs[] =
    "GCFF\xC3\x91 NCT XXTKM XM HMFWM M YCTFRM ZT UMX\xC3\x91"
    "B..., VMX\xC3\x91, VMX\xC3\x91, VMX\xC3\x91. "
    "X\xC3\x91 NCT CA\xC3\x91 A\xC3\x91 NCDTFT, TX \xC3\x91IF\xC3\x91 X\xC3\x91 ZTBTM. TX \xC3\x91L\xC3\x91 ZTX "
    "MV\xC3\x91,\n";

// The library's letters as characters above U+FFFF, three code points apart.
std::string AstralLibrary() {
  std::string text;
  for (const char* p = kLibraryPlain; *p != 0; ++p) {
    text += *p == ' ' ? std::string(" ") : FourByteUtf8(0x1F600 + 3 * static_cast<uint32_t>(*p - 'A'));
  }
  return text + "\n";
}

std::string AstralKeyRow() {
  std::string row;
  for (char c : std::string("ABCDEHILMNORSTVWY")) row += FourByteUtf8(0x1F600 + 3 * static_cast<uint32_t>(c - 'A'));
  return row + "\n";
}

}  // namespace

void AddRankSolveCases(std::vector<CommandLineCase>& cases) {
  const std::vector<CommandLineCase> rows = {
      // Short ciphers solved whole: a search a little weaker loses letters here.
      {"solve_a_short_cipher_in_groups_of_five",
       {"--solve", "c.txt"},
       {{"c.txt", kDoctorCipher}},
       "",
       "THEDO CTORT OLDHI MTORE STFOR AWEEK ANDDR INKPL ENTYO F\n"
       "\n"
       "ACDEFHIKLMNOPRSTWY\n"
       "LOICVYMZKDETWGXBNH\n"
       "word divisions: none read\n"
       "score: -4.430; sure\n"},
      {"solve_a_short_cipher_with_its_word_breaks",
       {"--solve", "c.txt"},
       {{"c.txt", kPostcardCipher}},
       "",
       "MY FRIEND SENT ME A POSTCARD FROM ROME WITH A PICTURE OF AN OLD FOUNTAIN\n"
       "\n"
       "ACDEFHILMNOPRSTUWY\n"
       "RTMPSIVKAXQDELCHBW\n"
       "word divisions: read as words\n"
       "score: -4.307; sure\n"},
      {"solve_keeps_words_whole_across_apostrophes_and_hyphens",
       {"--solve", "c.txt"},
       {{"c.txt", kBakerCipher}},
       "",
       "I DON'T THINK THE WELL-KNOWN BAKER'S SHOP WILL OPEN BEFORE NINE ON SUNDAY.\n"
       "\n"
       "ABDEFHIKLNOPRSTUWY\n"
       "ROCZXYADSTVLQUJNGE\n"
       "word divisions: read as words\n"
       "score: -4.386; sure\n"},
      // Words all of one length look like groups: read by letters, unless --words.
      {"solve_takes_words_of_one_length_for_groups",
       {"--solve", "--json", "c.txt"},
       {{"c.txt", kThreeCipher}},
       "",
       "{\"file\":\"c.txt\",\"score\":-4.310,\"key\":{\"T\":\"U\",\"H\":\"X\",\"E\":\"G\",\"O\":\"N\",\"L\":\"Z\","
       "\"D\":\"H\",\"M\":\"D\",\"A\":\"L\",\"N\":\"P\",\"I\":\"Q\",\"S\":\"O\",\"G\":\"B\",\"U\":\"T\",\"Y\":\"M\","
       "\"W\":\"C\"},\"plain\":\"THEOLDMANANDHISDOGSATOUTALLDAYNOWTHESUNWASLOWANDHOT\",\"sure\":true,\"words\":false}"
       "\n"},
      {"solve_words_reads_words_of_one_length_as_words",
       {"--solve", "--json", "--words", "c.txt"},
       {{"c.txt", kThreeCipher}},
       "",
       "{\"file\":\"c.txt\",\"score\":-4.310,\"key\":{\"T\":\"U\",\"H\":\"X\",\"E\":\"G\",\"O\":\"N\",\"L\":\"Z\","
       "\"D\":\"H\",\"M\":\"D\",\"A\":\"L\",\"N\":\"P\",\"I\":\"Q\",\"S\":\"O\",\"G\":\"B\",\"U\":\"T\",\"Y\":\"M\","
       "\"W\":\"C\"},\"plain\":\"THE OLD MAN AND HIS DOG SAT OUT ALL DAY NOW THE SUN WAS LOW AND "
       "HOT\",\"sure\":true,\"words\":true}\n"},
      // The library's 48 letters come out whole under some seeds only (7 of
      // the first 40): the rows that show how a solution is written take one.
      {"solve_tokens_writes_the_key_rows_in_columns",
       {"--solve", "--tokens", "--seed=8", "c.txt"},
       {{"c.txt", kLibraryTokens}},
       "",
       "T H E,\n"
       "L I B R A R Y,\n"
       "W I L L,\n"
       "B E,\n"
       "C L O S E D,\n"
       "O N,\n"
       "M O N D A Y,\n"
       "W H I L E,\n"
       "T H E,\n"
       "N E W,\n"
       "S H E L V E S\n"
       "\n"
       "A   B   C   D  E   H   I   L   M   N  O   R S   T   V   W   Y\n"
       "122 304 279 67 190 310 243 321 298 34 311 7 241 133 283 120 99\n"
       "word divisions: none read\n"
       "score: -4.279; not sure: another reading scores nearly as well\n"},
      {"solve_utf8_writes_four_byte_symbols_as_plain",
       {"--solve", "--utf8", "--seed=8", "c.txt"},
       {{"c.txt", AstralLibrary()}},
       "",
       std::string(kLibraryPlain) + "\n\nABCDEHILMNORSTVWY\n" + AstralKeyRow() +
           "word divisions: read as words\nscore: -4.279; sure\n"},
      {"solve_homophonic_short_cipher_with_known_letters",
       {"--solve", "--homophonic", "--known=E=J,E=M,T=E,T=B,H=j,H=C,O=G,O=T,N=S,N=e,I=f,I=h", "c.txt"},
       {{"c.txt", kConcertHomophonic}},
       "",
       "WHEN THE CONCEPT ENSED THE CROWS WAITED OUTWISE IN THE PAIN FOR A BRINGWE\n"
       "\n"
       "ABCDEEFGHHIINNNOOPRRSTTUWW\n"
       "gaPYJMDZjCfhSeNGTWOiHEBFUc\n"
       "word divisions: none read\n"
       "score: -6.179; not sure: too few of its words are words of the language\n"},
      // Under --json a solution that is not sure says why.
      {"solve_json_says_why_it_is_not_sure",
       {"--solve", "--json", "--homophonic", "--known=E=J,E=M,T=E,T=B,H=j,H=C,O=G,O=T,N=S,N=e,I=f,I=h", "c.txt"},
       {{"c.txt", kConcertHomophonic}},
       "",
       "{\"file\":\"c.txt\",\"score\":-6.179,\"key\":{\"W\":\"Uc\",\"H\":\"jC\",\"E\":\"JM\",\"N\":\"SeN\","
       "\"T\":\"EB\",\"C\":\"P\",\"O\":\"GT\",\"P\":\"W\",\"S\":\"H\",\"D\":\"Y\",\"R\":\"Oi\",\"A\":\"g\","
       "\"I\":\"fh\",\"U\":\"F\",\"F\":\"D\",\"B\":\"a\",\"G\":\"Z\"},\"plain\":"
       "\"WHENTHECONCEPTENSEDTHECROWSWAITEDOUTWISEINTHEPAINFORABRINGWE\",\"sure\":false,\"doubt\":\"too few "
       "of its words are words of the language\",\"words\":false}\n"},
      // Both alphabets of a homophonic key: a letter's further symbols on rows below.
      {"solve_homophonic_key_form_both_stacks_a_letters_symbols",
       {"--solve", "--homophonic", "--key-form=both", "--known=E=J,E=M,T=E,T=B,H=j,H=C,O=G,O=T,N=S,N=e,I=f,I=h",
        "c.txt"},
       {{"c.txt", kConcertHomophonic}},
       "",
       "WHEN THE CONCEPT ENSED THE CROWS WAITED OUTWISE IN THE PAIN FOR A BRINGWE\n"
       "\n"
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
       "gaPYJDZjf....SGW.OHEF.U...\n"
       "    M  Ch    eT  i B  c\n"
       "             N\n"
       "BCDEFGHJMNOPSTUWYZacefghij\n"
       "THFTUOSEENRCNOWPDGBWNIAIRH\n"
       "word divisions: none read\n"
       "score: -6.179; not sure: too few of its words are words of the language\n"},
      // Spanish under --utf8: --lang=es takes the 27 letters of A-Z and Ñ for
      // a cipher of as many symbols or fewer and the accented vowels too for
      // one of more; --lang=es-enye holds to the 27.
      {"solve_spanish_of_few_symbols_without_accents",
       {"--solve", "--utf8", "--lang=es", "c.txt"},
       {{"c.txt", kQuixote27}},
       "",
       "EN UN LUGAR DE LA MANCHA, DE CUYO NOMBRE NO QUIERO ACORDARME, NO HA MUCHO TIEMPO QUE VIVIA UN HIDALGO DE LOS "
       "DE LANZA EN ASTILLERO, ADARGA ANTIGUA, ROCIN FLACO Y GALGO CORREDOR. UNA OLLA DE ALGO MAS VACA QUE CARNERO, "
       "SALPICON LAS MAS NOCHES, DUELOS Y QUEBRANTOS LOS SABADOS, LENTEJAS LOS VIERNES, ALGUN PALOMINO DE A\xC3\x91"
       "ADIDURA LOS DOMINGOS.\n"
       "\n"
       "ABCDEFGHIJLMNOPQRSTUVYZ\xC3\x91\n"
       "WPZONBEJGADQYUIKS\xC3\x91VRXFCL\n"
       "word divisions: read as words\n"
       "score: -4.184; sure\n"},
      {"solve_spanish_of_more_symbols_with_accents",
       {"--solve", "--utf8", "--lang=es", "c.txt"},
       {{"c.txt", kQuixote28}},
       "",
       "EN UN LUGAR DE LA MANCHA, DE CUYO NOMBRE NO QUIERO ACORDARME, NO HA MUCHO TIEMPO QUE VIV\xC3\x8D"
       "A UN HIDALGO DE LOS DE LANZA EN ASTILLERO, ADARGA ANTIGUA, ROC\xC3\x8DN FLACO Y GALGO CORREDOR. UNA OLLA DE "
       "ALGO M\xC3\x81S VACA QUE CARNERO, SALPIC\xC3\x93N LAS M\xC3\x81S NOCHES, DUELOS Y QUEBRANTOS LOS S\xC3\x81"
       "BADOS, LENTEJAS LOS VIERNES, ALG\xC3\x9AN PALOMINO DE A\xC3\x91"
       "ADIDURA LOS DOMINGOS.\n"
       "\n"
       "ABCDEFGHIJLMNOPQRSTUVYZ\xC3\x81\xC3\x8D\xC3\x91\xC3\x93\xC3\x9A\n"
       "QEXFOI\xC3\x91\xC3\x93\xC3\x9AUDZAPHRS\xC3\x9C"
       "CVYJNLG\xC3\x8DWB\n"
       "word divisions: read as words\n"
       "score: -4.295; sure\n"},
      // Over the accented letters too, a short text gains an accent it never
      // had (HARÍA for CARGA); over the 27, as --lang=es takes it, none.
      {"solve_spanish_accents_where_the_text_has_none",
       {"--solve", "--utf8", "--lang=es-accents", "c.txt"},
       {{"c.txt", kProverbs}},
       "",
       "BURRO QUE LLEVA LA HAR\xC3\x8D"
       "A A FUERZA DE PALOS..., MALO, MALO, MALO. LO QUE UNO NO QUIERE, EL OTRO LO DESEA. EL OJO DEL AMO,\n"
       "\n"
       "ABDEFHIJLMNOPQRSTUVZ\xC3\x8D\n"
       "MGZTYHDLXVA\xC3\x91UNFBICKRW\n"
       "word divisions: read as words\n"
       "score: -4.031; sure\n"},
      {"solve_spanish_of_few_symbols_takes_no_accents",
       {"--solve", "--utf8", "--lang=es", "c.txt"},
       {{"c.txt", kProverbs}},
       "",
       "BURRO QUE LLEVA LA CARGA A FUERZA DE PALOS..., MALO, MALO, MALO. LO QUE UNO NO QUIERE, EL OTRO LO DESEA. EL "
       "OJO DEL AMO,\n"
       "\n"
       "ABCDEFGIJLMNOPQRSTUVZ\n"
       "MGHZTYWDLXVA\xC3\x91UNFBICKR\n"
       "word divisions: read as words\n"
       "score: -3.996; sure\n"},
      // A short Spanish text in groups of five climbs on its split into words
      // as well: on its 4-grams alone it read LADEPANCONAMOR (89 %).
      {"solve_spanish_in_groups_of_five_splits_words",
       {"--solve", "--lang=es", "c.txt"},
       {{"c.txt", kProverbGroups}},
       "",
       "VALEP ANCON AMORQ UEGAL LINAC ONDOL ORMAS VALEP ASOQU EDURE QUETR OTEQU ECANS EMASV ALEPO COPEC ARQUE MUCHO "
       "CONFE SARMA\n"
       "\n"
       "ACDEFGHILMNOPQRSTUV\n"
       "WQNJYZGFHVMXCEALDPR\n"
       "word divisions: none read\n"
       "score: -4.066; sure\n"},
      {"solve_spanish_enye_holds_to_27_letters",
       {"--solve", "--utf8", "--lang=es-enye", "c.txt"},
       {{"c.txt", kQuixote28}},
       "",
       "",
       "tipsearch: c.txt: 28 different symbols, more than a simple key over the language's 27 letters allows (try "
       "--homophonic)\n",
       2},
      // Rankings past their first place.
      {"rank_pins_the_places_after_the_first",
       {"--rank", "-k", "BEFORE", "c.txt"},
       {{"c.txt", kLetterCipher}},
       "",
       "1. -4.086  49:JMYBVM  B=J E=M F=Y O=B R=V\n"
       "MHEFO UNDAN OLDLE TTERI NTHED RAWER WRITT ENBYH ERSOT HERBE FORET HEWAR ANDRE ADITT WICEB YTHEW INDOW\n"
       "2. -5.081  62:HKVMNK  B=H E=K F=V O=M R=N\n"
       "DYOUS MBERB SHEHO LLOFA BLYOE FRTOF TFALL OBNGY OFISL YOFNO USFOL YOTRF RBEFO REALL TACON GLYOT ABEST\n"
       "3. -5.110  25:KVNXMV  B=K E=V F=N O=X R=M\n"
       "PHRIS LABFA SUBUR TTREN ATHRB EFORE OENTT RACYH REDST HRECR ISERT HROFE FABER FBNTT ONGRC YTHRO NABSO\n"},
      {"rank_homophonic_pins_the_places_after_the_first",
       {"--homophonic", "--rank", "-m", "3", "THESNOWPILED", "c.txt"},
       {{"c.txt", kSnowHomophonic}},
       "",
       "1. -6.555  59:YEAbHTljMLKR\n"
       "THECA MYDOG SLEPT BYTHE FIREW HICET HEWIN DSHRO UTHEF ORMEN TREES ANDTH ESNOW PILED UPAGA INSTT HEDRO O\n"
       "2. -6.724  41:NaPXcgeFAHDO\n"
       "NGSHE PRAID THISH EREYA NODSC ETHIN GACOR MBYWI THESN OWPIL EDAST FRANG IBLIC STHAM USEDF ORTHE YSAWI O\n"
       "3. -6.816  68:LKRGjVCkUifa\n"
       "THEGO FMERW ETAND SMUCH RISEA NDGAT HHAIL ESCOR EDNER YOFAB USHEE PLETH ASBRA NDTHE SNOWP ILEDU CEEOR Y\n"},
      // Every tip symbol fixed, so the hits of one window score the same:
      // of equal scores, the first in the text comes first.
      {"rank_writes_equal_scores_in_position_order",
       {"--rank", "-m", "4", "THE", "c.txt"},
       {{"c.txt", "XYZXYZXYZXYZXYZXYZXYZXYZXYZXYZXY\n"}},
       "",
       "1. -3.095  2:YZX\n"
       "ETHETHETHETHETHETHETHETHETHETHET\n"
       "2. -3.095  5:YZX\n"
       "ETHETHETHETHETHETHETHETHETHETHET\n"
       "3. -3.095  8:YZX\n"
       "ETHETHETHETHETHETHETHETHETHETHET\n"
       "4. -3.095  11:YZX\n"
       "ETHETHETHETHETHETHETHETHETHETHET\n"},
      // The ways a ranked hit is written.
      {"rank_decrypt_writes_the_hit_key_text_under_the_plain",
       {"--rank", "-d", "-m", "2", "THE", "c.txt"},
       {{"c.txt", kLibraryCipher}},
       "",
       "1. -4.185  42:JUH\n"
       "WHE LAROMOU SALL RE PLITED IN GINDMU SHALE WHE NES THELVET\n"
       ".HE............E...TE..........H..E.HE.E.THE..ET\n"
       "2. -4.205  1:ZUH\n"
       "THE LABOROU SALL BE PLICED IN GINDRU SHALE THE NES CHELVEC\n"
       "THE............E....E..........H..ETHE.E..HE..E.\n"},
      {"rank_words_writes_the_plain_with_its_word_breaks",
       {"--rank", "--words", "THE", "c.txt"},
       {{"c.txt", kLibraryCipher}},
       "",
       "1. -4.205  1:ZUH\n"
       "THE LABOROU SALL BE PLICED IN GINDRU SHALE THE NES CHELVEC\n"
       "2. -4.205  36:ZUH\n"
       "THE LABOROU SALL BE PLICED IN GINDRU SHALE THE NES CHELVEC\n"
       "3. -4.786  39:XHY\n"
       "ISH ADCUBUL EDAA CH MANYHO NT RNTOBL ESDAH ISH THE YSHAPHY\n"},
      {"rank_a_text_shorter_than_an_ngram_scores_zero",
       {"--rank", "THE", "c.txt"},
       {{"c.txt", "XYZ\n"}},
       "",
       "1. 0.000  1:XYZ\n"
       "THE\n"},
      {"rank_json_escapes_the_plain",
       {"--rank", "--json", "T\\E", "c.txt"},
       {{"c.txt", "XYZ\n"}},
       "",
       "{\"file\":\"c.txt\",\"tip\":\"T\\\\E\",\"position\":1,\"offset\":0,\"window\":\"XYZ\",\"key\":{\"T\":\"X\","
       "\"\\\\\":\"Y\",\"E\":\"Z\"},\"score\":0.000,\"plain\":\"T\\\\E\"}\n"},
      // The tip's a and A are both the letter A: the a stays as spelled.
      {"rank_keeps_a_clashing_tip_letter_as_the_tip_spells_it",
       {"--rank", "LAMPa", "c.txt"},
       {{"c.txt", "BCDEF\n"}},
       "",
       "1. -4.439  1:BCDEF\n"
       "LAMPa\n"},
      // The fewest symbols a solve takes, and one fewer.
      {"eight_symbols_are_enough_to_solve",
       {"--solve", "-e", "ATTACKAT", "c.txt"},
       {{"c.txt", "QWWQERQW\n"}},
       "",
       "ATTACKAT\n"
       "\n"
       "ACKT\n"
       "QERW\n"
       "word divisions: none read\n"
       "score: -4.480; sure; placement: ATTACKAT at 1\n"},
      {"seven_symbols_are_too_few_to_solve",
       {"--solve", "-e", "ATTACKA", "c.txt"},
       {{"c.txt", "QWWQERQ\n"}},
       "",
       "",
       "tipsearch: c.txt: 7 symbols, too few to solve (at least 8)\n",
       2},
  };
  cases.insert(cases.end(), rows.begin(), rows.end());
}

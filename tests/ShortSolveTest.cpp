// Short ciphers, 45 to 50 letters, solved as --solve solves a text without
// a crib: the length where a search a little weaker than today's (fewer
// restarts, an earlier end, fewer keys for the word pass) loses letters.
// The sentences were written for these tests, so no table was made from
// them; each is enciphered under a key from a fixed seed that gives no
// letter to itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "climb/Random.h"
#include "solve/Complete.h"
#include "textio/Platform.h"

namespace {

const char* const kSentences[] = {
    "THE OLD MILL BY THE RIVER HAS BEEN CLOSED FOR MANY YEARS NOW AND NOBODY GOES THERE",
    "MY SISTER BOUGHT A RED BICYCLE AND RODE IT TO SCHOOL EVERY MORNING IN SPRING",
    "WE MISSED THE LAST BUS HOME SO WE WALKED ALONG THE COAST ROAD UNTIL MIDNIGHT",
    "THE SHOP ON THE CORNER SELLS FRESH BREAD CHEESE AND COFFEE TO THE WORKERS",
    "HER GRANDFATHER REPAIRED CLOCKS IN A SMALL ROOM ABOVE THE BAKERY FOR FORTY YEARS",
    "THE TEACHER ASKED THE CHILDREN TO WRITE A SHORT STORY ABOUT THEIR SUMMER HOLIDAY",
    "A STRONG WIND BLEW ACROSS THE FIELDS AND THE FARMERS HURRIED TO BRING IN THE HAY",
    "WHEN THE CONCERT ENDED THE CROWD WAITED OUTSIDE IN THE RAIN FOR A GLIMPSE OF THE SINGER",
    "THE LIBRARY WILL BE CLOSED ON MONDAY WHILE THE NEW SHELVES ARE BUILT AND PAINTED",
    "OUR NEIGHBOUR KEEPS BEES IN HIS GARDEN AND GIVES US A JAR OF HONEY EACH AUTUMN",
    "THE TRAIN WAS LATE AGAIN AND THE PASSENGERS STOOD ON THE COLD PLATFORM COMPLAINING",
    "SHE FOUND AN OLD LETTER IN THE DRAWER WRITTEN BY HER MOTHER BEFORE THE WAR",
    "THE DOCTOR TOLD HIM TO REST FOR A WEEK AND DRINK PLENTY OF WATER EVERY DAY",
    "THE BOATS LEFT THE HARBOUR BEFORE DAWN AND CAME BACK IN THE EVENING FULL OF FISH",
    "AFTER DINNER WE PLAYED CARDS BY THE FIRE AND TALKED ABOUT THE JOURNEY AHEAD",
    "THE MUSEUM HAS A FINE COLLECTION OF MAPS DRAWN BY SAILORS WHO CROSSED THE OCEAN",
    "HE LEARNED TO PLAY THE PIANO AS A BOY AND STILL PRACTISES FOR AN HOUR EACH NIGHT",
    "THE MARKET SQUARE WAS CROWDED WITH STALLS SELLING FRUIT FLOWERS AND WARM BREAD",
    "WE CLIMBED THE HILL BEHIND THE VILLAGE TO WATCH THE SUN GO DOWN OVER THE LAKE",
    "THE COMPANY PLANS TO OPEN A NEW FACTORY NEAR THE AIRPORT NEXT YEAR",
    "MY UNCLE DRIVES A TAXI IN THE CITY AND KNOWS EVERY STREET BY HEART",
    "THE GARDENER PLANTED ROSES ALONG THE PATH AND A TALL HEDGE BY THE GATE",
    "SNOW FELL ALL NIGHT AND IN THE MORNING THE ROADS WERE BLOCKED FOR MILES",
    "THE STUDENTS WORKED LATE IN THE LABORATORY TO FINISH THEIR EXPERIMENT ON TIME",
    "A YOUNG FOX CROSSED THE ROAD IN FRONT OF OUR CAR AND VANISHED INTO THE WOODS",
    "THE POLICE FOUND THE STOLEN PAINTING IN A WAREHOUSE BY THE DOCKS",
    "SHE WROTE TO THE NEWSPAPER TO COMPLAIN ABOUT THE NOISE FROM THE BUILDING SITE",
    "THE CAPTAIN ORDERED THE CREW TO LOWER THE SAILS AS THE STORM CAME CLOSER",
    "WE SPENT THE AFTERNOON AT THE BEACH BUILDING CASTLES AND SWIMMING IN THE WAVES",
    "THE BRIDGE OVER THE VALLEY WAS FINISHED JUST BEFORE THE FLOODS OF MARCH",
    "THE KITCHEN WINDOW LOOKS OUT OVER A NARROW YARD WHERE THE CHILDREN PLAY FOOTBALL",
    "EVERY SUMMER THE TOWN HOLDS A FAIR WITH MUSIC DANCING AND A RACE ACROSS THE BAY",
    "THE FERRY TO THE ISLAND LEAVES AT NINE AND RETURNS LATE IN THE AFTERNOON",
    "HE KEPT HIS TOOLS IN A WOODEN BOX UNDER THE STAIRS AND NEVER LENT THEM TO ANYONE",
    "THE PRICE OF PETROL ROSE AGAIN THIS WEEK AND MANY PEOPLE LEFT THEIR CARS AT HOME",
    "OUR CAT SLEEPS ON THE WARM STONES BY THE STOVE AND WAKES ONLY WHEN SHE IS HUNGRY",
    "THE HOSPITAL NEEDS MORE NURSES AND THE GOVERNMENT HAS PROMISED TO TRAIN THEM",
    "A GROUP OF WALKERS GOT LOST IN THE FOG ON THE MOUNTAIN AND SPENT THE NIGHT IN A HUT",
    "THE FOOTBALL MATCH WAS CANCELLED BECAUSE THE GROUND WAS FROZEN HARD",
    "MY FRIEND SENT ME A POSTCARD FROM ROME WITH A PICTURE OF AN OLD FOUNTAIN",
    "THE RADIO SAID THAT THE STORM WOULD REACH THE NORTH COAST BY SUNDAY EVENING",
    "SHE PAINTED THE DOOR BRIGHT BLUE AND HUNG A SMALL BELL ABOVE IT FOR VISITORS",
    "THE FARMER SOLD HIS SHEEP AT THE MARKET AND BOUGHT A NEW TRACTOR WITH THE MONEY",
    "THE OFFICE IS ON THE THIRD FLOOR BUT THE LIFT HAS NOT WORKED SINCE JANUARY",
    "WE WATCHED A FILM ABOUT WHALES AND THEN WENT OUT TO DINNER AT THE HARBOUR",
    "THE CHILDREN BUILT A SNOWMAN IN THE PARK AND GAVE HIM A CARROT FOR A NOSE",
    "HIS BROTHER WORKS AT THE POST OFFICE AND KNOWS EVERYONE IN THE VILLAGE BY NAME",
    "THE PLANE LANDED SAFELY DESPITE THE STRONG WINDS AND THE HEAVY RAIN",
    "THE BAKER STARTS WORK AT FOUR EVERY MORNING SO THE BREAD IS READY BY SEVEN",
    "THEY MOVED TO A SMALL FLAT NEAR THE STATION WHEN THEIR SON WENT TO COLLEGE",
    "THE RIVER ROSE QUICKLY AFTER THE STORM AND FLOODED THE FIELDS BY THE BRIDGE",
    "SHE PLAYS THE VIOLIN IN AN ORCHESTRA THAT TRAVELS TO A DIFFERENT COUNTRY EACH YEAR",
    "THE SHOPKEEPER COUNTED THE COINS TWICE BEFORE HE HANDED ME THE CHANGE",
    "OUR TEAM WON THE FINAL GAME OF THE SEASON AND THE WHOLE SCHOOL CHEERED",
    "THE OLD CASTLE ON THE HILL IS NOW A HOTEL WITH A RESTAURANT AND A POOL",
    "HE FORGOT HIS UMBRELLA ON THE BUS AND WALKED HOME THROUGH THE RAIN",
    "THE LETTERS ARRIVED LATE BECAUSE THE POSTMAN HAD BEEN ILL FOR A WEEK",
    "THE WORKERS REPAIRED THE ROOF OF THE CHURCH BEFORE THE WINTER CAME",
    "SHE GREW TOMATOES BEANS AND POTATOES IN THE SMALL GARDEN BEHIND THE HOUSE",
    "THE NEW ROAD WILL CUT AN HOUR FROM THE JOURNEY BETWEEN THE TWO TOWNS",
};
constexpr size_t kCiphers = sizeof kSentences / sizeof kSentences[0];

struct Cipher {
  std::string plain;  // letters only
  KeyedText text;     // numbered as the program numbers a text's symbols
  std::vector<int8_t> truth;
};

// The first letters of sentence under a key with no letter for itself.
Cipher MakeCipher(const char* sentence, size_t letters, Random& random) {
  Cipher c;
  for (const char* p = sentence; *p != 0 && c.plain.size() < letters; ++p) {
    if (*p != ' ') c.plain += *p;
  }
  char key[26];
  for (bool selfKeyed = true; selfKeyed;) {
    for (int i = 0; i < 26; ++i) key[i] = static_cast<char>('A' + i);
    for (uint32_t i = 26; i > 1; --i) std::swap(key[i - 1], key[RandomBelow(random, i)]);
    selfKeyed = false;
    for (int i = 0; i < 26; ++i) selfKeyed = selfKeyed || key[i] == 'A' + i;
  }
  std::vector<int> number(26, -1);
  std::vector<uint16_t> symbols;
  for (char p : c.plain) {
    int cipher = key[p - 'A'] - 'A';
    if (number[cipher] < 0) {
      number[cipher] = static_cast<int>(c.truth.size());
      c.truth.push_back(static_cast<int8_t>(p - 'A'));
    }
    symbols.push_back(static_cast<uint16_t>(number[cipher]));
  }
  c.text = MakeKeyedText(symbols.data(), symbols.size(), static_cast<unsigned>(c.truth.size()));
  return c;
}

struct Solves {
  const ScaledTable* table;
  std::vector<Cipher> ciphers;
  std::vector<ClimbResult> results;
};

// The solve's runner: asked for one thread, it runs the jobs in turn.
void RunJobs(unsigned threads, unsigned jobs, void (*job)(void*, unsigned), void* context, ClimbResult*) {
  PlatformRunParallel(threads, jobs, job, context);
}

// One cipher on one thread: the ciphers go side by side instead, which
// keeps every core busy; the answer is the same on any number of threads.
void SolveOne(void* context, unsigned index) {
  auto* solves = static_cast<Solves*>(context);
  const Cipher& c = solves->ciphers[index];
  std::vector<ClimbProblem> problems{
      ClimbProblem{solves->table, &c.text, KeyKind::Simple, std::vector<int8_t>(c.text.symbols, kFreeSymbol)}};
  size_t which = 0;
  solves->results[index] = SolvePlacements(problems, 1, RunJobs, 1, &which);
}

// The thresholds lie between the figures of the climb on n-grams alone and
// those of the weaker searches, measured on this set: 2,574 of 2,850
// letters and 41 keys at least as good as the true one (with a climb on the
// word split after the n-grams' and the larger word list, 2,778 and 58 of
// 60, and with the short climb twice as long 2,685 and 57, against which
// the weaker searches were not measured again); 4
// restarts a round instead of 16
// gave 2,404 and 33, a solve ending at its first best score or rounds
// repeating the first one's restarts 2,310 and 30, a word pass over one
// key instead of 8 gave 2,407 and 29, and the best keys kept twice over
// 2,515 and 36.
TEST(ShortSolve, SolvesMostShortCiphers) {
  NgramTable raw;
  ASSERT_TRUE(BuiltinTable("en", raw));
  ScaledTable table = ScaleTable(raw);
  Solves solves{&table, {}, std::vector<ClimbResult>(kCiphers)};
  Random random = SeedRandom(2024);
  for (size_t k = 0; k < kCiphers; ++k) solves.ciphers.push_back(MakeCipher(kSentences[k], 45 + k % 6, random));
  PlatformRunParallel(PlatformCoreCount(), static_cast<unsigned>(kCiphers), SolveOne, &solves);
  size_t right = 0;
  size_t letters = 0;
  size_t searched = 0;  // keys scoring at least as well as the true one
  for (size_t k = 0; k < kCiphers; ++k) {
    const Cipher& c = solves.ciphers[k];
    const ClimbResult& r = solves.results[k];
    for (size_t i = 0; i < c.plain.size(); ++i) right += r.key[c.text.text[i]] == c.truth[c.text.text[i]] ? 1u : 0u;
    letters += c.plain.size();
    ClimbProblem p{&table, &c.text, KeyKind::Simple, std::vector<int8_t>(c.text.symbols, kFreeSymbol)};
    searched += r.score >= ScoreKeyWithWords(p, c.truth.data()) ? 1u : 0u;
  }
  std::printf("%zu of %zu letters right, %zu of %zu keys at least as good as the true one\n", right, letters, searched,
              kCiphers);
  EXPECT_EQ(letters, 2850u);
  EXPECT_GE(right, 2545u);
  EXPECT_GE(searched, 39u);
}

}  // namespace

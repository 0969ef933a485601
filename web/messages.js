'use strict';
// The command line's messages in the page's own words: the page's files
// (/text, /solve, /tips) and option spellings mean nothing to its user, who
// sees a text box and check boxes. A table of the messages the page's runs
// can give, then a general rewording for any other.
window.Messages = (function () {
  const kTable = [
    [/^(\d+) different symbols, more than a simple key over the language's (?:(\d+) )?letters allows(.*)$/,
      (all, symbols, letters, advice) => `The text has ${symbols} different symbols, more than a key of the ` +
        `language's ${letters ? letters + ' ' : ''}letters allows${adviceOf(advice)}`],
    [/^more than (\d+) symbols, too long to solve under --homophonic$/,
      'The text has more than $1 symbols, too long for a homophonic solve.'],
    [/^no crib fits the text$/, 'No tip fits the text as a crib, under the known letters and options given.'],
    [/^invalid value '(.*)' for --known: .*$/,
      'The known letters "$1" are not pairs of one plain and one cipher symbol (p=c), joined by commas.'],
    [/^the --known pairs '(.*)' and '(.*)' contradict each other: a cipher symbol stands for one plain symbol$/,
      'The known letters $1 and $2 contradict each other: a cipher symbol stands for one plain symbol.'],
    [/^the --known pairs '(.*)' and '(.*)' contradict each other: a plain symbol has one cipher symbol without --homophonic$/,
      'The known letters $1 and $2 contradict each other: a plain letter has one cipher symbol unless homophonic is ticked.'],
    [/^the plain symbol '(.*)' of --known is in no tip, but '(.*)' is \(case matters; -i folds a-z to A-Z\)$/,
      'The known letter "$1" is in no tip, but "$2" is: case matters unless ignore case is ticked.'],
    [/^--combine needs two tips or more$/, 'Combine needs two tips or more.'],
    [/^no tip with a symbol to search$/, 'No tip has a symbol to search: write the tips one a line.'],
    [/^no tip given$/, 'No tip has a symbol to search: write the tips one a line.'],
    [/^the tip '(.*)' has no symbol to search$/, 'The tip "$1" has no symbol to search.'],
    [/^--words and --tokens do not go together$/, 'Words and tokens do not go together: untick one of them.'],
    [/^more placements than --rank completes in a text of this length \(at most (\d+)\): .*$/,
      'More hits than ranking completes in a text of this length (at most $1): use a longer tip, fewer tips, ' +
      'known letters or a shorter text.'],
    [/^more than 65536 different symbols, too many for a key$/, 'The text has more than 65,536 different symbols, too many for a key.'],
  ];

  // The solver's advice on a text its key cannot hold, as the page offers it.
  function adviceOf(advice) {
    if (/^ \(try --homophonic\)$/.test(advice)) return ': tick homophonic.';
    if (/try -i\)$/.test(advice)) return ': small and capital letters are different symbols; tick ignore case.';
    const marks = /^: (\d+) of them are no letters \((.*)\)/.exec(advice);
    if (marks) return `: ${marks[1]} of them are no letters (${marks[2]}), which the solver reads as symbols here.`;
    return advice === '' ? '.' : `${reworded(advice)}.`;
  }

  // Option spellings as the page names them.
  const kOptions = [
    [/--homophonic\b/g, 'homophonic'], [/--known\b/g, 'the known letters'], [/--combine\b/g, 'combine'],
    [/--words\b/g, 'words'], [/--tokens\b/g, 'tokens'], [/--no-self\b/g, 'no self-encipherment'],
    [/--rank\b/g, 'ranking'], [/--solve\b/g, 'solving'], [/--utf8\b/g, 'UTF-8'], [/--top\b/g, 'several solutions'],
    [/(^|\s)-i\b/g, '$1ignore case'], [/(^|\s)-[a-zA-Z]\b/g, '$1'], [/--([a-z][a-z0-9-]*)(=\S*)?/g, '$1'],
  ];

  function capital(text) {
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  // One line of the program's standard error in the page's words.
  function line(message) {
    const bare = message.replace(/^tipsearch: /, '').replace(/^\/(text|solve|tips|word|words): /, '');
    for (const [pattern, words] of kTable) if (pattern.test(bare)) return bare.replace(pattern, words);
    const text = capital(reworded(bare).trim());
    return /[.!?:]$/.test(text) ? text : text + '.';
  }

  // Any message: the page's files and options by the page's names.
  function reworded(message) {
    let text = message.replace(/\/(text|solve)\b/g, 'the text').replace(/\/tips\b/g, 'the tips');
    for (const [pattern, words] of kOptions) text = text.replace(pattern, words);
    return text;
  }

  // The program's standard error, its usage hint dropped.
  function inPageWords(err) {
    const lines = err.split('\n').map((l) => l.trim()).filter((l) => l !== '' && !/^Try 'tipsearch --help'\.$/.test(l));
    return lines.map(line).join(' ');
  }

  // Why a search found nothing, when a setting would have read the text
  // otherwise: numbers read as symbols only with tokens, and more symbols
  // than the plain alphabet's letters only with homophonic.
  function noHitHint(text, s, reading) {
    const numbers = reading.tokens ? 0 : (text.match(/\d+/g) || []).length;
    if (numbers > s.count) {
      return 'The text has numbers, which are no symbols as letters are read: tick "tokens instead of letters" ' +
        'to read each number as a symbol.';
    }
    if (!reading.homophonic && s.names.length > 26) {
      return `The text has ${s.names.length} different symbols, more than the 26 letters: tick "homophonic" ` +
        'to let a plain letter have several cipher symbols.';
    }
    return '';
  }

  return { inPageWords, noHitHint };
})();

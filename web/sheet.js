'use strict';
// The worksheet's view of a text: its symbols as the command line reads
// them, a key from cipher symbols to plain ones, the decryption under a key,
// and the interlinear drawing of cipher over plain (monospace columns).
window.Sheet = (function () {
  // Where a stretch of the text is drawn around the place looked at.
  const kBefore = 1500;
  const kAfter = 2500;

  // The symbols of text: a code point above 64 (a-z folded under -i), or
  // under --tokens a run between spaces, control characters and commas. A
  // byte 26 ends the text, as it ends the program's reading. Each symbol
  // gets a number among the distinct ones (names), so that a key is a
  // table and a megabyte is read in a few milliseconds.
  function symbolsOf(text, tokens, ignoreCase) {
    const room = text.length;
    const starts = new Int32Array(room);
    const ends = new Int32Array(room);
    const ids = new Uint32Array(room);
    const wordsBefore = new Int32Array(room); // word starts after the first symbol, up to this one
    const names = [];
    const small = new Int32Array(0x10000).fill(-1); // code unit -> id
    const others = new Map(); // astral code points and tokens -> id
    const idOf = (key, name) => {
      let id = typeof key === 'number' && key < 0x10000 ? small[key] : others.get(key);
      if (id === undefined || id < 0) {
        id = names.length;
        names.push(name);
        if (typeof key === 'number' && key < 0x10000) small[key] = id;
        else others.set(key, id);
      }
      return id;
    };
    // As the program's --words: one apostrophe or hyphen between two
    // symbols joins them into one word (it's, well-known).
    let gap = true;
    let joiner = false;
    let words = 0;
    let n = 0;
    let k = 0;
    while (k < text.length) {
      let code = text.charCodeAt(k);
      if (code === 26) break;
      if (code >= 0xD800 && code < 0xDC00) code = text.codePointAt(k);
      const width = code > 0xFFFF ? 2 : 1;
      if (tokens ? code <= 32 || code === 44 : code <= 64) {
        const joins = !tokens && !gap && !joiner && (code === 39 || code === 45);
        gap = !joins;
        joiner = joins;
        k += width;
        continue;
      }
      let end = k + width;
      let id;
      if (tokens) {
        while (end < text.length) {
          const c = text.charCodeAt(end);
          if (c <= 32 || c === 44 || c === 26) break;
          end++;
        }
        let name = text.slice(k, end);
        if (ignoreCase) name = name.replace(/[a-z]/g, (c) => c.toUpperCase());
        id = idOf(name, name);
      } else {
        if (ignoreCase && code >= 97 && code <= 122) code -= 32;
        id = idOf(code, String.fromCodePoint(code));
      }
      if (gap && n > 0) words++;
      starts[n] = k;
      ends[n] = end;
      ids[n] = id;
      wordsBefore[n] = words;
      n++;
      gap = false;
      joiner = false;
      k = end;
    }
    return { text, count: n, starts, ends, ids, wordsBefore, names };
  }

  // A key's cipher side as symbols: tokens are written joined by spaces.
  function cipherSymbols(ciphers, tokens) {
    return tokens ? ciphers.split(' ') : [...ciphers].filter((c) => c !== ' ');
  }

  // {PLAIN: CIPHERS} of the program's JSON as cipher symbol -> plain symbol.
  function keyOfJson(key, tokens) {
    const map = new Map();
    for (const [plain, ciphers] of Object.entries(key || {})) {
      for (const c of cipherSymbols(ciphers, tokens)) map.set(c, plain);
    }
    return map;
  }

  // The key a completed plain text shows: the plain symbol under each cipher
  // symbol. The given key where the plain text does not read as one key of
  // the text's symbols.
  function keyOfPlain(symbols, plain, given) {
    const plainAt = plainReader(plain, symbols, symbols.words);
    const seen = new Array(symbols.names.length);
    for (let k = 0; k < symbols.count; k++) {
      const p = plainAt(k);
      if (p === undefined) return given;
      const id = symbols.ids[k];
      if (seen[id] === undefined) seen[id] = p;
      else if (seen[id] !== p) return given;
    }
    const key = new Map(given);
    seen.forEach((p, id) => {
      if (p !== '.') key.set(symbols.names[id], p);
    });
    return key;
  }

  // Known letters as written for --known: p=c pairs joined by commas.
  function keyOfPairs(pairs) {
    const map = new Map();
    for (const pair of pairs.split(',')) {
      const at = pair.indexOf('=', 1);
      if (at < 0) continue;
      const plain = pair.slice(0, at).trim();
      const cipher = pair.slice(at + 1).trim();
      if (plain !== '' && cipher !== '') map.set(cipher, plain);
    }
    return map;
  }

  function pairsOfKey(map) {
    return [...map].map(([cipher, plain]) => plain + '=' + cipher).join(',');
  }

  // The decryption as the program's -d writes it: a plain symbol or '.' for
  // each text symbol, and under --words one space between words.
  function decryption(symbols, key, words) {
    const plains = symbols.names.map((name) => key.get(name) || '.');
    const n = symbols.count;
    if (plains.every((p) => p.length === 1)) {
      const units = plains.map((p) => p.charCodeAt(0));
      const out = new Uint16Array(n + (words && n > 0 ? symbols.wordsBefore[n - 1] : 0));
      let at = 0;
      for (let k = 0; k < n; k++) {
        if (words && k > 0 && symbols.wordsBefore[k] !== symbols.wordsBefore[k - 1]) out[at++] = 32;
        out[at++] = units[symbols.ids[k]];
      }
      return new TextDecoder('utf-16le').decode(out);
    }
    const out = [];
    for (let k = 0; k < n; k++) {
      if (words && k > 0 && symbols.wordsBefore[k] !== symbols.wordsBefore[k - 1]) out.push(' ');
      out.push(plains[symbols.ids[k]]);
    }
    return out.join('');
  }

  // The plain symbol under text symbol k in the program's decryption: under
  // --words one space stands before each word but the first, unless the
  // string has exactly one symbol for each of the text's.
  function plainReader(decrypt, symbols, words) {
    const chars = /[\uD800-\uDFFF]/.test(decrypt) ? [...decrypt] : decrypt;
    const spaced = words && chars.length !== symbols.count;
    return (k) => chars[k + (spaced ? symbols.wordsBefore[k] : 0)];
  }

  // The first symbol at or after character index at.
  function symbolAtOrAfter(symbols, at) {
    let low = 0;
    let high = symbols.count;
    while (low < high) {
      const mid = (low + high) >> 1;
      if (symbols.starts[mid] < at) low = mid + 1;
      else high = mid;
    }
    return low;
  }

  // The stretch of text drawn: whole lines around the symbol looked at,
  // unless a line alone is too long.
  function stretch(text, at) {
    let from = Math.max(0, at - kBefore);
    let to = Math.min(text.length, at + kAfter);
    const lineStart = text.lastIndexOf('\n', from) + 1;
    if (from - lineStart < kBefore) from = lineStart;
    const lineEnd = text.indexOf('\n', to);
    if (lineEnd >= 0 && lineEnd - to < kBefore) to = lineEnd;
    else if (lineEnd < 0 && text.length - to < kBefore) to = text.length;
    // Never between the halves of a surrogate pair.
    if (from > 0 && /[\uDC00-\uDFFF]/.test(text[from])) from--;
    if (/[\uDC00-\uDFFF]/.test(text[to] || '')) to++;
    return [from, to];
  }

  // Columns of a monospace font: one a code point.
  function width(text) {
    let n = 0;
    for (let k = 0; k < text.length; k++) n += text.charCodeAt(k) >= 0xDC00 && text.charCodeAt(k) < 0xE000 ? 0 : 1;
    return n;
  }

  // One row pair of text: a cipher row over a plain row, the marked columns
  // in <mark> in both.
  function drawPair(items) {
    const pair = document.createElement('div');
    pair.className = 'pair';
    for (const [side, name] of [['cipher', 'c'], ['plain', 'p']]) {
      const row = document.createElement('div');
      row.className = name;
      let run = '';
      let marking = false;
      const flush = () => {
        if (run === '') return;
        if (marking) {
          const mark = document.createElement('mark');
          mark.textContent = run;
          row.append(mark);
        } else {
          row.append(run);
        }
        run = '';
      };
      for (const item of items) {
        if (item.marked !== marking) {
          flush();
          marking = item.marked;
        }
        run += item[side] + ' '.repeat(item.width - width(item[side]));
      }
      flush();
      pair.append(row);
    }
    return pair;
  }

  // Items in lines of at most columns: a run of symbols (a word) moves whole
  // to the next line, unless it is longer than a line; a line end of the
  // text ends the line.
  function lines(items, columns) {
    const all = [];
    let line = [];
    let used = 0;
    let word = [];
    let wordWidth = 0;
    const endLine = () => {
      all.push(line);
      line = [];
      used = 0;
    };
    const put = (item) => {
      if (used + item.width > columns && used > 0) endLine();
      line.push(item);
      used += item.width;
    };
    const flushWord = () => {
      if (word.length === 0) return;
      if (used + wordWidth > columns && used > 0 && wordWidth <= columns) endLine();
      for (const item of word) put(item);
      word = [];
      wordWidth = 0;
    };
    for (const item of items) {
      if (item.symbol >= 0) {
        word.push(item);
        wordWidth += item.width;
        continue;
      }
      flushWord();
      if (item.newline) endLine();
      else if (!(used === 0 && item.cipher === ' ')) put(item);
    }
    flushWord();
    if (line.length > 0) all.push(line);
    return all;
  }

  // Draws the stretch around character index at as pairs of rows, the plain
  // symbol under each cipher symbol; marked: [first, end) ranges of 0-based
  // symbol numbers. Only text nodes and marks: a few thousand columns are
  // laid out in a few milliseconds.
  function drawInterlinear(element, symbols, plainAt, at, marked, columns) {
    const [from, to] = stretch(symbols.text, at);
    const items = [];
    const gaps = (text) => {
      for (const c of text) {
        if (c === '\n') items.push({ symbol: -1, newline: true });
        else if (c !== '\r') {
          const shown = c === '\t' ? ' ' : c;
          items.push({ symbol: -1, cipher: shown, plain: ' ', width: 1, marked: false });
        }
      }
    };
    const isMarked = (n) => marked.some(([first, end]) => n >= first && n < end);
    let k = symbolAtOrAfter(symbols, from);
    const first = k;
    let shownTo = from;
    for (; k < symbols.count && symbols.ends[k] <= to; k++) {
      gaps(symbols.text.slice(shownTo, symbols.starts[k]));
      const cipher = symbols.text.slice(symbols.starts[k], symbols.ends[k]);
      const plain = plainAt(k) || '.';
      items.push({ symbol: k, cipher, plain, width: Math.max(width(cipher), width(plain)), marked: isMarked(k) });
      shownTo = symbols.ends[k];
    }
    const end = k < symbols.count ? shownTo : to;
    gaps(symbols.text.slice(shownTo, end));
    const fragment = document.createDocumentFragment();
    const cut = () => {
      const note = document.createElement('div');
      note.className = 'cut';
      note.textContent = '…';
      return note;
    };
    if (from > 0) fragment.append(cut());
    for (const line of lines(items, Math.max(8, columns))) fragment.append(drawPair(line));
    if (end < symbols.text.length) fragment.append(cut());
    element.dataset.first = String(first + 1);
    element.replaceChildren(fragment);
  }

  return { symbolsOf, cipherSymbols, keyOfJson, keyOfPlain, keyOfPairs, pairsOfKey, decryption, plainReader, drawInterlinear };
})();

'use strict';
// The worksheet around the command line's own search, compiled to
// WebAssembly and run in a worker (engine.js, worker.js): the text and the
// tips go to files of its in-memory file system, the options become
// arguments, and the JSON Lines it writes become the list of hits
// (hits.js). The view (sheet.js) lays the decryption under the ciphertext.
(function () {
  const $ = (id) => document.getElementById(id);
  const times = { load: null };
  window.tipsearchTimes = times;
  const kStorage = 'tipsearch-worksheet';
  const kKeyColumns = 1000;
  const kLookup = 'pattern-words'; // the command line's word-shape lookup
  const kLookupWords = 500; // words listed at most
  const kUndoSteps = 500; // key changes kept for Undo
  const kSolutions = 5; // asked of a solve, when the engine can give several
  const kChecks = ['ignore-case', 'no-self', 'homophonic', 'words', 'combine', 'tokens', 'rank'];
  const supported = new Set(); // long options the engine lists in --help
  let last = null; // the search shown: its arguments, text and how it reads symbols
  let layer = null; // the chosen hit or the solution: its key, decryption and marks
  let hand = new Map(); // cipher -> plain typed by the user; '' where cleared
  const history = { undo: [], redo: [] }; // key changes: the hand and the known letters before each
  let solutions = []; // the last solve's solutions, best first
  let analysed = null; // the symbols the analysis panel shows
  let choice = 0; // counts choices, so that a late answer for an old one is dropped
  let sheetCache = null;

  // A number as the user waits for it: until the next frame is painted.
  function afterPaint(then) {
    requestAnimationFrame(() => setTimeout(then, 0));
  }

  function epochNow() {
    return performance.timeOrigin + performance.now();
  }

  function parseLines(out) {
    const objects = [];
    for (const line of out.split('\n')) if (line !== '') objects.push(JSON.parse(line));
    return objects;
  }

  // The options that say how the text is read, for searching and solving.
  function readingArgs() {
    const args = [];
    const flags = [['ignore-case', '-i'], ['no-self', '--no-self'], ['homophonic', '--homophonic'],
      ['words', '--words']];
    for (const [id, flag] of flags) if ($(id).checked) args.push(flag);
    // The page holds UTF-8, so symbols are characters unless tokens are asked for.
    if ($('tokens').checked) args.push('--tokens');
    else if (supported.has('utf8')) args.push('--utf8');
    const known = $('known').value.trim();
    if (known !== '') args.push('--known=' + known);
    return args;
  }

  function searchArgs() {
    const args = ['--json', ...readingArgs()];
    if ($('combine').checked) args.push('--combine');
    if ($('rank').checked && supported.has('rank')) args.push('--rank');
    args.push('-f', '/tips', '--', '/text');
    return args;
  }

  function readingOf(args) {
    return { tokens: args.includes('--tokens'), words: args.includes('--words'), ignoreCase: args.includes('-i'),
      homophonic: args.includes('--homophonic') };
  }

  // The text's symbols, read again only when the text or the reading changed.
  function sheet() {
    const text = last ? last.text : $('text').value;
    const reading = last ? last.reading : readingOf(readingArgs());
    const same = sheetCache && sheetCache.text === text && sheetCache.tokens === reading.tokens &&
      sheetCache.ignoreCase === reading.ignoreCase;
    if (!same) {
      sheetCache = Object.assign(Sheet.symbolsOf(text, reading.tokens, reading.ignoreCase), reading);
    }
    sheetCache.words = reading.words;
    sheetCache.homophonic = reading.homophonic;
    return sheetCache;
  }

  // The program's message, as it wrote it, in data-error; on the page in
  // the page's own words.
  function showError(err, otherwise) {
    const message = err.replace(/\nTry 'tipsearch --help'\.\n?$/, '').trim() || otherwise || '';
    $('error').textContent = message === '' ? '' : Messages.inPageWords(message);
    if (message === '') $('hits').removeAttribute('data-error');
    else $('hits').dataset.error = message;
  }

  // --- Work in the worker: progress after a second, and Cancel. ---

  let work = null; // { label, started, timer, last: the last progress posted }

  function progressText(label, seconds, p) {
    const parts = [label + '…'];
    if (p && p.size > 0 && p.read < p.size) parts.push(`${Math.floor((100 * p.read) / p.size)} % of the text read`);
    if (p && p.written > 0) parts.push(`${(p.written / 1e6).toFixed(1)} MB of hits written`);
    parts.push(`${seconds.toFixed(1)} s`);
    return parts.join(', ');
  }

  function showProgress(p) {
    if (!work) return;
    const seconds = (performance.now() - work.started) / 1000;
    if (seconds < 1) return;
    $('busy').hidden = false;
    work.last = p || work.last;
    const q = work.last;
    const bar = $('progress');
    if (q && q.size > 0 && q.read < q.size) bar.value = q.read / q.size;
    else bar.removeAttribute('value');
    $('progress-text').textContent = progressText(work.label, seconds, q);
  }

  async function inWorker(label, call) {
    const mine = { label, started: performance.now(), last: null };
    mine.timer = setInterval(() => showProgress(null), 250);
    work = mine;
    $('cancel').disabled = false;
    $('status').textContent = label + '…';
    const reply = await call;
    clearInterval(mine.timer);
    if (work !== mine) return reply;
    work = null;
    $('busy').hidden = true;
    delete $('busy').dataset.plain;
    if ($('best-text')) $('best-text').textContent = '';
    $('cancel').disabled = true;
    return reply;
  }

  async function cancel() {
    if (!work) return;
    const label = work.label;
    last = null;
    choice++;
    hits.clear();
    $('summary').textContent = '';
    $('status').textContent = `${label} cancelled.`;
    await Engine.cancel();
  }

  // --- Searching ---

  async function search() {
    if (work) await cancel();
    const begin = performance.now();
    const list = $('hits');
    list.removeAttribute('data-state');
    delete list.dataset.painted;
    hits.clear();
    showError('');
    $('hint').textContent = '';
    layer = null;
    hand = new Map();
    choice++;
    save();
    const text = $('text').value;
    // The solutions stay while they are the text's, none of them shown.
    if (solutions.length && solutions.text !== text) setSolutions([]);
    pressSolution(-1);
    const args = searchArgs();
    const bytes = new TextEncoder().encode(text);
    const files = { '/text': bytes, '/tips': $('tips').value };
    const reply = await inWorker('Searching', args.includes('--rank')
      ? Engine.runShared(sharedArgs(args), { files, keep: true, first: HitList.kPageRows })
      : Engine.run(args, { files, transfer: [bytes.buffer], keep: true, first: HitList.kPageRows }));
    if (reply === null) return;
    const refused = reply.status === 2;
    if (refused) {
      last = null;
      showError(reply.err, 'the search failed');
      $('summary').textContent = '';
    } else {
      last = { args, text, reading: readingOf(args) };
      hits.reset(reply.count, reply.rows);
      const what = args.includes('--combine') ? 'combination' : 'hit';
      $('summary').textContent = `(${reply.count.toLocaleString('en')} ${what}${reply.count === 1 ? '' : 's'})`;
    }
    const rows = reply.count || 0;
    const took = reply.ms < 1000 ? `${reply.ms.toFixed(0)} ms` : `${(reply.ms / 1000).toFixed(2)} s`;
    // The status line follows the answer at once, not the rows' paint.
    $('status').textContent = refused ? 'The search was refused.' : `Searched in ${took}; ${rows.toLocaleString('en')} listed.`;
    list.dataset.state = 'done';
    list.dataset.engineMs = reply.ms.toFixed(2);
    // The rows first; the text's view once they are painted, so that
    // neither holds the page for long.
    afterPaint(() => {
      setTimeout(() => {
        sheet();
        setTimeout(() => {
          if (!layer) drawView();
        }, 0);
      }, 20);
      // From the click, and from the end of the engine's run, to the rows painted.
      list.dataset.totalMs = (performance.now() - begin).toFixed(2);
      list.dataset.afterEngineMs = (epochNow() - reply.ended).toFixed(2);
      list.dataset.painted = 'true';
      if (rows === 0 && !refused) {
        const s = sheet();
        $('hint').textContent = Messages.noHitHint(text, s, s);
      }
    });
  }

  function sameHit(wanted) {
    return (h) => {
      const p = HitList.partsOf(h);
      return p.position === wanted.position && p.tip === wanted.tip;
    };
  }

  // The command line's own -d output for this hit: the same search again
  // with -d, only at the hit's position, so that its cost does not depend on
  // where the hit lies.
  async function decryptionOf(hit) {
    const wanted = HitList.partsOf(hit);
    const reply = await Engine.run(['-d', '--at=' + hit.position, ...last.args]);
    if (reply === null || reply.status === 2) return null;
    const same = parseLines(reply.out).find(sameHit(wanted));
    return same ? same.decrypt : null;
  }

  // The symbols a window covers, 0-based, [first, end).
  function windowsOf(hit, tokens) {
    return HitList.partsOf(hit).list.map((h) => {
      const n = Sheet.cipherSymbols(h.window, tokens).length;
      return [h.position - 1, h.position - 1 + n];
    });
  }

  async function choose(index, hit) {
    const started = performance.now();
    const mine = ++choice;
    const view = $('view');
    view.dataset.state = 'working';
    view.dataset.hit = String(index + 1);
    const s = sheet();
    const marked = windowsOf(hit, s.tokens);
    pressSolution(-1);
    layer = { key: Sheet.keyOfJson(hit.key, s.tokens), text: null, marked, at: s.starts[marked[0][0]] || 0 };
    hand = new Map([...hand].filter(([, plain]) => plain !== ''));
    if (hit.plain !== undefined) {
      // A ranked hit's key is the whole completed one its plain text shows.
      layer.text = hit.plain;
      layer.key = Sheet.keyOfPlain(s, hit.plain, layer.key);
    }
    drawView();
    reveal();
    if (hit.plain === undefined && !hit.hits) {
      const decrypt = await inWorker('Decrypting', decryptionOf(hit));
      if (mine !== choice) return;
      if (decrypt === null) showError('', 'the decryption of this hit could not be found');
      layer.text = decrypt;
      drawView();
    }
    afterPaint(() => {
      if (mine !== choice) return;
      const ms = performance.now() - started;
      view.dataset.shownMs = ms.toFixed(2);
      view.dataset.state = 'done';
      $('status').textContent = `Hit ${(index + 1).toLocaleString('en')} shown in ${ms.toFixed(0)} ms.`;
    });
  }

  // --- The view: the key table, the interlinear text, the decryption ---

  // cipher -> plain as shown: the chosen hit's or the solution's key under
  // the letters typed by hand.
  function shownKey() {
    // A hit's key already holds the known letters that bear on it, as the
    // program's own decryption does.
    const key = new Map(layer ? layer.key : Sheet.keyOfPairs($('known').value));
    for (const [cipher, plain] of hand) {
      if (plain === '') key.delete(cipher);
      else key.set(cipher, plain);
    }
    return key;
  }

  // The program's own decryption stands while the letters by hand add
  // nothing to the key it came from.
  function programText(key) {
    if (!layer || layer.text === null) return null;
    for (const [cipher, plain] of key) if (layer.key.get(cipher) !== plain) return null;
    for (const cipher of layer.key.keys()) if (!key.has(cipher)) return null;
    return layer.text;
  }

  function drawView() {
    const s = sheet();
    const key = shownKey();
    // Every change to the page before drawText, which reads the layout.
    drawKeyTable(s, key);
    drawKeyAids(s, key);
    drawText(s, key);
    // The panel in a task of its own: a megabyte's counts take a few
    // milliseconds, which the key and the rows need not wait for.
    // The symbols are read again only for a new text, but words change the contacts.
    if (!analysed || analysed.s !== s || analysed.words !== s.words) {
      const mine = { s, words: s.words };
      analysed = mine;
      setTimeout(() => {
        if (analysed === mine) Analysis.draw({ ioc: $('ioc'), frequencies: $('frequencies'), contacts: $('contacts') }, s);
      }, 0);
    }
    $('take-key').disabled = key.size === 0;
  }

  // What follows the key: the conflicts marked, both alphabets, undo.
  function drawKeyAids(s, key) {
    markConflicts(key, s.homophonic);
    Analysis.drawAlphabets({ c2p: $('alphabet-c2p'), p2c: $('alphabet-p2c') }, sortedSymbols(s.names), key);
    $('undo').disabled = history.undo.length === 0;
    $('redo').disabled = history.redo.length === 0;
  }

  // The key and the text where the eye is, after a solve or a chosen hit:
  // beside the work where there is room, else the page moves to them. Read
  // just before the frame is painted, so the layout is made once.
  function reveal() {
    requestAnimationFrame(revealNow);
  }

  function revealNow() {
    // The right column scrolls on its own where it stands beside the work.
    if ($('key-box').getBoundingClientRect().top < $('view').getBoundingClientRect().top) $('view').scrollTop = 0;
    const view = $('view').getBoundingClientRect();
    const text = $('cipher').getBoundingClientRect();
    if (view.top < 0 || text.top + Math.min(text.height, 120) > window.innerHeight) {
      $('view').scrollIntoView({ block: 'start' });
    }
  }

  function drawText(s, key) {
    const given = programText(key);
    const decrypt = given !== null ? given : Sheet.decryption(s, key, s.words);
    const plainAt = Sheet.plainReader(decrypt, s, s.words);
    Sheet.drawInterlinear($('cipher'), s, plainAt, layer ? layer.at : 0, layer ? layer.marked : [], columns());
    $('decrypt').textContent = decrypt;
    // The hit's rows in sight, the page itself left where it is.
    const box = $('cipher');
    const mark = box.querySelector('mark');
    box.scrollTop = mark ? mark.offsetTop - box.clientHeight / 3 : 0;
  }

  // How many monospace columns the interlinear box holds.
  function columns() {
    const box = $('cipher');
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(20);
    probe.style.visibility = 'hidden';
    probe.style.position = 'absolute';
    box.append(probe);
    const one = probe.getBoundingClientRect().width / 20;
    probe.remove();
    const style = getComputedStyle(box);
    const inner = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return one > 0 ? Math.floor(inner / one) : 60;
  }

  function sortedSymbols(names) {
    const distinct = [...new Set(names)];
    const numeric = distinct.every((n) => /^\d+$/.test(n));
    return numeric ? distinct.sort((a, b) => Number(a) - Number(b)) : distinct.sort();
  }

  function drawKeyTable(s, key) {
    const box = $('key');
    // A text of many distinct symbols (a CJK text, say) keeps its table short.
    const all = sortedSymbols(s.names);
    const symbols = all.slice(0, kKeyColumns);
    const known = Sheet.keyOfPairs($('known').value);
    let note = symbols.length ? 'cipher above; type the plain symbol below (Delete clears)' : '';
    if (all.length > symbols.length) note += `; the first ${kKeyColumns} of ${all.length} symbols`;
    $('key-note').textContent = note;
    const cells = document.createDocumentFragment();
    for (const cipher of symbols) {
      const cell = document.createElement('label');
      cell.className = 'cell';
      const name = document.createElement('span');
      name.className = 'c';
      name.textContent = cipher;
      const input = document.createElement('input');
      input.type = 'text';
      input.dataset.cipher = cipher;
      input.value = key.get(cipher) || '';
      input.setAttribute('aria-label', `plain for ${cipher}`);
      input.autocomplete = 'off';
      input.spellcheck = false;
      if (hand.get(cipher) || (key.has(cipher) && known.get(cipher) === key.get(cipher))) input.className = 'by-hand';
      cell.append(name, input);
      cells.append(cell);
    }
    box.replaceChildren(cells);
  }

  // A plain letter given to two cipher symbols, which a simple key cannot
  // hold: each of its cells marked, and said in words.
  function markConflicts(key, homophonic) {
    const of = new Map();
    if (!homophonic) {
      for (const [cipher, plain] of key) {
        if (!of.has(plain)) of.set(plain, []);
        of.get(plain).push(cipher);
      }
    }
    const clashes = [...of].filter(([, ciphers]) => ciphers.length > 1);
    const clash = new Map();
    for (const [plain, ciphers] of clashes) for (const c of ciphers) clash.set(c, plain);
    for (const input of $('key').querySelectorAll('input[data-cipher]')) {
      const plain = clash.get(input.dataset.cipher);
      if (plain === undefined) input.removeAttribute('data-conflict');
      else input.dataset.conflict = plain;
    }
    $('conflict').textContent = clashes.map(([plain, ciphers]) =>
      `${plain} stands for ${ciphers.join(' and ')}: a simple key gives a plain letter one cipher symbol.`).join(' ');
  }

  // --- Changing the key: by hand, taken whole, undone and done again ---

  function snapshot() {
    return { hand: new Map(hand), known: $('known').value };
  }

  function restoreKey(state) {
    hand = new Map(state.hand);
    $('known').value = state.known;
    drawView();
    save();
  }

  // Called before each change of the key, so that Undo can go back to it.
  function remember() {
    history.undo.push(snapshot());
    if (history.undo.length > kUndoSteps) history.undo.shift();
    history.redo = [];
  }

  function undo() {
    if (history.undo.length === 0) return;
    history.redo.push(snapshot());
    restoreKey(history.undo.pop());
  }

  function redo() {
    if (history.redo.length === 0) return;
    history.undo.push(snapshot());
    restoreKey(history.redo.pop());
  }

  // The plain symbol of a cell set to plain ('' clears it): the known
  // letters follow, then the decryption.
  function setCell(input, typed) {
    let plain = typed;
    if ($('ignore-case').checked) plain = plain.replace(/[a-z]/, (c) => c.toUpperCase());
    plain = caseOfTips(plain);
    const cipher = input.dataset.cipher;
    if (plain === (shownKey().get(cipher) || '') && plain === input.value) return;
    remember();
    input.value = plain;
    hand.set(cipher, plain);
    const known = Sheet.keyOfPairs($('known').value);
    if (plain === '') known.delete(cipher);
    else known.set(cipher, plain);
    $('known').value = Sheet.pairsOfKey(known);
    input.className = plain === '' ? '' : 'by-hand';
    const s = sheet();
    const key = shownKey();
    drawKeyAids(s, key);
    drawText(s, key);
    $('take-key').disabled = key.size === 0;
    save();
    if (plain !== '') {
      const cells = [...$('key').querySelectorAll('input[data-cipher]')];
      const next = cells[cells.indexOf(input) + 1];
      if (next) next.focus();
    }
  }

  // A letter the tips hold only in the other case is meant in their case:
  // as typed, the known letters would stop the next search.
  function caseOfTips(plain) {
    const other = plain === plain.toUpperCase() ? plain.toLowerCase() : plain.toUpperCase();
    if (other === plain) return plain;
    const tips = $('tips').value;
    return tips.includes(other) && !tips.includes(plain) ? other : plain;
  }

  function usable(c) {
    return !/[\s,=]/.test(c);
  }

  // What an input event left in a cell (a phone's keyboard, a paste): the
  // symbol that is not the one the cell held stands.
  function typedIntoKey(input) {
    const was = shownKey().get(input.dataset.cipher) || '';
    const typed = [...input.value].filter(usable);
    const fresh = typed.filter((c) => c !== was);
    setCell(input, fresh.length ? fresh[fresh.length - 1] : typed.length ? was : '');
  }

  // The key as the table shows it into the known letters.
  function takeKey() {
    const key = shownKey();
    if (key.size === 0) return;
    remember();
    const known = Sheet.keyOfPairs($('known').value);
    for (const [cipher, plain] of key) known.set(cipher, plain);
    $('known').value = Sheet.pairsOfKey(known);
    drawView();
    save();
  }

  // --- Solving ---

  // A ranking's or a solve's climbs go to every worker; -j sizes the
  // ranking's batches to them (the answer is the same on any number).
  function sharedArgs(args) {
    return ['-j', String(Engine.copies()), ...args];
  }

  // The best text so far of a solve, under the progress line.
  function showBest(message) {
    if (!work || work.label !== 'Solving') return;
    const busy = $('busy');
    busy.dataset.plain = message.text;
    let shown = $('best-text');
    if (!shown) {
      shown = document.createElement('pre');
      shown.id = 'best-text';
      busy.append(shown);
    }
    shown.textContent = message.text;
  }

  function cribArgs() {
    const args = [];
    for (const line of $('tips').value.split('\n')) {
      const tip = line.replace(/\r$/, '');
      if ([...tip].some((c) => c.codePointAt(0) > 64)) args.push('-e', tip);
    }
    return args;
  }

  async function solve() {
    if (work) await cancel();
    const solution = $('solution');
    solution.dataset.state = 'running';
    solution.removeAttribute('data-plain');
    solution.textContent = '';
    showError('');
    $('hint').textContent = '';
    save();
    const text = $('text').value;
    const cribs = cribArgs();
    // Without a crib there is no placement for --no-self to drop, and the
    // program refuses an option that would do nothing.
    const reading = readingArgs().filter((arg) => cribs.length > 0 || arg !== '--no-self');
    const top = supported.has('top') ? [`--top=${kSolutions}`] : [];
    const args = ['--json', '--solve', ...top, ...reading, ...cribs, '--', '/solve'];
    const bytes = new TextEncoder().encode(text);
    const reply = await inWorker('Solving', Engine.runShared(sharedArgs(args), { files: { '/solve': bytes } }));
    if (reply === null) {
      solution.dataset.state = 'cancelled';
      return;
    }
    const found = reply.status === 2 ? [] : solutionsOf(parseLines(reply.out));
    if (found.length === 0) {
      solution.dataset.state = 'error';
      showError(reply.err, 'the solver found nothing');
      $('status').textContent = 'Not solved.';
      return;
    }
    if (!last || last.text !== text) {
      last = null;
      hits.clear();
      $('summary').textContent = '';
    }
    hand = new Map();
    setSolutions(found, text);
    chooseSolution(0);
    $('status').textContent = `Solved in ${(reply.ms / 1000).toFixed(2)} s` +
      (found.length > 1 ? `; ${found.length} solutions, best first.` : '.');
  }

  // The solutions of one text, best first: one object a line, or one object
  // holding them.
  function solutionsOf(objects) {
    const all = [];
    for (const o of objects) {
      if (Array.isArray(o.solutions)) all.push(...o.solutions);
      else if (o.key) all.push(o);
    }
    return all;
  }

  function sureText(result) {
    if (result.sure === undefined) return '';
    return result.sure ? 'sure' : 'not sure';
  }

  function setSolutions(found, text) {
    solutions = found;
    solutions.text = text;
    drawSolutions();
  }

  function pressSolution(k) {
    for (const b of $('solutions').querySelectorAll('button')) {
      if (b.dataset.index === String(k)) b.setAttribute('aria-pressed', 'true');
      else b.removeAttribute('aria-pressed');
    }
  }

  function drawSolutions() {
    const items = solutions.map((result, k) => {
      const li = document.createElement('li');
      li.dataset.score = String(result.score);
      if (result.sure !== undefined) li.dataset.sure = String(Boolean(result.sure));
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.index = String(k);
      const sure = document.createElement('span');
      sure.className = result.sure ? 'sure' : 'unsure';
      sure.textContent = sureText(result);
      if (result.doubt) sure.title = result.doubt;
      button.append(`${k + 1}  ${Number(result.score).toFixed(2)}  `, sure, `  ${result.plain}`);
      li.append(button);
      return li;
    });
    $('solutions').replaceChildren(...items);
    $('solutions-box').hidden = solutions.length === 0;
  }

  function chooseSolution(k) {
    const result = solutions[k];
    if (!result) return;
    choice++;
    const s = sheet();
    layer = { key: Sheet.keyOfJson(result.key, s.tokens), text: result.plain, marked: [], at: 0 };
    pressSolution(k);
    drawView();
    reveal();
    const solution = $('solution');
    const sure = sureText(result);
    const doubt = result.doubt ? ` (${result.doubt})` : '';
    solution.textContent = `Solution ${k + 1}: score ${Number(result.score).toFixed(2)}${sure ? ', ' + sure : ''}${doubt}.`;
    solution.dataset.score = String(result.score);
    solution.dataset.plain = result.plain;
    solution.dataset.chosen = String(k + 1);
    solution.dataset.state = 'done';
  }

  // --- The analysis panel's word lookup, and the alphabets shown ---

  function showAlphabets() {
    const which = $('alphabets-show').value;
    $('c2p-box').hidden = which === 'plain';
    $('p2c-box').hidden = which === 'cipher';
  }

  // The words of the language's list with the letter shape of a cipher word,
  // commonest first, as the command line's lookup lists them.
  async function lookUpPattern() {
    const word = $('pattern-word').value.trim();
    const note = $('pattern-note');
    const list = $('pattern-matches');
    list.replaceChildren();
    delete list.dataset.state;
    if (word === '') return;
    if (!supported.has(kLookup)) {
      note.textContent = 'This build of tipsearch has no word lookup.';
      return;
    }
    const args = ['--json', `--max-count=${kLookupWords}`, `--${kLookup}=${word}`];
    if (supported.has('utf8')) args.unshift('--utf8');
    const reply = await inWorker('Looking up', Engine.run(args));
    if (reply === null) return;
    if (reply.status === 2) {
      note.textContent = Messages.inPageWords(reply.err);
      list.dataset.state = 'error';
      return;
    }
    const words = parseLines(reply.out).map((o) => o.word);
    list.replaceChildren(...words.map((w) => {
      const li = document.createElement('li');
      li.textContent = w;
      return li;
    }));
    const most = words.length === kLookupWords ? `the first ${kLookupWords}` : `${words.length}`;
    note.textContent = words.length ? `${most} words of the shape of ${word}, commonest first.`
      : `No word of the list has the shape of ${word}.`;
    list.dataset.state = 'done';
    $('status').textContent = 'Looked up.';
  }

  // --- Kept in the browser: the text, the tips, the options, the key ---

  function save() {
    const state = { text: $('text').value, tips: $('tips').value, known: $('known').value, checks: {} };
    for (const id of kChecks) state.checks[id] = $(id).checked;
    try {
      localStorage.setItem(kStorage, JSON.stringify(state));
      $('kept').textContent = '';
    } catch (quota) {
      $('kept').textContent = 'The text is too long to keep in this browser; it is lost on reload.';
    }
  }

  function restore() {
    let state = null;
    try {
      state = JSON.parse(localStorage.getItem(kStorage) || 'null');
    } catch (broken) {
      state = null;
    }
    if (!state) return;
    for (const id of ['text', 'tips', 'known']) if (typeof state[id] === 'string') $(id).value = state[id];
    for (const id of kChecks) if (state.checks && id in state.checks) $(id).checked = Boolean(state.checks[id]);
  }

  let saveTimer = 0;
  function saveSoon() {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(save, 300);
  }

  // --- Wiring ---

  const hits = HitList.create({ list: $('hits'), pager: $('pager'), goto: $('goto'), where: $('page-where') },
    async (from, to) => {
      const reply = await Engine.rows(from, to);
      return reply === null ? null : reply.rows;
    }, choose);

  $('search').addEventListener('click', search);
  $('solve').addEventListener('click', solve);
  $('cancel').addEventListener('click', cancel);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && work) cancel();
  });
  $('take-key').addEventListener('click', takeKey);
  for (const id of ['text', 'tips', 'known']) {
    $(id).addEventListener('input', saveSoon);
    $(id).addEventListener('keydown', (event) => {
      const enter = event.key === 'Enter' && (event.ctrlKey || event.metaKey || id === 'known');
      if (enter && !$('search').disabled) {
        event.preventDefault();
        search();
      }
    });
  }
  $('known').addEventListener('change', () => {
    hand = new Map();
    drawView();
  });
  for (const id of kChecks) $(id).addEventListener('change', save);
  $('key').addEventListener('input', (event) => {
    if (event.target.matches('input[data-cipher]')) typedIntoKey(event.target);
  });
  // A key pressed in a cell replaces its symbol, whatever the cell held and
  // wherever its cursor stood.
  $('key').addEventListener('keydown', (event) => {
    if (!event.target.matches('input[data-cipher]')) return;
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    if (event.key === 'Delete' || event.key === 'Backspace') {
      event.preventDefault();
      setCell(event.target, '');
    } else if ([...event.key].length === 1 && usable(event.key)) {
      event.preventDefault();
      setCell(event.target, event.key);
    }
  });
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) undo and redo the key's changes,
  // except in a text field, which has its own.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const target = event.target;
    const field = target.matches('textarea, input') && !target.matches('#key input[data-cipher]');
    if (field) return;
    const letter = event.key.toLowerCase();
    if (letter === 'z' && !event.shiftKey) {
      event.preventDefault();
      undo();
    } else if (letter === 'y' || (letter === 'z' && event.shiftKey)) {
      event.preventDefault();
      redo();
    }
  });
  $('solutions').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-index]');
    if (button) chooseSolution(Number(button.dataset.index));
  });
  $('alphabets-show').addEventListener('change', showAlphabets);
  $('pattern-word').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    lookUpPattern();
  });
  $('open').addEventListener('change', async () => {
    const file = $('open').files[0];
    if (file) {
      $('text').value = await file.text();
      save();
    }
  });

  // A new width lays the rows out again.
  let width = 0;
  window.addEventListener('resize', () => {
    clearTimeout(width);
    width = setTimeout(() => drawText(sheet(), shownKey()), 150);
  });

  restore();
  showAlphabets();
  Engine.setProgress(showProgress);
  Engine.setBest(showBest);
  Engine.start().then(async () => {
    const help = await Engine.run(['--help']);
    for (const m of help.out.matchAll(/--([a-z0-9-]+)/g)) supported.add(m[1]);
    for (const id of ['words', 'tokens', 'rank']) {
      if (!supported.has(id)) {
        $(id).disabled = true;
        $(id).parentElement.title = 'not in this build of tipsearch';
      }
    }
    $('solve').disabled = !supported.has('solve');
    if ($('solve').disabled) $('solve').title = 'not in this build of tipsearch';
    $('search').disabled = false;
    drawView();
    times.load = performance.now();
    document.body.dataset.ready = 'true';
    $('status').textContent = 'Ready. Ctrl+Enter in a text area searches.';
  });
})();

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
  const kChecks = ['ignore-case', 'no-self', 'homophonic', 'words', 'combine', 'tokens', 'rank'];
  const supported = new Set(); // long options the engine lists in --help
  let last = null; // the search shown: its arguments, text and how it reads symbols
  let layer = null; // the chosen hit or the solution: its key, decryption and marks
  let hand = new Map(); // cipher -> plain typed by the user; '' where cleared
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
    return { tokens: args.includes('--tokens'), words: args.includes('--words'), ignoreCase: args.includes('-i') };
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
    return sheetCache;
  }

  function showError(message) {
    $('error').textContent = message;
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
    hits.clear();
    showError('');
    layer = null;
    hand = new Map();
    choice++;
    save();
    const text = $('text').value;
    const args = searchArgs();
    const bytes = new TextEncoder().encode(text);
    const files = { '/text': bytes, '/tips': $('tips').value };
    const reply = await inWorker('Searching', args.includes('--rank')
      ? Engine.runShared(sharedArgs(args), { files, keep: true, first: HitList.kPageRows })
      : Engine.run(args, { files, transfer: [bytes.buffer], keep: true, first: HitList.kPageRows }));
    if (reply === null) return;
    if (reply.status === 2) {
      last = null;
      const message = reply.err.replace(/\nTry 'tipsearch --help'\.\n?$/, '').trim();
      showError(message || 'the search failed');
      $('summary').textContent = '';
    } else {
      last = { args, text, reading: readingOf(args) };
      hits.reset(reply.count, reply.rows);
      const what = args.includes('--combine') ? 'combination' : 'hit';
      $('summary').textContent = `(${reply.count.toLocaleString('en')} ${what}${reply.count === 1 ? '' : 's'})`;
    }
    list.dataset.state = 'done';
    list.dataset.engineMs = reply.ms.toFixed(2);
    const rows = reply.count || 0;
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
      const took = reply.ms < 1000 ? `${reply.ms.toFixed(0)} ms` : `${(reply.ms / 1000).toFixed(2)} s`;
      $('status').textContent = `Searched in ${took}; ${rows.toLocaleString('en')} listed.`;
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
    layer = { key: Sheet.keyOfJson(hit.key, s.tokens), text: null, marked, at: s.starts[marked[0][0]] || 0 };
    hand = new Map([...hand].filter(([, plain]) => plain !== ''));
    if (hit.plain !== undefined) layer.text = hit.plain;
    drawView();
    if (hit.plain === undefined && !hit.hits) {
      const decrypt = await inWorker('Decrypting', decryptionOf(hit));
      if (mine !== choice) return;
      if (decrypt === null) showError('the decryption of this hit could not be found');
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
    drawKeyTable(s, key);
    drawText(s, key);
    $('take-key').disabled = !layer;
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
    const table = $('key');
    // A text of many distinct symbols (a CJK text, say) keeps its table short.
    const all = sortedSymbols(s.names);
    const symbols = all.slice(0, kKeyColumns);
    const known = Sheet.keyOfPairs($('known').value);
    const caption = document.createElement('caption');
    caption.textContent = symbols.length ? 'cipher above; type the plain symbol below (Delete clears)' : '';
    if (all.length > symbols.length) caption.textContent += `; the first ${kKeyColumns} of ${all.length} symbols`;
    const cipherRow = document.createElement('tr');
    const plainRow = document.createElement('tr');
    for (const [row, name] of [[cipherRow, 'cipher'], [plainRow, 'plain']]) {
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      row.append(th);
    }
    for (const cipher of symbols) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = cipher;
      cipherRow.append(th);
      const td = document.createElement('td');
      const input = document.createElement('input');
      input.type = 'text';
      input.dataset.cipher = cipher;
      input.value = key.get(cipher) || '';
      input.setAttribute('aria-label', `plain for ${cipher}`);
      input.autocomplete = 'off';
      input.spellcheck = false;
      if (hand.get(cipher) || (key.has(cipher) && known.get(cipher) === key.get(cipher))) input.className = 'by-hand';
      td.append(input);
      plainRow.append(td);
    }
    table.replaceChildren(caption, cipherRow, plainRow);
  }

  // A letter typed into the key: the last symbol typed stands, an empty
  // cell clears; the known letters follow, then the decryption.
  function typedIntoKey(input) {
    const typed = [...input.value].filter((c) => !/[\s,=]/.test(c));
    let plain = typed.length ? typed[typed.length - 1] : '';
    if ($('ignore-case').checked) plain = plain.replace(/[a-z]/, (c) => c.toUpperCase());
    input.value = plain;
    const cipher = input.dataset.cipher;
    hand.set(cipher, plain);
    const known = Sheet.keyOfPairs($('known').value);
    if (plain === '') known.delete(cipher);
    else known.set(cipher, plain);
    $('known').value = Sheet.pairsOfKey(known);
    input.className = plain === '' ? '' : 'by-hand';
    drawText(sheet(), shownKey());
    save();
    if (plain !== '') {
      const cells = [...$('key').querySelectorAll('input[data-cipher]')];
      const next = cells[cells.indexOf(input) + 1];
      if (next) next.focus();
    }
  }

  function takeKey() {
    if (!layer) return;
    const known = Sheet.keyOfPairs($('known').value);
    for (const [cipher, plain] of layer.key) known.set(cipher, plain);
    $('known').value = Sheet.pairsOfKey(known);
    hand = new Map();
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
    save();
    const text = $('text').value;
    const cribs = cribArgs();
    // Without a crib there is no placement for --no-self to drop, and the
    // program refuses an option that would do nothing.
    const reading = readingArgs().filter((arg) => cribs.length > 0 || arg !== '--no-self');
    const args = ['--json', '--solve', ...reading, ...cribs, '--', '/solve'];
    const bytes = new TextEncoder().encode(text);
    const reply = await inWorker('Solving', Engine.runShared(sharedArgs(args), { files: { '/solve': bytes } }));
    if (reply === null) {
      solution.dataset.state = 'cancelled';
      return;
    }
    const found = reply.status === 2 ? [] : parseLines(reply.out);
    if (found.length === 0) {
      solution.dataset.state = 'error';
      const message = reply.err.replace(/\nTry 'tipsearch --help'\.\n?$/, '').trim();
      showError(message || 'the solver found nothing');
      return;
    }
    const result = found[0];
    if (!last || last.text !== text) {
      last = null;
      hits.clear();
      $('summary').textContent = '';
    }
    choice++;
    const s = sheet();
    layer = { key: Sheet.keyOfJson(result.key, s.tokens), text: result.plain, marked: [], at: 0 };
    hand = new Map();
    drawView();
    solution.textContent = `Solved: score ${Number(result.score).toFixed(1)}.`;
    solution.dataset.score = String(result.score);
    solution.dataset.plain = result.plain;
    solution.dataset.state = 'done';
    $('status').textContent = `Solved in ${(reply.ms / 1000).toFixed(2)} s.`;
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
  $('key').addEventListener('keydown', (event) => {
    if (!event.target.matches('input[data-cipher]')) return;
    if (event.key === 'Delete' || event.key === 'Backspace') {
      event.preventDefault();
      event.target.value = '';
      typedIntoKey(event.target);
    }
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

'use strict';
// The worksheet around the command line's own search, compiled to
// WebAssembly: the text and the tips go to files of its in-memory file
// system, the options become arguments, and the JSON Lines it writes become
// the list of hits. Nothing here matches or decrypts by itself.
(function () {
  const $ = (id) => document.getElementById(id);
  const times = { load: null, prepare: null, engine: null, show: null, total: null };
  window.tipsearchTimes = times;
  let engine = null;
  const supported = new Set(); // long options the engine lists in --help
  let last = null; // the search shown: its arguments, hits and text

  function run(args) {
    const start = performance.now();
    const status = engine.ccall('WebRun', 'number', ['string'], [args.join('\n')]);
    const ms = performance.now() - start;
    const out = engine.FS.readFile('/out', { encoding: 'utf8' });
    const err = engine.FS.readFile('/err', { encoding: 'utf8' });
    return { status, out, err, ms };
  }

  function parseLines(out) {
    const objects = [];
    for (const line of out.split('\n')) if (line !== '') objects.push(JSON.parse(line));
    return objects;
  }

  // One hit or one combination, as the list and its data attributes show it.
  function partsOf(hit) {
    const list = hit.hits || [hit];
    return {
      position: list.map((h) => String(h.position)).join(','),
      tip: list.map((h) => h.tip).join(','),
      window: list.map((h) => h.window).join(','),
      list,
    };
  }

  function searchArgs() {
    const args = ['--json'];
    const flags = [['ignore-case', '-i'], ['no-self', '--no-self'], ['homophonic', '--homophonic'],
      ['words', '--words'], ['combine', '--combine']];
    for (const [id, flag] of flags) if ($(id).checked) args.push(flag);
    // The page holds UTF-8, so symbols are characters unless tokens are asked for.
    if ($('tokens').checked) args.push('--tokens');
    else if (supported.has('utf8')) args.push('--utf8');
    const known = $('known').value.trim();
    if (known !== '') args.push('--known=' + known);
    args.push('-f', '/tips', '--', '/text');
    return args;
  }

  function showError(message) {
    $('error').textContent = message;
    if (message === '') $('hits').removeAttribute('data-error');
    else $('hits').dataset.error = message;
  }

  function clearView() {
    $('key').replaceChildren();
    $('cipher').replaceChildren();
    $('decrypt').replaceChildren();
  }

  function search() {
    const begin = performance.now();
    const hitsList = $('hits');
    hitsList.removeAttribute('data-state');
    hitsList.replaceChildren();
    showError('');
    clearView();
    const text = $('text').value;
    // The encoded copy is the file's storage itself: no second copy of it.
    engine.FS.writeFile('/text', new TextEncoder().encode(text), { canOwn: true });
    engine.FS.writeFile('/tips', $('tips').value);
    times.prepare = performance.now() - begin;
    const args = searchArgs();
    const result = run(args);
    times.engine = result.ms;
    const shown = performance.now();
    if (result.status === 2) {
      last = null;
      const message = result.err.replace(/\nTry 'tipsearch --help'\.\n?$/, '').trim();
      showError(message || 'the search failed');
      $('summary').textContent = '';
    } else {
      last = { args, text, hits: parseLines(result.out) };
      renderHits();
    }
    hitsList.dataset.state = 'done';
    times.show = performance.now() - shown;
    times.total = performance.now() - begin;
    hitsList.dataset.engineMs = times.engine.toFixed(2);
    hitsList.dataset.totalMs = times.total.toFixed(2);
    $('status').textContent = `Searched in ${times.engine.toFixed(1)} ms.`;
  }

  function renderHits() {
    // One text node a button: a long list comes and goes several times faster.
    const all = last.hits.map(partsOf);
    // A fold, not Math.max(...list): spreading a long list overflows the stack.
    const width = all.reduce((most, p) => Math.max(most, p.position.length), 0);
    const tipWidth = all.reduce((most, p) => Math.max(most, [...p.tip].length), 0);
    const fragment = document.createDocumentFragment();
    all.forEach((parts, index) => {
      const li = document.createElement('li');
      li.dataset.position = parts.position;
      li.dataset.tip = parts.tip;
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.index = String(index);
      const tip = parts.tip + ' '.repeat(tipWidth - [...parts.tip].length);
      button.textContent = `${parts.position.padEnd(width)}  ${tip}  ${parts.window}`;
      li.append(button);
      fragment.append(li);
    });
    $('hits').append(fragment);
    const n = last.hits.length;
    const what = last.args.includes('--combine') ? 'combination' : 'hit';
    $('summary').textContent = `(${n} ${what}${n === 1 ? '' : 's'})`;
  }

  // The symbols of a window or of a key's cipher side: tokens are written
  // joined by spaces, other symbols are code points (a space there only
  // parts the words of --words).
  function symbolsOf(text, tokens) {
    return tokens ? text.split(' ') : [...text].filter((c) => c !== ' ');
  }

  // p=c pairs that hold only under this hit's key, so that a second run
  // reports it among the first; null when a symbol cannot be written so.
  function narrowingPairs(key, tokens) {
    const pairs = [];
    for (const [plain, cipher] of Object.entries(key)) {
      for (const c of symbolsOf(cipher, tokens)) {
        if ([...plain].length !== 1 || /[,=\s]/.test(plain + c)) return null;
        pairs.push(plain + '=' + c);
      }
    }
    return pairs.join(',');
  }

  // The command line's own -d output for this hit: the same search again,
  // with -d and a growing -m, until the hit is among those reported.
  function decryptionOf(hit) {
    const wanted = partsOf(hit);
    const narrow = narrowingPairs(hit.key, last.args.includes('--tokens'));
    const tries = narrow ? [['--known=' + narrow], []] : [[]];
    for (const extra of tries) {
      for (let max = 1; ; max *= 4) {
        const result = run(['-d', '-m', String(max), ...extra, ...last.args]);
        if (result.status === 2) break;
        const found = parseLines(result.out);
        const same = found.find((h) => {
          const p = partsOf(h);
          return p.position === wanted.position && p.tip === wanted.tip;
        });
        if (same) return same.decrypt;
        if (found.length < max) break;
      }
    }
    return null;
  }

  function keyTable(key) {
    const plains = Object.keys(key);
    const single = plains.every((p) => [...p].length === 1);
    let alphabet = plains;
    if (single) {
      // A full alphabet above, so that runs of a keyed alphabet line up.
      const lower = plains.some((p) => /[a-z]/.test(p)) && !plains.some((p) => /[A-Z]/.test(p));
      const base = [...(lower ? 'abcdefghijklmnopqrstuvwxyz' : 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')];
      alphabet = base.concat(plains.filter((p) => !base.includes(p)));
    }
    const table = $('key');
    table.replaceChildren();
    const caption = document.createElement('caption');
    caption.textContent = 'plain above, cipher below';
    const rows = [['plain', (p) => p], ['cipher', (p) => key[p] || '']];
    table.append(caption);
    for (const [name, cell] of rows) {
      const tr = document.createElement('tr');
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = name;
      tr.append(th);
      for (const p of alphabet) {
        const td = document.createElement('td');
        td.textContent = cell(p);
        if (!key[p]) td.className = 'silent';
        tr.append(td);
      }
      table.append(tr);
    }
  }

  // Text with the ranges [from, to) of its characters marked, ranges that
  // overlap as one.
  function markedInto(element, chars, ranges) {
    element.replaceChildren();
    const merged = [];
    for (const [from, to] of ranges) {
      const previous = merged[merged.length - 1];
      if (previous && from < previous[1]) previous[1] = Math.max(previous[1], to);
      else merged.push([from, to]);
    }
    let at = 0;
    for (const [from, to] of merged) {
      element.append(chars.slice(at, from).join(''));
      const mark = document.createElement('mark');
      mark.textContent = chars.slice(from, to).join('');
      element.append(mark);
      at = to;
    }
    element.append(chars.slice(at).join(''));
  }

  function utf8Length(code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  }

  // Where each window stands in the text as typed: its first symbol from the
  // byte offset, its last by reading on over the window's symbols in order
  // (what lies between them is not a symbol, so it cannot be the next one).
  function windowRanges(chars, list, ignoreCase, tokens) {
    const ranges = [];
    const separator = /[ \t\r\n,]/;
    const same = (a, b) => a === b || (ignoreCase && /[a-z]/.test(a) && a.toUpperCase() === b);
    for (const h of list) {
      let bytes = 0;
      let start = 0;
      while (start < chars.length && bytes < h.offset) bytes += utf8Length(chars[start++].codePointAt(0));
      const symbols = symbolsOf(h.window, tokens);
      let k = 0;
      let end = start;
      const limit = start + 64 * h.window.length + 256;
      while (end < chars.length && k < symbols.length && end < limit) {
        if (tokens) {
          while (end < chars.length && separator.test(chars[end])) end++;
          end += [...symbols[k++]].length;
        } else {
          if (same(chars[end], symbols[k])) k++;
          end++;
        }
      }
      ranges.push([start, k === symbols.length ? Math.min(end, chars.length) : start + 1]);
    }
    return ranges.sort((a, b) => a[0] - b[0]);
  }

  // Where each symbol's letter stands in the decryption: under --words the
  // words are apart, one space between them.
  function decryptIndex(plain, words) {
    const index = [];
    plain.forEach((c, at) => {
      if (!words || c !== ' ') index.push(at);
    });
    index.push(plain.length);
    return index;
  }

  function choose(index) {
    const hit = last.hits[index];
    for (const b of $('hits').querySelectorAll('button[aria-pressed]')) b.removeAttribute('aria-pressed');
    const button = $('hits').querySelector(`button[data-index="${index}"]`);
    button.setAttribute('aria-pressed', 'true');
    keyTable(hit.key);
    const list = partsOf(hit).list;
    const chars = [...last.text];
    const tokens = last.args.includes('--tokens');
    markedInto($('cipher'), chars, windowRanges(chars, list, last.args.includes('-i'), tokens));
    const decrypt = decryptionOf(hit);
    if (decrypt === null) {
      $('decrypt').textContent = '';
      showError('the decryption of this hit could not be found');
      return;
    }
    const plain = [...decrypt];
    const where = decryptIndex(plain, last.args.includes('--words'));
    const ranges = list.map((h) => {
      const first = h.position - 1;
      const end = Math.min(first + symbolsOf(h.window, tokens).length - 1, where.length - 2);
      return [where[first], where[end] + 1];
    });
    markedInto($('decrypt'), plain, ranges.sort((a, b) => a[0] - b[0]));
    const mark = $('cipher').querySelector('mark');
    if (mark) mark.scrollIntoView({ block: 'nearest' });
  }

  function moveFocus(button, step) {
    const all = [...$('hits').querySelectorAll('button')];
    const next = all[all.indexOf(button) + step];
    if (next) next.focus();
  }

  $('hits').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) choose(Number(button.dataset.index));
  });
  $('hits').addEventListener('keydown', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    if (event.key === 'ArrowDown') moveFocus(button, 1);
    else if (event.key === 'ArrowUp') moveFocus(button, -1);
    else return;
    event.preventDefault();
  });
  $('search').addEventListener('click', search);
  for (const id of ['text', 'tips', 'known']) {
    $(id).addEventListener('keydown', (event) => {
      const enter = event.key === 'Enter' && (event.ctrlKey || event.metaKey || id === 'known');
      if (enter && !$('search').disabled) {
        event.preventDefault();
        search();
      }
    });
  }
  $('open').addEventListener('change', async () => {
    const file = $('open').files[0];
    if (file) $('text').value = await file.text();
  });

  createTipsearch().then((module) => {
    engine = module;
    for (const m of run(['--help']).out.matchAll(/--([a-z0-9-]+)/g)) supported.add(m[1]);
    for (const id of ['words', 'tokens']) {
      if (!supported.has(id)) {
        $(id).disabled = true;
        $(id).parentElement.title = 'not in this build of tipsearch';
      }
    }
    $('search').disabled = false;
    times.load = performance.now();
    document.body.dataset.ready = 'true';
    $('status').textContent = 'Ready. Ctrl+Enter in a text area searches.';
  });
})();

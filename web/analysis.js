'use strict';
// The analyst's aids over a text's symbols as the page reads them (sheet.js):
// the count of each symbol, the index of coincidence, the contacts (which
// symbols stand before and after each), and the key written out as both
// alphabets. All of it from the symbol numbers, so a megabyte takes a few
// milliseconds.
window.Analysis = (function () {
  const kShown = 1000; // symbols on the page, in the counts and the alphabets, as in the key table
  const kContacts = 30; // symbols with a row of contacts
  const kNeighbours = 6; // contacts shown on each side
  const kLetters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';

  // counts[id] over the text's symbols.
  function countsOf(s) {
    const counts = new Uint32Array(s.names.length);
    for (let k = 0; k < s.count; k++) counts[s.ids[k]]++;
    return counts;
  }

  // The chance that two symbols drawn from the text are the same one.
  function coincidence(counts, total) {
    if (total < 2) return 0;
    let same = 0;
    for (const c of counts) same += c * (c - 1);
    return same / (total * (total - 1));
  }

  // Symbol ids, commonest first; ties in the order of the names.
  function byCount(s, counts) {
    const ids = [...counts.keys()];
    return ids.sort((a, b) => counts[b] - counts[a] || (s.names[a] < s.names[b] ? -1 : s.names[a] > s.names[b] ? 1 : 0));
  }

  // Neighbour counts among the commonest symbols: before[row * m + other]
  // and after[...]. Under words, neighbours only within a word.
  function contactsOf(s, order) {
    const m = Math.min(kContacts, order.length);
    const row = new Int32Array(s.names.length).fill(-1);
    for (let r = 0; r < m; r++) row[order[r]] = r;
    const before = new Uint32Array(m * m);
    const after = new Uint32Array(m * m);
    for (let k = 1; k < s.count; k++) {
      if (s.words && s.wordsBefore[k] !== s.wordsBefore[k - 1]) continue;
      const a = row[s.ids[k - 1]];
      const b = row[s.ids[k]];
      if (a < 0 || b < 0) continue;
      after[a * m + b]++;
      before[b * m + a]++;
    }
    return { m, before, after };
  }

  function listOf(table, r, m, s, order) {
    const pairs = [];
    for (let o = 0; o < m; o++) if (table[r * m + o] > 0) pairs.push([s.names[order[o]], table[r * m + o]]);
    pairs.sort((x, y) => y[1] - x[1]);
    return pairs.slice(0, kNeighbours);
  }

  function drawFrequencies(list, s, counts, order) {
    const most = order.length ? counts[order[0]] : 0;
    const fragment = document.createDocumentFragment();
    for (const id of order.slice(0, kShown)) {
      const li = document.createElement('li');
      li.dataset.symbol = s.names[id];
      li.dataset.count = String(counts[id]);
      const name = document.createElement('b');
      name.textContent = s.names[id];
      const bar = document.createElement('span');
      bar.className = 'bar';
      bar.style.width = `${(4 * counts[id]) / Math.max(1, most)}rem`;
      li.append(name, ` ${counts[id]} `, bar);
      fragment.append(li);
    }
    list.replaceChildren(fragment);
  }

  function drawContacts(table, s, order) {
    const { m, before, after } = contactsOf(s, order);
    const head = document.createElement('tr');
    for (const text of ['before', 'symbol', 'after']) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = text;
      head.append(th);
    }
    const rows = [head];
    const written = (pairs) => pairs.map(([name, n]) => `${name} ${n}`).join(', ');
    for (let r = 0; r < m; r++) {
      const tr = document.createElement('tr');
      tr.dataset.symbol = s.names[order[r]];
      const b = listOf(before, r, m, s, order);
      const a = listOf(after, r, m, s, order);
      tr.dataset.before = written(b);
      tr.dataset.after = written(a);
      const cells = [['before', written(b)], ['symbol', s.names[order[r]]], ['after', written(a)]];
      for (const [name, text] of cells) {
        const cell = document.createElement(name === 'symbol' ? 'th' : 'td');
        cell.className = name;
        cell.textContent = text;
        tr.append(cell);
      }
      rows.push(tr);
    }
    table.replaceChildren(...rows);
  }

  // The counts, the index and the contacts of a text into the panel.
  function draw(elements, s) {
    const counts = countsOf(s);
    const order = byCount(s, counts);
    const ioc = coincidence(counts, s.count);
    elements.ioc.dataset.value = ioc.toFixed(3);
    elements.ioc.textContent = s.count < 2 ? '–' : ioc.toFixed(3);
    drawFrequencies(elements.frequencies, s, counts, order);
    drawContacts(elements.contacts, s, order);
  }

  function cell(top, bottom, unused) {
    const span = document.createElement('span');
    span.className = unused ? 'cell unused' : 'cell';
    const c = document.createElement('span');
    c.className = 'c';
    c.textContent = top;
    const p = document.createElement('span');
    p.className = 'p';
    p.textContent = bottom;
    span.append(c, p);
    return span;
  }

  // The key both ways. Cipher to plain: each cipher symbol of the text, and
  // in a text of letters A-Z the letters it does not use. Plain to cipher:
  // A-Z and any other plain symbol of the key, each with all its cipher
  // symbols. A letter without a partner is shown faint.
  function drawAlphabets(elements, cipherSymbols, key) {
    const letters = cipherSymbols.length > 0 && cipherSymbols.every((c) => /^[A-Za-z]$/.test(c));
    const all = letters ? [...new Set([...cipherSymbols, ...kLetters])].sort() : cipherSymbols;
    const ciphers = all.slice(0, kShown);
    const used = new Set(cipherSymbols);
    const c2p = ciphers.map((c) => {
      const plain = key.get(c) || '';
      const span = cell(c, plain || '·', !used.has(c) || plain === '');
      span.dataset.cipher = c;
      span.dataset.plain = plain;
      if (!used.has(c)) span.dataset.unused = 'true';
      return span;
    });
    elements.c2p.replaceChildren(...c2p);
    const of = new Map();
    for (const c of ciphers) {
      const plain = key.get(c);
      if (!plain) continue;
      if (!of.has(plain)) of.set(plain, []);
      of.get(plain).push(c);
    }
    const plains = [...new Set([...kLetters, ...[...of.keys()].sort()])];
    const p2c = plains.map((p) => {
      const list = of.get(p) || [];
      const span = cell(p, list.length ? list.join('\n') : '·', list.length === 0);
      span.dataset.plain = p;
      span.dataset.ciphers = list.join(' ');
      return span;
    });
    elements.p2c.replaceChildren(...p2c);
  }

  return { draw, drawAlphabets, countsOf, coincidence };
})();

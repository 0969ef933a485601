'use strict';
// The list of hits a page at a time: only the rows of the page shown are in
// the document, however long the list; the worker holds the rest.
window.HitList = (function () {
  const kPageRows = 100;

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

  // fetchRows(from, to) resolves to the hits [from, to); choose(index, hit)
  // is called when a row is chosen.
  function create(elements, fetchRows, choose) {
    const state = { count: 0, page: 0, rows: [], first: 0, chosen: -1, generation: 0 };
    const { list, pager, goto, where } = elements;

    function pages() {
      return Math.max(1, Math.ceil(state.count / kPageRows));
    }

    function drawRows() {
      const width = String(state.first + state.rows.length).length;
      const all = state.rows.map(partsOf);
      const tipWidth = all.reduce((most, p) => Math.max(most, [...p.tip].length), 0);
      const positionWidth = all.reduce((most, p) => Math.max(most, p.position.length), 0);
      const fragment = document.createDocumentFragment();
      all.forEach((parts, k) => {
        const index = state.first + k;
        const hit = state.rows[k];
        const li = document.createElement('li');
        li.dataset.position = parts.position;
        li.dataset.tip = parts.tip;
        if (hit.score !== undefined) li.dataset.score = String(hit.score);
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.index = String(index);
        if (index === state.chosen) button.setAttribute('aria-pressed', 'true');
        const number = document.createElement('span');
        number.className = 'n';
        number.textContent = String(index + 1);
        number.style.minWidth = width + 'ch';
        const score = hit.score === undefined ? '' : `  ${Number(hit.score).toFixed(1)}`;
        const tip = parts.tip + ' '.repeat(tipWidth - [...parts.tip].length);
        button.append(number, `${parts.position.padEnd(positionWidth)}  ${tip}  ${parts.window}${score}`);
        li.append(button);
        fragment.append(li);
      });
      list.start = state.first + 1;
      list.replaceChildren(fragment);
      pager.hidden = state.count <= kPageRows;
      where.textContent = `page ${state.page + 1} of ${pages()}`;
      goto.max = String(Math.max(1, state.count));
      for (const [name, off] of [['first', state.page === 0], ['prev', state.page === 0],
        ['next', state.page + 1 >= pages()], ['last', state.page + 1 >= pages()]]) {
        pager.querySelector(`[data-go=${name}]`).disabled = off;
      }
    }

    // A new list: its count and its first rows, which came with the search.
    function reset(count, firstRows) {
      state.generation++;
      state.count = count;
      state.page = 0;
      state.first = 0;
      state.rows = firstRows.slice(0, kPageRows);
      state.chosen = -1;
      drawRows();
    }

    function clear() {
      reset(0, []);
      list.replaceChildren();
    }

    async function showPage(page) {
      const wanted = Math.min(Math.max(0, page), pages() - 1);
      const generation = state.generation;
      const from = wanted * kPageRows;
      const rows = await fetchRows(from, Math.min(state.count, from + kPageRows));
      if (generation !== state.generation || rows === null) return false;
      state.page = wanted;
      state.first = from;
      state.rows = rows;
      drawRows();
      return true;
    }

    function buttonOf(index) {
      return list.querySelector(`button[data-index="${index}"]`);
    }

    // Shows the row of hit index (0-based) and chooses it.
    async function chooseIndex(index, focus) {
      if (index < 0 || index >= state.count) return;
      const page = Math.floor(index / kPageRows);
      if (page !== state.page && !(await showPage(page))) return;
      state.chosen = index;
      for (const b of list.querySelectorAll('button[aria-pressed]')) b.removeAttribute('aria-pressed');
      const button = buttonOf(index);
      button.setAttribute('aria-pressed', 'true');
      if (focus) button.focus();
      button.scrollIntoView({ block: 'nearest' });
      choose(index, state.rows[index - state.first]);
    }

    async function moveFocus(index) {
      if (index < 0 || index >= state.count) return;
      const page = Math.floor(index / kPageRows);
      if (page !== state.page && !(await showPage(page))) return;
      const button = buttonOf(index);
      if (button) button.focus();
    }

    list.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (button) chooseIndex(Number(button.dataset.index), false);
    });
    list.addEventListener('keydown', (event) => {
      const button = event.target.closest('button');
      if (!button) return;
      const index = Number(button.dataset.index);
      const steps = { ArrowDown: 1, ArrowUp: -1, PageDown: kPageRows, PageUp: -kPageRows };
      if (!(event.key in steps)) return;
      event.preventDefault();
      moveFocus(Math.min(Math.max(0, index + steps[event.key]), state.count - 1));
    });
    pager.addEventListener('click', (event) => {
      const go = event.target.closest('button[data-go]');
      if (!go) return;
      const page = { first: 0, prev: state.page - 1, next: state.page + 1, last: pages() - 1 }[go.dataset.go];
      showPage(page);
    });
    goto.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      const n = Number(goto.value);
      if (Number.isInteger(n)) chooseIndex(n - 1, false);
    });

    return { reset, clear, chooseIndex, count: () => state.count };
  }

  return { create, partsOf, kPageRows };
})();

'use strict';
// The page's side of the worker that runs the command line: each call is a
// promise; Cancel ends the worker and starts a new one, and the calls still
// waiting resolve to null.
//
// A solve or a ranking also runs in helper workers, one a core, each a copy
// of the engine given the same command: the copies claim the chunks of
// every batch of restarts here, as threads take indices, and each batch's
// results are gathered here and handed to every copy, so all go on as the
// command line does after its threads.
window.Engine = (function () {
  let worker = null;
  let ready = null;
  let next = 1;
  const waiting = new Map(); // id -> resolve
  let onProgress = () => {};
  let onBest = () => {};
  let helpers = []; // { worker, ready }
  let gathering = null; // { id, copies, parts, got } of the run in hand
  const kMostCopies = 16; // a solve's round has 16 restarts

  function start() {
    worker = new Worker('worker.js');
    ready = new Promise((resolve) => {
      worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') resolve();
        else if (message.type === 'progress') onProgress(message);
        else if (message.type === 'best' && waiting.has(message.id)) onBest(message);
        else if (message.type === 'share') gather(message);
        else if (message.type === 'claim') handOut(message);
        else {
          const resolveCall = waiting.get(message.id);
          waiting.delete(message.id);
          if (resolveCall) resolveCall(message);
        }
      };
    });
    // The helpers start once the first engine is up, so as not to slow it.
    ready.then(startHelpers);
    return ready;
  }

  function startHelpers() {
    const cores = Math.min(navigator.hardwareConcurrency || 1, kMostCopies);
    helpers = [];
    for (let k = 1; k < cores; k++) {
      const helper = { worker: new Worker('worker.js'), ready: false };
      helper.worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') helper.ready = true;
        else if (message.type === 'share') gather(message);
        else if (message.type === 'claim') handOut(message);
      };
      helpers.push(helper);
    }
  }

  // A batch's chunks of jobs, each to the first copy that asks.
  function handOut(message) {
    if (!gathering || gathering.id !== message.id) return;
    const chunk = gathering.claimed.get(message.batch) || 0;
    gathering.claimed.set(message.batch, chunk + 1);
    gathering.workers[message.copy].postMessage({ type: 'claimed', chunk });
  }

  // Every copy's results of a batch, in the copies' order, to every copy.
  function gather(message) {
    if (!gathering || gathering.id !== message.id) return;
    gathering.parts[message.copy] = message.bytes;
    if (++gathering.got < gathering.copies) return;
    const size = gathering.parts.reduce((sum, part) => sum + part.length, 0);
    const all = new Uint8Array(size);
    let at = 0;
    for (const part of gathering.parts) {
      all.set(part, at);
      at += part.length;
    }
    gathering.parts = [];
    gathering.got = 0;
    for (const copy of gathering.workers) copy.postMessage({ type: 'shared', bytes: all });
  }

  function call(message) {
    const id = next++;
    const { transfer, ...rest } = message;
    return new Promise((resolve) => {
      waiting.set(id, resolve);
      worker.postMessage(Object.assign({ id }, rest), transfer || []);
    });
  }

  // A run shared among the first engine and the helpers that are ready.
  function callShared(message) {
    const id = next++;
    const { transfer, ...rest } = message;
    const copies = [worker, ...helpers.filter((h) => h.ready).map((h) => h.worker)];
    gathering = { id, copies: copies.length, parts: [], got: 0, workers: copies, claimed: new Map() };
    return new Promise((resolve) => {
      waiting.set(id, resolve);
      copies.forEach((copy, k) => {
        copy.postMessage(Object.assign({ id, copy: k, copies: copies.length }, rest));
      });
    });
  }

  function cancel() {
    worker.terminate();
    for (const helper of helpers) helper.worker.terminate();
    helpers = [];
    gathering = null;
    for (const resolveCall of waiting.values()) resolveCall(null);
    waiting.clear();
    return start();
  }

  return {
    start,
    whenReady: () => ready,
    // files: {path: string or Uint8Array}; keep: hold the output's rows
    // in the worker and send only the first of them.
    run: (args, options) => call(Object.assign({ type: 'run', args }, options || {})),
    // The same, the climbs shared among the workers; files go to each as
    // a copy, so none is transferred.
    runShared: (args, options) => callShared(Object.assign({ type: 'run', args }, options || {})),
    // How many copies a shared run would have now.
    copies: () => 1 + helpers.filter((h) => h.ready).length,
    rows: (from, to) => call({ type: 'rows', from, to }),
    cancel,
    busy: () => waiting.size > 0,
    setProgress: (f) => { onProgress = f; },
    setBest: (f) => { onBest = f; },
  };
})();

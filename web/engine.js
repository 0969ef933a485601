'use strict';
// The page's side of the worker that runs the command line: each call is a
// promise; Cancel ends the worker and starts a new one, and the calls still
// waiting resolve to null.
window.Engine = (function () {
  let worker = null;
  let ready = null;
  let next = 1;
  const waiting = new Map(); // id -> resolve
  let onProgress = () => {};

  function start() {
    worker = new Worker('worker.js');
    ready = new Promise((resolve) => {
      worker.onmessage = (event) => {
        const message = event.data;
        if (message.type === 'ready') resolve();
        else if (message.type === 'progress') onProgress(message);
        else {
          const resolveCall = waiting.get(message.id);
          waiting.delete(message.id);
          if (resolveCall) resolveCall(message);
        }
      };
    });
    return ready;
  }

  function call(message) {
    const id = next++;
    const { transfer, ...rest } = message;
    return new Promise((resolve) => {
      waiting.set(id, resolve);
      worker.postMessage(Object.assign({ id }, rest), transfer || []);
    });
  }

  function cancel() {
    worker.terminate();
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
    rows: (from, to) => call({ type: 'rows', from, to }),
    cancel,
    busy: () => waiting.size > 0,
    setProgress: (f) => { onProgress = f; },
  };
})();

'use strict';
// The engine in a worker of its own, so that no search, rank or solve holds
// up the page. It keeps the last search's output here and hands the page
// only the rows it shows: a list of a million hits never crosses over whole.
importScripts('tipsearch.js');

let engine = null;
let kept = { bytes: new Uint8Array(0), starts: [0] }; // rows of the last search
let progress = null; // what the run in hand has read and written
let shared = null; // resolves with every copy's results of a batch
let claimed = null; // resolves with the chunk of jobs this copy may climb

// Reading the text and writing the output go through these two: what they
// have seen is the run's progress, posted at most every 100 ms.
function watchFiles(FS) {
  const read = FS.read;
  const write = FS.write;
  FS.read = function (stream) {
    const got = read.apply(FS, arguments);
    if (progress && stream.path === '/text') {
      progress.read = stream.position;
      report();
    }
    return got;
  };
  FS.write = function (stream, buffer, offset, length) {
    const put = write.apply(FS, arguments);
    if (progress && stream.path === '/out') {
      progress.written += length;
      report();
    }
    return put;
  };
}

function report() {
  const now = performance.now();
  if (now - progress.posted < 100) return;
  progress.posted = now;
  postMessage({ type: 'progress', id: progress.id, read: progress.read, size: progress.size,
    written: progress.written });
}

// Where each line of the output starts; one past the last line's end last.
function lineStarts(bytes) {
  const starts = [0];
  for (let at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) starts.push(at + 1);
  return starts;
}

// The output file's own bytes, not a copy: the next run truncates the file,
// which gives it new storage and leaves these as they are.
function outputBytes(FS) {
  const node = FS.lookupPath('/out').node;
  return node.contents ? node.contents.subarray(0, node.usedBytes) : new Uint8Array(0);
}

const decoder = new TextDecoder();

function rows(from, to) {
  const list = [];
  const end = Math.min(to, kept.starts.length - 1);
  for (let k = Math.max(0, from); k < end; k++) {
    list.push(JSON.parse(decoder.decode(kept.bytes.subarray(kept.starts[k], kept.starts[k + 1] - 1))));
  }
  return list;
}

// Another worker's copy of the engine climbs a share of a solve's restarts:
// this copy's results go to the page, which answers with every copy's.
function shareResults(bytes) {
  return new Promise((resolve) => {
    shared = resolve;
    postMessage({ type: 'share', id: progress.id, copy: progress.copy, bytes }, [bytes.buffer]);
  });
}

// The page hands out a batch's chunks of jobs to the copies.
function claimChunk(batch, chunks) {
  return new Promise((resolve) => {
    claimed = resolve;
    postMessage({ type: 'claim', id: progress.id, copy: progress.copy, batch, chunks });
  });
}

// The best text so far of a solve, at most every 100 ms.
function tellBest(text) {
  const now = performance.now();
  if (now - progress.told < 100) return;
  progress.told = now;
  postMessage({ type: 'best', id: progress.id, text });
}

async function run(message) {
  const FS = engine.FS;
  for (const [path, content] of Object.entries(message.files || {})) {
    FS.writeFile(path, content, { canOwn: content instanceof Uint8Array });
  }
  const size = FS.analyzePath('/text').exists ? FS.stat('/text').size : 0;
  const copy = message.copy || 0;
  progress = { id: message.id, read: 0, size, written: 0, posted: performance.now(), told: 0, copy };
  const start = performance.now();
  const status = await engine.ccall('WebRun', 'number', ['string', 'number', 'number'],
    [message.args.join('\n'), copy, message.copies || 1], { async: true });
  const ms = performance.now() - start;
  const ended = performance.timeOrigin + performance.now();
  progress = null;
  // The first copy answers for all.
  if (copy > 0) {
    postMessage({ type: 'done', id: message.id, copy });
    return;
  }
  const err = FS.readFile('/err', { encoding: 'utf8' });
  const reply = { type: 'done', id: message.id, status, err, ms, ended };
  if (message.keep) {
    // The page asks for its rows; only the first page goes along now.
    const bytes = outputBytes(FS);
    kept = { bytes, starts: lineStarts(bytes) };
    reply.count = kept.starts.length - 1;
    reply.rows = rows(0, message.first || 0);
  } else {
    reply.out = FS.readFile('/out', { encoding: 'utf8' });
  }
  postMessage(reply);
}

const waiting = [];
onmessage = (event) => {
  if (!engine) {
    waiting.push(event.data);
    return;
  }
  handle(event.data);
};

// Runs go one after another: a run waiting for the other copies' results
// is still in hand.
let running = Promise.resolve();

function handle(message) {
  if (message.type === 'run') running = running.then(() => run(message));
  else if (message.type === 'shared') shared(message.bytes);
  else if (message.type === 'claimed') claimed(message.chunk);
  else if (message.type === 'rows') {
    postMessage({ type: 'rows', id: message.id, from: message.from, rows: rows(message.from, message.to) });
  }
}

createTipsearch().then((module) => {
  engine = module;
  engine.shareResults = shareResults;
  engine.claimChunk = claimChunk;
  engine.tellBest = tellBest;
  watchFiles(engine.FS);
  postMessage({ type: 'ready' });
  for (const message of waiting.splice(0)) handle(message);
});

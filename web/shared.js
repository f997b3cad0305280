// What the page's scripts share: their namespace, the element by id, what the browser keeps
// for the page, text handed to the core as UTF-16, files opened or dropped into a section and
// read there, and what is handed back. The log worker takes the core's calls from here too.
'use strict';

const Orvalgrid = {};

Orvalgrid.$ = (id) => document.getElementById(id);

// The page's settings, remembered across reloads where the browser allows it.
Orvalgrid.stored = {
  get(key) {
    try { return localStorage.getItem('orvalgrid.' + key); } catch { return null; }
  },
  set(key, value) {
    try { localStorage.setItem('orvalgrid.' + key, value); } catch { /* private mode */ }
  },
};

// The core's functions, each called by its C name.
Orvalgrid.calls = (core) => ({
  useDecimalPoint: core.cwrap('og_use_decimal_point', null, ['string']),
  state: core.state,
  restore: core.cwrap('og_restore', null, ['number', 'number']),
  press: core.cwrap('og_press', 'number', ['number', 'string', 'number', 'number']),
  type: core.cwrap('og_type', null, ['number', 'number']),
  paste: core.cwrap('og_paste', null, ['number', 'number']),
  run: core.cwrap('og_run', null, ['number', 'string']),
  focus: core.cwrap('og_focus', null, ['number', 'number']),
  leave: core.cwrap('og_leave', null, ['number']),
  select: core.cwrap('og_select', null, ['number', 'number', 'number']),
  claimsEscape: core.cwrap('og_claims_escape', 'number', ['number']),
  pair: core.pair,
  map: core.map,
  almanac: core.almanac,
  annotate: core.cwrap('og_annotate', null, ['number', 'number', 'string']),
  logBytes: core.cwrap('og_log_bytes', 'number', []),
  logSize: core.cwrap('og_log_size', 'number', []),
  logMessages: core.cwrap('og_log_messages', 'string', []),
  logSummary: core.cwrap('og_log_summary', 'string', []),
  checkContest: core.cwrap('og_contest', null, ['number', 'number']),
  contestBytes: core.cwrap('og_contest_bytes', 'number', []),
  contestSize: core.cwrap('og_contest_size', 'number', []),
  contest: core.contest,
  countGrids: core.cwrap('og_grids', null, ['number', 'number', 'string', 'number']),
  grids: core.grids,
  call: core.call,
  callMap: core.callMap,
  // The country file's text (ASCII) handed over in the core's memory; what is wrong with it, or ''.
  useCountries(text) {
    const bytes = new TextEncoder().encode(text);
    const pointer = core._malloc(bytes.length || 1);
    try {
      core.HEAPU8.set(bytes, pointer);
      return core.cwrap('og_countries', 'string', ['number', 'number'])(pointer, bytes.length);
    } finally {
      core._free(pointer);
    }
  },
  // Text the field model takes as UTF-16, handed over in the core's memory.
  withUtf16(text, use) {
    const bytes = (text.length + 1) * 2;
    const pointer = core._malloc(bytes);
    try {
      core.stringToUTF16(text, pointer, bytes);
      use(pointer);
    } finally {
      core._free(pointer);
    }
  },
});

// The table's rows, each a caption that heads its row and a text.
Orvalgrid.showRows = (table, rows) => {
  table.tBodies[0].replaceChildren(...rows.map(([caption, text]) => {
    const row = document.createElement('tr');
    const head = document.createElement('th');
    head.scope = 'row';
    head.textContent = caption;
    const cell = document.createElement('td');
    cell.textContent = text;
    row.append(head, cell);
    return row;
  }));
};

// The table's rows, each a list of texts, one a cell.
Orvalgrid.showCells = (table, rows) => {
  table.tBodies[0].replaceChildren(...rows.map((cells) => {
    const row = document.createElement('tr');
    row.append(...cells.map((text) => {
      const cell = document.createElement('td');
      cell.textContent = text;
      return cell;
    }));
    return row;
  }));
};

// A file's bytes handed to use in the core's memory (pointer, length).
Orvalgrid.withBytes = async (core, file, use) => {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const pointer = core._malloc(bytes.length || 1);
  try {
    core.HEAPU8.set(bytes, pointer);
    use(pointer, bytes.length);
  } finally {
    core._free(pointer);
  }
};

// Calls take with each file chosen in the input or dropped on the section; the same file chosen
// again (changed since, perhaps) is taken again.
Orvalgrid.takeFiles = (section, input, take) => {
  input.addEventListener('click', () => { input.value = ''; });
  input.addEventListener('change', (e) => {
    if (e.target.files.length) take(e.target.files[0]);
  });
  section.addEventListener('dragover', (e) => {
    e.preventDefault();
    section.classList.add('dropping');
  });
  section.addEventListener('dragleave', () => section.classList.remove('dropping'));
  section.addEventListener('drop', (e) => {
    e.preventDefault();
    section.classList.remove('dropping');
    if (e.dataTransfer.files.length) take(e.dataTransfer.files[0]);
  });
};

// A download of the bytes under the name in the link, which shows; the one before is let go.
Orvalgrid.offer = (link, bytes, name) => {
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  link.download = name;
  link.hidden = false;
};

// The file's name with a word added before its extension, or in its place: "log.adi" with
// "-annotated", and "-messages" with ".txt".
Orvalgrid.named = (file, added, extension) =>
  file.name.replace(/(\.[^.]*)?$/, (old) => added + (extension || old));

// How many of a log's messages the section shows; every one is in a download beside them.
const SHOWN_MESSAGES = 20;

// The messages of the section (its element ids begin with prefix) about the file: the first
// ones, a count of the rest, every one in a download.
Orvalgrid.showMessages = (prefix, file, text) => {
  const { $ } = Orvalgrid;
  const lines = text.split('\n').filter((line) => line);
  $(prefix + '-messages').textContent = lines.slice(0, SHOWN_MESSAGES).join('\n');
  const more = lines.length - SHOWN_MESSAGES;
  $(prefix + '-more').hidden = more <= 0;
  if (more <= 0) return;
  $(prefix + '-more-count').textContent =
    `and ${more.toLocaleString('en-US')} more (${lines.length.toLocaleString('en-US')} in all).`;
  Orvalgrid.offer($(prefix + '-messages-download'), text,
    Orvalgrid.named(file, '-messages', '.txt'));
};

// A section's logs, read one at a time by the log worker (read_log.js) where the page is served,
// in the page itself where it was opened from a file (which can start no worker). A new read, or
// Cancel, ends the one under way; its progress shows meanwhile, and the page answers as ever.
// What was read shows in the section (its element ids begin with prefix): the summary, the
// messages, and the log handed back named with the word added ("-annotated"); shown(read) shows
// what the section has more.
Orvalgrid.LogReader = class {
  constructor(core, prefix, added, shown = () => {}) {
    const { $ } = Orvalgrid;
    this.core = core;
    this.prefix = prefix;
    this.added = added;
    this.shown = shown;
    this.reading = $(prefix + '-reading');
    this.progress = $(prefix + '-progress');
    this.status = $(prefix + '-summary');
    this.download = $(prefix + '-download');
    this.worker = null;
    this.request = null;  // the read under way
    $(prefix + '-cancel').addEventListener('click', () => {
      const { file } = this.request;
      this.stop();
      this.status.textContent = file.name + ': not read (cancelled)';
    });
  }

  read(request) {
    this.stop();
    this.request = request;
    this.progress.removeAttribute('value');  // under way, how far not told yet
    this.reading.hidden = false;
    this.status.textContent = 'Reading ' + request.file.name + '...';
    if (location.protocol === 'file:') {
      Orvalgrid.readLog(this.core, request, () => {}).then((read) => this.finish(read),
        (error) => this.fail(error.message));
      return;
    }
    if (!this.worker) {
      this.worker = new Worker('log_worker.js');
      this.worker.onmessage = ({ data }) => {
        if ('progress' in data) this.progress.value = data.progress;
        else this.finish(data.read);
      };
      this.worker.onerror = (e) => {
        e.preventDefault();
        this.fail(e.message);
      };
    }
    this.worker.postMessage(request);
  }

  finish(read) {
    const { file } = this.request;
    this.request = null;
    this.reading.hidden = true;
    this.status.textContent = file.name + ': ' + (read.summary || 'not read');
    Orvalgrid.showMessages(this.prefix, file, read.messages);
    this.download.hidden = !read.summary;
    if (read.summary) Orvalgrid.offer(this.download, read.bytes, Orvalgrid.named(file, this.added));
    this.shown(read);
  }

  fail(message) {
    const { file } = this.request;
    this.stop();
    this.status.textContent = file.name + ': not read: ' + message;
  }

  // The read under way ended, its worker with it.
  stop() {
    if (this.request && this.worker) {
      this.worker.terminate();
      this.worker = null;
    }
    this.request = null;
    this.reading.hidden = true;
  }
};

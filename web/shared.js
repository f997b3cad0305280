// What the page's scripts share: their namespace, the element by id, what the browser keeps
// for the page, text handed to the core as UTF-16, and files opened or dropped into a section.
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
  select: core.cwrap('og_select', null, ['number', 'number', 'number']),
  claimsEscape: core.cwrap('og_claims_escape', 'number', ['number']),
  pair: core.pair,
  map: core.map,
  annotate: core.cwrap('og_annotate', null, ['number', 'number', 'string']),
  logBytes: core.cwrap('og_log_bytes', 'number', []),
  logSize: core.cwrap('og_log_size', 'number', []),
  logMessages: core.cwrap('og_log_messages', 'string', []),
  logSummary: core.cwrap('og_log_summary', 'string', []),
  checkContest: core.cwrap('og_contest', null, ['number', 'number']),
  contestBytes: core.cwrap('og_contest_bytes', 'number', []),
  contestSize: core.cwrap('og_contest_size', 'number', []),
  contest: core.contest,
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

// Calls take with each file chosen in the input or dropped on the section.
Orvalgrid.takeFiles = (section, input, take) => {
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
Orvalgrid.offer = (link, previous, bytes, name) => {
  if (previous) URL.revokeObjectURL(previous);
  const url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  link.href = url;
  link.download = name;
  link.hidden = false;
  return url;
};

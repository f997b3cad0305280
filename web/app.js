// The page's script: translates the browser's events into the core's calls and shows what the
// core answers. Every decision about the fields is the core's field model, as in the windows.
'use strict';

// The field model's keys and commands, in the order of FieldKey and FieldCommand.
const FIELD_KEYS = {
  ArrowLeft: 0, ArrowRight: 1, Home: 2, End: 3, ArrowUp: 4, ArrowDown: 5,
  Backspace: 6, Delete: 7, Insert: 8, Tab: 9,
};
const COMMAND = { cut: 0, copy: 1, selectAll: 4 };
// What a mobile keyboard sends as input events, in place of keys.
const INPUT_KEYS = { deleteContentBackward: 'Backspace', deleteContentForward: 'Delete' };
const FIELD_TEXT = /^[A-R_]{2}[0-9_]{2}[A-X_]{2}$/;  // a field's text, as the model shows it
const NIGHT_REDRAW_MS = 60 * 1000;

// The page's settings, remembered across reloads where the browser allows it.
const stored = {
  get(key) {
    try { return localStorage.getItem('orvalgrid.' + key); } catch { return null; }
  },
  set(key, value) {
    try { localStorage.setItem('orvalgrid.' + key, value); } catch { /* private mode */ }
  },
};

function $(id) { return document.getElementById(id); }

function start(core) {
  const call = {
    useDecimalPoint: core.cwrap('og_use_decimal_point', null, ['string']),
    state: core.cwrap('og_state', 'string', []),
    setText: core.cwrap('og_set_text', null, ['number', 'string']),
    press: core.cwrap('og_press', 'number', ['number', 'number', 'number', 'number']),
    type: core.cwrap('og_type', null, ['number', 'number']),
    paste: core.cwrap('og_paste', null, ['number', 'number']),
    run: core.cwrap('og_run', null, ['number', 'number']),
    focus: core.cwrap('og_focus', null, ['number', 'number']),
    select: core.cwrap('og_select', null, ['number', 'number', 'number']),
    claimsEscape: core.cwrap('og_claims_escape', 'number', ['number']),
    pair: core.cwrap('og_pair', 'string', ['string', 'string', 'string']),
    map: core.cwrap('og_map', 'string', ['string', 'string', 'string', 'number', 'number']),
    annotate: core.cwrap('og_annotate', null, ['number', 'number', 'string']),
    logBytes: core.cwrap('og_log_bytes', 'number', []),
    logSize: core.cwrap('og_log_size', 'number', []),
    logMessages: core.cwrap('og_log_messages', 'string', []),
    logSummary: core.cwrap('og_log_summary', 'string', []),
  };
  // Text the field model takes as UTF-16, handed over in the core's memory.
  function withUtf16(text, use) {
    const bytes = (text.length + 1) * 2;
    const pointer = core._malloc(bytes);
    try {
      core.stringToUTF16(text, pointer, bytes);
      use(pointer);
    } finally {
      core._free(pointer);
    }
  }

  // The reader's decimal separator, from the browser's languages, as the desktop takes the
  // locale's.
  const decimal = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
    .find((part) => part.type === 'decimal');
  call.useDecimalPoint(decimal ? decimal.value : '.');

  const fields = [$('locator1'), $('locator2')];
  const results = [1, 2, 3, 4, 5, 6].map((n) => $('result' + n));
  const from = $('from');
  const to = $('to');
  const dialog = $('message');
  let shown = null;          // the state last shown
  let clipboard = '';        // the text of the last copy or cut request
  let pointerDown = false;   // a press in a field, not yet released
  let pressed = -1;          // the field pressed last, until its focus or click: a tap's
                             // focus comes after its release, and still by the pointer
  let audio = null;

  function beep(field) {
    field.dataset.beeps = String(Number(field.dataset.beeps || 0) + 1);
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.frequency.value = 880;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.08);
    } catch { /* no sound here */ }
  }

  // The message box: one at a time, the focus back where it was when it is answered.
  let focusAfterMessage = null;
  function report(text) {
    if (dialog.open) return;
    focusAfterMessage = document.activeElement;
    $('message-text').textContent = text;
    dialog.showModal();
    $('message-ok').focus();
  }
  dialog.addEventListener('close', () => {
    if (focusAfterMessage) focusAfterMessage.focus();
    focusAfterMessage = null;
  });

  // Shows the core's state: the fields' texts and selections, the results, and what the fields
  // asked for.
  function show() {
    const state = JSON.parse(call.state());
    state.fields.forEach((f, i) => {
      const field = fields[i];
      if (field.value !== f.text) field.value = f.text;
      if (document.activeElement === field &&
          (field.selectionStart !== f.start || field.selectionEnd !== f.end)) {
        field.setSelectionRange(f.start, f.end);
      }
    });
    state.results.forEach((text, i) => {
      if (results[i].textContent !== text) results[i].textContent = text;
    });
    const changed = !shown || state.fields.some((f, i) => f.text !== shown.fields[i].text);
    shown = state;
    for (const request of state.requests) {
      if (request.kind === 'beep') beep(fields[request.field]);
      if (request.kind === 'focus') fields[request.field].focus();
      if (request.kind === 'clipboard') clipboard = request.text;
      if (request.kind === 'report') report(request.text);
    }
    if (changed) {
      fields.forEach((field, i) => stored.set('locator' + (i + 1), field.value));
      from.value = fields[0].value.replaceAll('_', '');
      to.value = fields[1].value.replaceAll('_', '');
      showPair();
    }
  }

  function type(i, text) {
    withUtf16(text, (pointer) => call.type(i, pointer));
    show();
  }

  fields.forEach((field, i) => {
    field.addEventListener('pointerdown', () => {
      pointerDown = true;
      pressed = i;
    });
    field.addEventListener('click', () => { pressed = -1; });
    field.addEventListener('focus', () => {
      call.focus(i, pointerDown || pressed === i ? 1 : 0);
      pressed = -1;
      show();
    });
    field.addEventListener('keydown', (e) => {
      if (e.isComposing || e.altKey || e.metaKey) return;
      const key = FIELD_KEYS[e.key];
      if (key !== undefined) {
        if (call.press(i, key, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0)) e.preventDefault();
        show();
      } else if (e.key === 'Enter') {
        e.preventDefault();
        type(i, '\r');
      } else if (e.key === 'Escape') {
        if (call.claimsEscape(i)) {
          e.preventDefault();
          type(i, '\x1b');
        }
      } else if (e.ctrlKey && e.key.toLowerCase() === 'a') {
        e.preventDefault();
        call.run(i, COMMAND.selectAll);
        show();
      }
      // Ctrl+C, Ctrl+X and Ctrl+V come back as the clipboard's events.
    });
    // Typed text, and what keyboards without keys send: nothing reaches the input but through
    // the model.
    field.addEventListener('beforeinput', (e) => {
      if (!e.cancelable) return;  // an input method's composition: taken when it ends
      e.preventDefault();
      if (e.inputType === 'insertText' && e.data) {
        type(i, e.data);
      } else if (INPUT_KEYS[e.inputType]) {
        call.press(i, FIELD_KEYS[INPUT_KEYS[e.inputType]], 0, 0);
        show();
      }
    });
    field.addEventListener('compositionend', (e) => {
      field.value = shown.fields[i].text;
      if (e.data) type(i, e.data); else show();
    });
    // Anything the model did not make is put back at once, an input method's composition too:
    // what it composes is typed through the model when it ends.
    field.addEventListener('input', () => {
      if (field.value !== shown.fields[i].text) {
        field.value = shown.fields[i].text;
        field.setSelectionRange(shown.fields[i].start, shown.fields[i].end);
      }
    });
    field.addEventListener('paste', (e) => {
      e.preventDefault();
      withUtf16(e.clipboardData.getData('text/plain'), (pointer) => call.paste(i, pointer));
      show();
    });
    for (const kind of ['copy', 'cut']) {
      field.addEventListener(kind, (e) => {
        e.preventDefault();
        clipboard = '';
        call.run(i, COMMAND[kind]);
        show();
        if (clipboard) e.clipboardData.setData('text/plain', clipboard);
      });
    }
  });
  // A selection made by the mouse or a touch, taken once the pointer is up.
  function takeSelection() {
    const i = fields.indexOf(document.activeElement);
    if (i < 0 || !shown || pointerDown) return;
    const field = fields[i];
    const f = shown.fields[i];
    if (field.selectionStart === f.start && field.selectionEnd === f.end) return;
    call.select(i, field.selectionStart, field.selectionEnd);
    show();
  }
  document.addEventListener('pointerup', () => {
    pointerDown = false;
    takeSelection();
  });
  document.addEventListener('selectionchange', takeSelection);

  // The pair of any length, in the unit, and its map.
  const unitInputs = [...document.querySelectorAll('input[name="unit"]')];
  function unit() { return unitInputs.find((u) => u.checked).value; }
  function showPair() {
    const pair = JSON.parse(call.pair(from.value, to.value, unit()));
    const body = $('pair').tBodies[0];
    body.replaceChildren(...pair.rows.map(([caption, text]) => {
      const row = document.createElement('tr');
      const head = document.createElement('th');
      head.scope = 'row';
      head.textContent = caption;
      const cell = document.createElement('td');
      cell.textContent = text;
      row.append(head, cell);
      return row;
    }));
    const problems = $('pair-problems');
    const text = pair.problems.join('\n');
    if (problems.textContent !== text) problems.textContent = text;
    stored.set('from', from.value);
    stored.set('to', to.value);
    drawMap();
  }
  // The map drawn for the width it is shown at, so that its texts keep their size.
  const map = $('map');
  let mapWidth = 0;
  function drawMap() {
    mapWidth = map.clientWidth;
    map.innerHTML = call.map(from.value, to.value, unit(), Math.floor(Date.now() / 1000),
      mapWidth);
  }
  new ResizeObserver(() => {
    if (map.clientWidth !== mapWidth) drawMap();
  }).observe(map);
  from.addEventListener('input', showPair);
  to.addEventListener('input', showPair);
  for (const u of unitInputs) {
    u.addEventListener('change', () => {
      stored.set('unit', unit());
      showPair();
    });
  }
  setInterval(drawMap, NIGHT_REDRAW_MS);

  // The log: read here, annotated by the core, handed back as a download.
  let download = null;
  async function annotate(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const pointer = core._malloc(bytes.length || 1);
    try {
      core.HEAPU8.set(bytes, pointer);
      call.annotate(pointer, bytes.length, $('my-grid').value);
    } finally {
      core._free(pointer);
    }
    const out = core.HEAPU8.slice(call.logBytes(), call.logBytes() + call.logSize());
    $('log-messages').textContent = call.logMessages();
    const summary = call.logSummary();
    $('log-summary').textContent = summary ? file.name + ': ' + summary : '';
    const link = $('log-download');
    if (download) URL.revokeObjectURL(download);
    download = null;
    link.hidden = !summary;
    if (summary) {
      download = URL.createObjectURL(new Blob([out], { type: 'text/plain' }));
      link.href = download;
      link.download = file.name.replace(/(\.[^.]*)?$/, '-annotated$1');
    }
  }
  $('log-file').addEventListener('change', (e) => {
    if (e.target.files.length) annotate(e.target.files[0]);
  });
  const logSection = $('log');
  logSection.addEventListener('dragover', (e) => {
    e.preventDefault();
    logSection.classList.add('dropping');
  });
  logSection.addEventListener('dragleave', () => logSection.classList.remove('dropping'));
  logSection.addEventListener('drop', (e) => {
    e.preventDefault();
    logSection.classList.remove('dropping');
    if (e.dataTransfer.files.length) annotate(e.dataTransfer.files[0]);
  });

  // What the page held when it was last open: the pair is read before the fields' texts, which
  // it follows, are set.
  const fromStored = stored.get('from');
  const toStored = stored.get('to');
  const unitStored = unitInputs.find((u) => u.value === stored.get('unit'));
  if (unitStored) unitStored.checked = true;
  fields.forEach((field, i) => {
    const text = stored.get('locator' + (i + 1));
    if (text && FIELD_TEXT.test(text)) call.setText(i, text.replaceAll('_', ' '));
  });
  show();
  if (fromStored !== null && toStored !== null) {
    from.value = fromStored.slice(0, 12);
    to.value = toStored.slice(0, 12);
    showPair();
  }
  if (document.activeElement === document.body) fields[0].focus();
  else if (fields.includes(document.activeElement)) {
    call.focus(fields.indexOf(document.activeElement), 0);
    show();
  }
  document.documentElement.dataset.ready = 'true';
  performance.mark('orvalgrid-ready');
}

// From a file the browser fetches no module: a script of the page's own brings its bytes.
if (location.protocol === 'file:') {
  const script = document.createElement('script');
  script.src = 'orvalgrid-core-file.js';
  script.onload = () => OrvalgridCore({ wasmBinary: self.orvalgridModule }).then(start);
  document.head.append(script);
} else {
  OrvalgridCore().then(start);
}

if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js');
}

// The window's part: the two fields driven through the core's field model, the six results,
// the message box, and the beep. Every decision about the fields is the model's.
'use strict';

Orvalgrid.Fields = class {
  // typed([text1, text2]) is told what was typed whenever a field's text changes.
  constructor(call, typed) {
    const { $ } = Orvalgrid;
    this.call = call;
    this.typed = typed;
    this.fields = [$('locator1'), $('locator2')];
    this.results = [1, 2, 3, 4, 5, 6].map((n) => $('result' + n));
    this.dialog = $('message');
    this.shown = null;           // the state last shown
    this.clipboard = '';         // the text of the last copy or cut request
    this.pointerDown = false;    // a press in a field, not yet released
    this.pressed = -1;           // the field pressed last, until its focus or click: a tap's
                                 // focus comes after its release, and still by the pointer
    this.audio = null;
    this.focusAfterMessage = null;
    this.dialog.addEventListener('close', () => {
      const back = this.focusAfterMessage;
      this.focusAfterMessage = null;
      if (!back) return;
      back.focus();
      // What Escape in the field does, for a phone's keyboard, which has no Escape.
      const i = this.fields.indexOf(back);
      if (i >= 0 && this.dialog.returnValue === 'abandon') this.type(i, '\x1b');
    });
    this.fields.forEach((field, i) => this.listen(field, i));
    document.addEventListener('pointerup', () => {
      this.pointerDown = false;
      this.takeSelection();
    });
    document.addEventListener('selectionchange', () => this.takeSelection());
    this.restore();
  }

  listen(field, i) {
    field.addEventListener('pointerdown', () => {
      this.pointerDown = true;
      this.pressed = i;
    });
    field.addEventListener('click', () => { this.pressed = -1; });
    field.addEventListener('focus', () => {
      this.call.focus(i, this.pointerDown || this.pressed === i ? 1 : 0);
      this.pressed = -1;
      this.show();
    });
    // Left for another of the page's controls, or the page itself, by a click or a tap: checked
    // as Tab checks it, once the focus has gone. The message box, the other field (whose focus
    // tells the model) and another window take the focus without leaving the field.
    field.addEventListener('blur', (e) => {
      if (this.dialog.open || this.fields.includes(e.relatedTarget) || !document.hasFocus()) {
        return;
      }
      setTimeout(() => {
        this.call.leave(i);
        this.show();
      });
    });
    field.addEventListener('keydown', (e) => this.keyDown(i, e));
    field.addEventListener('beforeinput', (e) => this.beforeInput(i, e));
    field.addEventListener('compositionend', (e) => {
      field.value = this.shown.fields[i].text;
      if (e.data) this.type(i, e.data); else this.show();
    });
    // Anything the model did not make is put back at once, an input method's composition too:
    // what it composes is typed through the model when it ends.
    field.addEventListener('input', () => this.putBack(i));
    field.addEventListener('paste', (e) => {
      e.preventDefault();
      this.call.withUtf16(e.clipboardData.getData('text/plain'),
        (pointer) => this.call.paste(i, pointer));
      this.show();
    });
    for (const kind of ['copy', 'cut']) {
      field.addEventListener(kind, (e) => {
        e.preventDefault();
        this.clipboard = '';
        this.call.run(i, kind);
        this.show();
        if (this.clipboard) e.clipboardData.setData('text/plain', this.clipboard);
      });
    }
  }

  // Shows the core's state: the fields' texts and selections, the results, and what the fields
  // asked for.
  show() {
    const state = this.call.state();
    state.fields.forEach((f, i) => {
      const field = this.fields[i];
      if (field.value !== f.text) field.value = f.text;
      if (document.activeElement === field &&
          (field.selectionStart !== f.start || field.selectionEnd !== f.end)) {
        field.setSelectionRange(f.start, f.end);
      }
    });
    state.results.forEach((text, i) => {
      if (this.results[i].textContent !== text) this.results[i].textContent = text;
    });
    const changed = !this.shown ||
      state.fields.some((f, i) => f.text !== this.shown.fields[i].text);
    this.shown = state;
    for (const request of state.requests) this.answer(request);
    if (changed) {
      this.fields.forEach((field, i) => Orvalgrid.stored.set('locator' + (i + 1), field.value));
      this.typed(state.fields.map((f) => f.typed));
    }
  }

  answer(request) {
    if (request.kind === 'beep') this.beep(this.fields[request.field]);
    if (request.kind === 'focus') this.fields[request.field].focus();
    if (request.kind === 'clipboard') this.clipboard = request.text;
    if (request.kind === 'report') this.report(request.text);
  }

  type(i, text) {
    this.call.withUtf16(text, (pointer) => this.call.type(i, pointer));
    this.show();
  }

  putBack(i) {
    const f = this.shown.fields[i];
    if (this.fields[i].value === f.text) return;
    this.fields[i].value = f.text;
    this.fields[i].setSelectionRange(f.start, f.end);
  }

  keyDown(i, e) {
    if (e.isComposing || e.altKey || e.metaKey) return;
    const taken = this.call.press(i, e.key, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0);
    if (taken >= 0) {
      if (taken) e.preventDefault();
      this.show();
    } else if (e.key === 'Enter') {
      e.preventDefault();
      this.type(i, '\r');
    } else if (e.key === 'Escape') {
      if (this.call.claimsEscape(i)) {
        e.preventDefault();
        this.type(i, '\x1b');
      }
    } else if (e.ctrlKey && e.key.toLowerCase() === 'a') {
      e.preventDefault();
      this.call.run(i, 'selectAll');
      this.show();
    }
    // Ctrl+C, Ctrl+X and Ctrl+V come back as the clipboard's events.
  }

  // Typed text, and what keyboards without keys send: nothing reaches the input but through
  // the model.
  beforeInput(i, e) {
    if (!e.cancelable) return;  // an input method's composition: taken when it ends
    e.preventDefault();
    if (e.inputType === 'insertText' && e.data) {
      this.type(i, e.data);
    } else if (this.call.press(i, e.inputType, 0, 0) >= 0) {
      this.show();
    }
  }

  // A selection made by the mouse or a touch, taken once the pointer is up.
  takeSelection() {
    const i = this.fields.indexOf(document.activeElement);
    if (i < 0 || !this.shown || this.pointerDown) return;
    const field = this.fields[i];
    const f = this.shown.fields[i];
    if (field.selectionStart === f.start && field.selectionEnd === f.end) return;
    this.call.select(i, field.selectionStart, field.selectionEnd);
    this.show();
  }

  // What the fields held when the page was last open, each set if it could be the field's;
  // then the focus in the first field, or where the browser put it.
  restore() {
    this.fields.forEach((field, i) => {
      const text = Orvalgrid.stored.get('locator' + (i + 1));
      if (text) this.call.withUtf16(text, (pointer) => this.call.restore(i, pointer));
    });
    this.show();
    if (document.activeElement === document.body) {
      this.fields[0].focus();
    } else if (this.fields.includes(document.activeElement)) {
      this.call.focus(this.fields.indexOf(document.activeElement), 0);
      this.show();
    }
  }

  beep(field) {
    field.dataset.beeps = String(Number(field.dataset.beeps || 0) + 1);
    try {
      this.audio = this.audio || new AudioContext();
      const tone = this.audio.createOscillator();
      const gain = this.audio.createGain();
      tone.frequency.value = 880;
      gain.gain.value = 0.05;
      tone.connect(gain).connect(this.audio.destination);
      tone.start();
      tone.stop(this.audio.currentTime + 0.08);
    } catch { /* no sound here */ }
  }

  // The message box: one at a time, the focus back where it was when it is answered; a field's
  // changes can be abandoned from it too.
  report(text) {
    if (this.dialog.open) return;
    this.focusAfterMessage = document.activeElement;
    const i = this.fields.indexOf(this.focusAfterMessage);
    Orvalgrid.$('message-abandon').hidden = !(i >= 0 && this.call.claimsEscape(i));
    this.dialog.returnValue = '';
    Orvalgrid.$('message-text').textContent = text;
    this.dialog.showModal();
    Orvalgrid.$('message-ok').focus();
  }
};

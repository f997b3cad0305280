// The station log: read in the page, annotated by the core as the tool annotates it, handed back
// as a download. Nothing leaves the page.
'use strict';

Orvalgrid.startLog = (call, core) => {
  const { $ } = Orvalgrid;
  let download = null;

  async function annotate(file) {
    await Orvalgrid.withBytes(core, file,
      (pointer, length) => call.annotate(pointer, length, $('my-grid').value));
    $('log-messages').textContent = call.logMessages();
    const summary = call.logSummary();
    $('log-summary').textContent = summary ? file.name + ': ' + summary : '';
    const link = $('log-download');
    link.hidden = true;
    if (summary) {
      const out = core.HEAPU8.slice(call.logBytes(), call.logBytes() + call.logSize());
      download = Orvalgrid.offer(link, download, out,
        file.name.replace(/(\.[^.]*)?$/, '-annotated$1'));
    }
  }

  Orvalgrid.takeFiles($('log'), $('log-file'), annotate);
};

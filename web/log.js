// The station log: read in the page, annotated by the core as the tool annotates it, handed back
// as a download. Nothing leaves the page.
'use strict';

Orvalgrid.startLog = (call, core) => {
  const { $ } = Orvalgrid;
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
  const section = $('log');
  section.addEventListener('dragover', (e) => {
    e.preventDefault();
    section.classList.add('dropping');
  });
  section.addEventListener('dragleave', () => section.classList.remove('dropping'));
  section.addEventListener('drop', (e) => {
    e.preventDefault();
    section.classList.remove('dropping');
    if (e.dataTransfer.files.length) annotate(e.dataTransfer.files[0]);
  });
};

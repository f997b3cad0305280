// The station log: read off the page's thread, annotated by the core as the tool annotates it,
// handed back as a download; read again when the file is chosen again or "My locator" changes.
// Nothing leaves the page.
'use strict';

Orvalgrid.startLog = (core) => {
  const { $ } = Orvalgrid;
  let file = null;
  const reader = new Orvalgrid.LogReader(core, 'log', '-annotated');
  const annotate = () => {
    if (file) reader.read({ kind: 'station', file, myGrid: $('my-grid').value.trim() });
  };
  Orvalgrid.takeFiles($('log'), $('log-file'), (chosen) => {
    file = chosen;
    annotate();
  });
  $('my-grid').addEventListener('change', annotate);
};

// The station log: read off the page's thread, annotated by the core as the tool annotates it,
// handed back as a download, its grid squares counted per band and drawn on a map; read again
// when the file is chosen again or "My locator" changes. Nothing leaves the page.
'use strict';

Orvalgrid.startLog = (core) => {
  const { $ } = Orvalgrid;
  let file = null;
  const grids = $('grids');
  const reader = new Orvalgrid.LogReader(core, 'log', '-annotated', (read) => {
    grids.hidden = !read.summary;
    if (!read.summary) return;
    Orvalgrid.showCells($('grids-bands'), read.grids.bands);
    $('grids-summary').textContent = read.grids.summary.join('\n');
    Orvalgrid.showMessages('grids', file, read.grids.messages);
    $('grids-map').innerHTML = read.grids.svg;
    $('grids-map-caption').textContent = read.grids.caption.join('\n');
  });
  const annotate = () => {
    if (!file) return;
    grids.hidden = true;
    reader.read({ kind: 'station', file, myGrid: $('my-grid').value.trim(),
      mapWidth: Math.round($('log').clientWidth) });
  };
  Orvalgrid.takeFiles($('log'), $('log-file'), (chosen) => {
    file = chosen;
    annotate();
  });
  $('my-grid').addEventListener('change', annotate);
};

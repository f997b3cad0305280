// The contest log (EDI): read off the page's thread and checked by the distance rule as the tool
// checks it, the claims that differ as a table, the corrected log handed back as a download.
// Nothing leaves the page.
'use strict';

Orvalgrid.startContest = (core) => {
  const { $ } = Orvalgrid;
  const table = $('contest-differing');
  const reader = new Orvalgrid.LogReader(core, 'contest', '-corrected', (read) => {
    table.hidden = read.differing.length === 0;
    Orvalgrid.showCells(table, read.differing);
  });
  Orvalgrid.takeFiles($('contest'), $('contest-file'),
    (file) => reader.read({ kind: 'contest', file }));
};

// The contest log (EDI): read off the page's thread and checked by the distance rule as the tool
// checks it, the claims that differ as a table, the corrected log handed back as a download.
// Nothing leaves the page.
'use strict';

Orvalgrid.startContest = (core) => {
  const { $ } = Orvalgrid;
  const reader = new Orvalgrid.LogReader(core, 'contest', (read, file) => {
    $('contest-summary').textContent = file.name + ': ' + (read.summary || 'not read');
    Orvalgrid.showMessages('contest', file, read.messages);
    const table = $('contest-differing');
    table.hidden = read.differing.length === 0;
    table.tBodies[0].replaceChildren(...read.differing.map((cells) => {
      const row = document.createElement('tr');
      row.append(...cells.map((text) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        return cell;
      }));
      return row;
    }));
    const link = $('contest-download');
    link.hidden = !read.summary;
    if (read.summary) Orvalgrid.offer(link, read.bytes, Orvalgrid.named(file, '-corrected'));
  });
  Orvalgrid.takeFiles($('contest'), $('contest-file'),
    (file) => reader.read({ kind: 'contest', file }));
};

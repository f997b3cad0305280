// The contest log (EDI): checked in the page by the distance rule as the tool checks it, the
// claims that differ as a table, the corrected log handed back as a download. Nothing leaves
// the page.
'use strict';

Orvalgrid.startContest = (call, core) => {
  const { $ } = Orvalgrid;
  let download = null;

  async function check(file) {
    await Orvalgrid.withBytes(core, file, (pointer, length) => call.checkContest(pointer, length));
    const found = call.contest();
    $('contest-summary').textContent = found.summary ? file.name + ': ' + found.summary : '';
    $('contest-problems').textContent = found.problems;
    const table = $('contest-differing');
    table.hidden = found.differing.length === 0;
    table.tBodies[0].replaceChildren(...found.differing.map((cells) => {
      const row = document.createElement('tr');
      row.append(...cells.map((text) => {
        const cell = document.createElement('td');
        cell.textContent = text;
        return cell;
      }));
      return row;
    }));
    const link = $('contest-download');
    link.hidden = true;
    if (found.summary) {
      const out = core.HEAPU8.slice(call.contestBytes(), call.contestBytes() + call.contestSize());
      download = Orvalgrid.offer(link, download, out,
        file.name.replace(/(\.[^.]*)?$/, '-corrected$1'));
    }
  }

  Orvalgrid.takeFiles($('contest'), $('contest-file'), check);
};

// The callsign: its country, zones and local time, and the QRB and bearing from the pair's From
// (Locator 1 as typed) to the country's place, on every keystroke, from the country file shipped
// with the page (countries.js, read the first time a call is typed). While a call is typed, the
// map shows that path; cleared, the pair's again.
'use strict';

// Starts the section; returns refresh(), for when From changes.
Orvalgrid.startCall = (call, map, pair) => {
  const { $ } = Orvalgrid;
  const input = $('call');
  const from = $('from');
  const units = [...document.querySelectorAll('input[name="unit"]')];
  let loaded = null;  // the country file's problem ('' when read), once its script has come

  function load() {
    if (loaded === null) {
      loaded = new Promise((resolve) => {
        const script = document.createElement('script');
        script.src = 'countries.js';
        script.onload = () => resolve(call.useCountries(Orvalgrid.countryFile));
        script.onerror = () => resolve('the country file could not be loaded');
        document.head.append(script);
      });
    }
    return loaded;
  }

  async function refresh() {
    const text = input.value.trim();
    const problems = $('call-problems');
    if (!text) {
      $('call-rows').tBodies[0].replaceChildren();
      problems.textContent = '';
      pair.redraw();
      return;
    }
    const fileProblem = await load();
    if (input.value.trim() !== text) return;  // typed on meanwhile: that keystroke shows
    const unit = units.find((u) => u.checked).value;
    const answer = call.call(text, from.value.trim(), unit);
    Orvalgrid.showRows($('call-rows'), answer.rows);
    const said = [fileProblem, ...answer.problems].filter(Boolean).join('\n');
    if (problems.textContent !== said) problems.textContent = said;
    map.drawCall(text, from.value.trim(), unit);
  }

  input.addEventListener('input', refresh);
  from.addEventListener('input', () => { if (input.value.trim()) refresh(); });
  for (const u of units) u.addEventListener('change', () => { if (input.value.trim()) refresh(); });
  return { refresh: () => { if (input.value.trim()) refresh(); } };
};

// The pair of any length, in the unit: its texts as the tool shows them with its long path,
// what is wrong with it, the sun and the moon at its ends, and its map; and beside the window's
// fields, why two whole locators there give no results.
'use strict';

const LOCATOR_LENGTH = 6;  // the window's fields'
const ALMANAC_REDRAW_MS = 60 * 1000;  // the times are to the minute

// Starts the pair; map.draw(from, to, unit) draws its map. Returns follow([text1, text2]), which
// makes the pair the fields' texts as typed, restore(), which sets what the pair held when
// the page was last open (read now, before the fields are followed), and redraw(), which shows
// the pair and its map again.
Orvalgrid.startPair = (call, map) => {
  const { $, stored } = Orvalgrid;
  const from = $('from');
  const to = $('to');
  const units = [...document.querySelectorAll('input[name="unit"]')];
  const kept = { from: stored.get('from'), to: stored.get('to'), unit: stored.get('unit') };
  const unit = () => units.find((u) => u.checked).value;

  // The sun's and the moon's rows at both ends, now by the user's clock.
  function showAlmanac() {
    const almanac = call.almanac(from.value.trim(), to.value.trim(), Date.now() / 1000);
    Orvalgrid.showRows($('sun'), almanac.sun);
    Orvalgrid.showRows($('moon'), almanac.moon);
    $('sun-heading').hidden = almanac.sun.length === 0;
    $('moon-details').hidden = almanac.moon.length === 0;
  }

  // The pair's rows and map, and what is wrong with it, which it gives back too.
  function show() {
    const pair = call.pair(from.value.trim(), to.value.trim(), unit());
    Orvalgrid.showRows($('pair'), pair.rows);
    showAlmanac();
    const problems = $('pair-problems');
    const text = pair.problems.join('\n');
    if (problems.textContent !== text) problems.textContent = text;
    stored.set('from', from.value);
    stored.set('to', to.value);
    map.draw(from.value.trim(), to.value.trim(), unit());
    return text;
  }

  setInterval(showAlmanac, ALMANAC_REDRAW_MS);
  from.addEventListener('input', show);
  to.addEventListener('input', show);
  for (const u of units) {
    u.addEventListener('change', () => {
      stored.set('unit', unit());
      show();
    });
  }
  const keptUnit = units.find((u) => u.value === kept.unit);
  if (keptUnit) keptUnit.checked = true;

  return {
    redraw: show,
    follow([text1, text2]) {
      from.value = text1;
      to.value = text2;
      const problems = show();
      const whole = text1.length === LOCATOR_LENGTH && text2.length === LOCATOR_LENGTH;
      $('window-problems').textContent = whole ? problems : '';
    },
    restore() {
      if (kept.from === null || kept.to === null) return;
      from.value = kept.from.slice(0, 12);
      to.value = kept.to.slice(0, 12);
      show();
    },
  };
};

// The great-circle map of the pair, or of a call's path, drawn by the core for the width it is
// shown at, so that its texts keep their size; again when the width changes, and every minute for
// the night.
'use strict';

const NIGHT_REDRAW_MS = 60 * 1000;

// Returns draw(from, to, unit) for a pair and drawCall(text, from, unit) for a call's path.
Orvalgrid.startMap = (call) => {
  const box = Orvalgrid.$('map');
  const caption = Orvalgrid.$('map-caption');
  let drawn = null;  // what the map shows (its drawing for a time and width), and that width
  let shownSvg = null;

  function draw() {
    drawn.width = box.clientWidth;
    const map = drawn.render(Math.floor(Date.now() / 1000), drawn.width);
    // The picture is parsed and laid out again only when it changed: most keystrokes of an
    // incomplete locator leave it as it is.
    if (map.svg !== shownSvg) {
      box.innerHTML = map.svg;
      shownSvg = map.svg;
    }
    const text = map.caption.join('\n');
    if (caption.textContent !== text) caption.textContent = text;
  }
  new ResizeObserver(() => {
    if (drawn && box.clientWidth !== drawn.width) draw();
  }).observe(box);
  setInterval(() => { if (drawn) draw(); }, NIGHT_REDRAW_MS);

  return {
    draw(from, to, unit) {
      drawn = { render: (time, width) => call.map(from, to, unit, time, width), width: 0 };
      draw();
    },
    drawCall(text, from, unit) {
      drawn = { render: (time, width) => call.callMap(text, from, unit, time, width), width: 0 };
      draw();
    },
  };
};

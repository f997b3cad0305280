// The great-circle map of the pair, drawn by the core for the width it is shown at, so that its
// texts keep their size; again when the width changes, and every minute for the night.
'use strict';

const NIGHT_REDRAW_MS = 60 * 1000;

// Returns draw(from, to, unit).
Orvalgrid.startMap = (call) => {
  const box = Orvalgrid.$('map');
  const caption = Orvalgrid.$('map-caption');
  let drawn = null;  // what the map shows: the pair, the unit and the width it was drawn for

  function draw() {
    drawn.width = box.clientWidth;
    const map = call.map(drawn.from, drawn.to, drawn.unit, Math.floor(Date.now() / 1000),
      drawn.width);
    box.innerHTML = map.svg;
    caption.textContent = map.caption.join('\n');
  }
  new ResizeObserver(() => {
    if (drawn && box.clientWidth !== drawn.width) draw();
  }).observe(box);
  setInterval(() => { if (drawn) draw(); }, NIGHT_REDRAW_MS);

  return {
    draw(from, to, unit) {
      drawn = { from, to, unit, width: 0 };
      draw();
    },
  };
};

// The page's script: starts the core, then the page's parts (shared.js, fields.js, pair.js,
// call.js, map.js, log.js and contest.js over read_log.js), each of which translates the browser's events
// into the core's calls and shows what the core answers.
'use strict';

function start(core) {
  const call = Orvalgrid.calls(core);
  // The reader's decimal separator, from the browser's languages, as the desktop takes the
  // locale's.
  const decimal = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
    .find((part) => part.type === 'decimal');
  call.useDecimalPoint(decimal ? decimal.value : '.');

  const map = Orvalgrid.startMap(call);
  const pair = Orvalgrid.startPair(call, map);
  const callsign = Orvalgrid.startCall(call, map, pair);
  new Orvalgrid.Fields(call, (texts) => {
    pair.follow(texts);
    callsign.refresh();
  });
  pair.restore();
  Orvalgrid.startLog(core);
  Orvalgrid.startContest(core);
  document.documentElement.dataset.ready = 'true';
  performance.mark('orvalgrid-ready');
}

// From a file the browser fetches no module: a script of the page's own brings its bytes.
if (location.protocol === 'file:') {
  const script = document.createElement('script');
  script.src = 'orvalgrid-core-file.js';
  script.onload = () => OrvalgridCore({ wasmBinary: self.orvalgridModule }).then(start);
  document.head.append(script);
} else {
  OrvalgridCore().then(start);
}

// The page's offline copy, and a new build's once it has been installed behind the page: offered,
// and started by a reload when the user asks for it.
if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
  navigator.serviceWorker.register('sw.js').then((registration) => {
    const notice = Orvalgrid.$('update');
    const offer = () => {
      notice.hidden = !(registration.waiting && navigator.serviceWorker.controller);
    };
    offer();
    registration.addEventListener('updatefound', () => {
      registration.installing.addEventListener('statechange', offer);
    });
    Orvalgrid.$('update-reload').addEventListener('click', () => {
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
      registration.waiting.postMessage('take over');
    });
  });
}

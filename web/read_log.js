// A log read by the core as the tool reads it, the same in the log worker and, for a page opened
// from a file (which can start no worker), in the page: a station log annotated, or a contest
// log checked and corrected. The request and what comes back are plain data, which a worker can
// post.
'use strict';

// request: {kind: 'station', file, myGrid, mapWidth} or {kind: 'contest', file}; progress(done,
// whole) is told the bytes read of a station log as it goes. Gives back {bytes, summary,
// messages}, with its grid squares (grids: {bands, messages, summary, svg, caption}, the map
// mapWidth pixels wide) for a station log and the claims that differ as rows of texts
// (differing) for a contest log.
Orvalgrid.readLog = async (core, request, progress) => {
  const call = Orvalgrid.calls(core);
  core.onProgress = progress;
  let read;
  if (request.kind === 'station') {
    await Orvalgrid.withBytes(core, request.file, (pointer, length) => {
      call.annotate(pointer, length, request.myGrid);
      call.countGrids(pointer, length, request.myGrid, request.mapWidth);
    });
    read = { summary: call.logSummary(), messages: call.logMessages(), grids: call.grids(),
      bytes: core.HEAPU8.slice(call.logBytes(), call.logBytes() + call.logSize()) };
  } else {
    await Orvalgrid.withBytes(core, request.file,
      (pointer, length) => call.checkContest(pointer, length));
    const found = call.contest();
    read = { summary: found.summary, messages: found.problems, differing: found.differing,
      bytes: core.HEAPU8.slice(call.contestBytes(), call.contestBytes() + call.contestSize()) };
  }
  core.onProgress = null;
  return read;
};

// Reads the page's logs off its thread (read_log.js), each as it is posted, telling how far it
// has come as it goes; the page ends a read that is no longer wanted by ending the worker.
'use strict';

importScripts('orvalgrid-core.js', 'shared.js', 'read_log.js');

const core = OrvalgridCore();

onmessage = async ({ data }) => {
  const read = await Orvalgrid.readLog(await core, data,
    (done, whole) => postMessage({ progress: done / whole }));
  postMessage({ read }, [read.bytes.buffer]);
};

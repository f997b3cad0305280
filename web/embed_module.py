#!/usr/bin/env python3
"""Writes the WebAssembly module into a script, for a page opened from a file.

Usage: embed_module.py MODULE SCRIPT

A browser fetches nothing beside a page opened from file://; the page then loads this script,
which hands the module's bytes to the core's loader, in place of the module file.
"""

import base64
import pathlib
import sys

module, script = (pathlib.Path(p) for p in sys.argv[1:3])
encoded = base64.b64encode(module.read_bytes()).decode()
script.write_text(f"""'use strict';
// The core's WebAssembly module, for a page opened from a file.
self.orvalgridModule = ((text) => {{
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}})(atob('{encoded}'));
""")

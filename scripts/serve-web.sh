#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Serves the browser build (build-web/web/, or the folder given) on http://127.0.0.1:8080/ with
# the headers a real host should send (see docs/web.md): the WebAssembly type for .wasm, and no
# caching of the page, its service worker and the game's files, so a rebuild shows at once.
#   ./scripts/serve-web.sh [FOLDER] [PORT]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$repo/build-web/web}
port=${2:-8080}
if [ ! -f "$site/tiltball.js" ]; then
  echo "serve-web: no site in $site; build it first:" >&2
  echo '  emcmake cmake -S . -B build-web && cmake --build build-web -j"$(nproc)"' >&2
  exit 1
fi
echo "serve-web: http://127.0.0.1:$port/ (Ctrl-C stops)" >&2
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys

site, port = sys.argv[1], int(sys.argv[2])

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
PY

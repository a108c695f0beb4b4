// SPDX-License-Identifier: MIT
// A static file server over the built site on 127.0.0.1 and a free port, the way a plain static
// host serves it: content types, validators (ETag, 304), gzip or brotli when the browser asks, and
// a count of every byte it wrote to the network.
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The file under `root` that the request path names, or null: a path that leaves the folder
// ("..", encoded or not) names nothing.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(new URL(urlPath, 'http://site').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const base = resolve(root);
  let file = resolve(join(base, path));
  if (file !== base && !file.startsWith(base + sep)) return null;
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    return statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

// compression: "br", "gzip" or "none" (what the server may use when the browser accepts it).
export async function startSiteServer(root, { compression = 'gzip' } = {}) {
  const encoded = new Map(); // file + encoding + version -> compressed bytes, made once
  const sockets = new Set();
  let bytesOfClosedSockets = 0;
  const requests = [];

  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = fileFor(root, request.url);
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      requests.push({ url: request.url, status: 404 });
      return;
    }
    const stat = statSync(file);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': types[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      requests.push({ url: request.url, status: 304 });
      return;
    }
    const accepts = request.headers['accept-encoding'] ?? '';
    const encoding = compression !== 'none' && accepts.includes(compression) ? compression : null;
    let body = readFileSync(file);
    if (encoding) {
      const key = `${file}\0${encoding}\0${etag}`;
      if (!encoded.has(key)) {
        encoded.set(key, encoding === 'br'
          ? brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: body.length } })
          : gzipSync(body, { level: 9 }));
      }
      body = encoded.get(key);
      headers['Content-Encoding'] = encoding;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
    requests.push({ url: request.url, status: 200, bytes: body.length, sha: createHash('sha1').update(body).digest('hex').slice(0, 8) });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      bytesOfClosedSockets += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  await new Promise((done, fail) => server.listen(0, '127.0.0.1', done).on('error', fail));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    // Every byte sent so far, headers and bodies, as the network carried them.
    bytesSent: () => bytesOfClosedSockets + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => new Promise((done) => {
      server.close(() => done());
      server.closeAllConnections?.();
      for (const socket of sockets) socket.destroy();
    }),
  };
}

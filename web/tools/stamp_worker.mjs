// SPDX-License-Identifier: MIT
// node stamp_worker.mjs SITE_DIR TEMPLATE FILE...: writes SITE_DIR/sw.js from TEMPLATE with the
// site's version (a hash of every listed file, so any change to the page or the game makes a new
// one) and the files it keeps for offline play.
import { createHash } from 'node:crypto';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [siteDir, template, ...files] = process.argv.slice(2);
if (!siteDir || !template || files.length === 0) {
  console.error('usage: node stamp_worker.mjs SITE_DIR TEMPLATE FILE...');
  process.exit(2);
}

const hash = createHash('sha256');
for (const file of files) {
  let bytes;
  try {
    bytes = readFileSync(join(siteDir, file));
  } catch (error) {
    console.error(`stamp_worker: ${join(siteDir, file)}: ${error.code === 'ENOENT' ? 'missing' : error.message}`);
    process.exit(1);
  }
  hash.update(`${file}\0${bytes.length}\0`).update(bytes);
}
const version = hash.digest('hex').slice(0, 16);

const line = /^const SITE = .*$/m;
const source = readFileSync(template, 'utf8');
if (!line.test(source)) {
  console.error(`stamp_worker: ${template}: no "const SITE = ..." line to fill`);
  process.exit(1);
}
const site = { version, files: ['./', ...files] };
const out = join(siteDir, 'sw.js');
writeFileSync(`${out}.part`, source.replace(line, `const SITE = ${JSON.stringify(site)};`));
renameSync(`${out}.part`, out);
console.log(`stamp_worker: site version ${version}, ${files.length} files`);

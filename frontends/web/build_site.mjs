// Makes the site's files from the page's sources and the program's build: index.html without
// the whitespace that begins its lines, the scripts minified (Debian's terser), rings.wasm, and rings-wasm.js, the same wasm in a
// script for a page opened from a file (which may not fetch it).
// Usage: node build_site.mjs SITE_SOURCES PROGRAM_DIR OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';

const {minify} = createRequire('/usr/share/nodejs/')('terser');
const [sources, program, out] = process.argv.slice(2);

// The page's own script has no function that is constructed or uses `this`: its function
// expressions may become arrows.
async function minified(file, own = false) {
  const result = await minify(fs.readFileSync(file, 'utf8'),
                              {compress: {passes: 2, unsafe_arrows: own}, mangle: true, ecma: 2020});
  return result.code;
}

fs.mkdirSync(out, {recursive: true});
fs.writeFileSync(path.join(out, 'index.html'),
                 fs.readFileSync(path.join(sources, 'index.html'), 'utf8').replace(/\n\s+/g, '\n'));
fs.writeFileSync(path.join(out, 'page.js'), await minified(path.join(sources, 'page.js'), true));
fs.writeFileSync(path.join(out, 'rings.js'), await minified(path.join(program, 'rings.js')));
const wasm = fs.readFileSync(path.join(program, 'rings.wasm'));
fs.writeFileSync(path.join(out, 'rings.wasm'), wasm);
fs.writeFileSync(path.join(out, 'rings-wasm.js'), `window.ringsWasm="${wasm.toString('base64')}";\n`);

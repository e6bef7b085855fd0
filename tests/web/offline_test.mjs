// SPDX-License-Identifier: MIT
// The page around the tutor, in headless Chromium, as a learner and a
// teacher meet it: served from a sub-path of a static host, it says
// "Loading…" until its first picture, installs, keeps itself for visits
// without a network and plays with the host gone, gives way to a new build
// whole, says in a sentence why it cannot start where a file is missing or
// damaged, WebAssembly or JavaScript is off or it was opened as a file,
// holds the standing screen's text for a screen reader, and repaints only
// what a blink changed. Its figures (transferred size, first picture,
// processor time idle and at a blinking prompt) go to FIGURES.json.
//
//   node offline_test.mjs SITE-DIR [FIGURES.json]
import {mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {after, test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {Browser} from './devtools.mjs';
import {check, pageSizeLimitBytes, siteAndBrowser, until} from './harness.mjs';

const [site, figuresFile] = process.argv.slice(2);
const shotsDir = join(site, '..', 'offline-test-screenshots');
mkdirSync(shotsDir, {recursive: true});
const viewport = {
  width: 960,
  height: 720
};
const figures = {};
const program = 'tablewright-quickstep';
// What only the Progress view needs: no part of a first visit, kept once
// the page has fetched it after the tutor started.
const viewFiles = ['progress.css', 'progress.js', `${program}-progress.wasm`];
const viewFilesFetched = () =>
    host.log.filter((entry) => viewFiles.some((file) => entry.path === host.base + file));

// --- A static host, with the page at a sub-path, and the browser -------------------
const {host, browser} = await siteAndBrowser(site, '/school/maths/tutor/');

async function openPage({isolated = true, scriptsOff = false, beforeScripts = null} = {}) {
  const page = isolated ? await browser.isolatedPage() : await browser.page();
  page.problems = page.watchProblems();
  page.on('Log.entryAdded', (event) => {
    if (event.entry.level === 'error' || event.entry.level === 'warning') {
      page.problems.push(`${event.entry.text} ${event.entry.url || ''}`);
    }
  });
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  await page.send('Network.enable');
  await page.send(
      'Emulation.setDeviceMetricsOverride', {...viewport, deviceScaleFactor: 1, mobile: false});
  if (scriptsOff) await page.send('Emulation.setScriptExecutionDisabled', {value: true});
  if (beforeScripts) {
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source: beforeScripts});
  }
  return page;
}

// What the page logged as errors and warnings, but for Chromium's advice on
// reading a canvas back, which only the test does.
const complaints = (page) =>
    page.problems.filter((line) => !line.startsWith('Canvas2D: Multiple readback'));

const navigate = (page, url) => page.navigate(url);
const reload = (page) => page.reload();

// Waits for an expression to hold in the page; gives its last value.
async function waitFor(page, expression, what, seconds = 10) {
  let value;
  for (let tries = 0; tries < seconds * 20; tries++) {
    try {
      value = await page.evaluate(expression);
    } catch {
      value = undefined;  // the page is between two documents
    }
    if (value) return value;
    await sleep(50);
  }
  throw new Error(`${what}: still ${JSON.stringify(value)} after ${seconds} s`);
}

const screenText = (page) =>
    page.evaluate('typeof tutorScreenText === \'function\' ? tutorScreenText() : \'\'');
const waitForScreen = (page, words, what) => waitFor(
    page,
    `typeof tutorScreenText === 'function' && tutorScreenText().includes(${JSON.stringify(words)})`,
    what);

const type = (page, keys) => page.type(keys);
const screenshot = (page, name) => page.screenshot(join(shotsDir, `${name}.png`));

// The sentence the page shows in words over the canvas, if it shows one.
const shownWords = (page) => page.evaluate(`(() => {
  for (const id of ['starting', 'no-script']) {
    const element = document.getElementById(id);
    if (element && element.getClientRects().length > 0 && element.textContent) {
      const box = element.getBoundingClientRect();
      const inView = box.bottom > 0 && box.top < innerHeight && box.width > 0;
      return inView ? element.textContent : '';
    }
  }
  return '';
})()`);

// The rows a screen reader should be given: the screen's, trailing blanks
// trimmed and empty rows left out.
const readableRows = (text) => text.split('\n').map((row) => row.trimEnd()).filter(Boolean);
const readerRows = (page) => page.evaluate(
    '[...document.getElementById(\'screen-text\').children].map((row) => row.textContent)');
async function expectReaderHoldsScreen(page, what) {
  let expected = [];
  let held = [];
  for (let tries = 0; tries < 40; tries++) {
    expected = readableRows(await screenText(page));
    held = await readerRows(page);
    if (expected.length > 0 && JSON.stringify(held) === JSON.stringify(expected)) return;
    await sleep(50);
  }
  throw new Error(`${what}: the screen reader's text is\n${
      held.join('\n')}\nwhere the screen shows\n${expected.join('\n')}`);
}

// The canvas's pixels before and after the device draws its picture whole
// again, in one task of the page, so that nothing else draws in between.
// A partial repaint that put a rectangle anywhere but its place differs.
const redrawnWholeAlike = async (page) => {
  const differing = await page.evaluate(`(() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const before = context.getImageData(0, 0, canvas.width, canvas.height).data;
  Module._twq_redraw();
  const after = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let differing = 0;
  for (let index = 0; index < before.length; index++) if (before[index] !== after[index]) differing++;
  return differing;
})()`);
  return differing;
};

// Each part runs on, whatever failed before it.
const part = test;

// --- A first visit: "Loading…" with the download's progress, the first picture,
// no complaint, the page installable and kept for later ------------------------------
// In the browser's own profile, as installing needs.
const learner = await openPage({isolated: false});
part('a first visit from a sub-path', async () => {
  host.slow.set(`${program}.wasm`, 150);
  await navigate(learner, host.url);
  const seen = new Set();
  for (let tries = 0; tries < 200; tries++) {
    const words = await shownWords(learner);
    if (!words) break;
    seen.add(words);
    if (seen.size === 3) await screenshot(learner, 'loading');
    await sleep(20);
  }
  host.slow.clear();
  const shown = [...seen];
  check(
      shown.every((words) => /^Loading…( \d+ %)?$/.test(words)),
      `the page said ${JSON.stringify(shown)} while loading`);
  check(
      shown.filter((words) => /^Loading… \d+ %$/.test(words)).length >= 2,
      `no progress while loading: ${JSON.stringify(shown)}`);
  await waitForScreen(learner, 'Choose the type of adapter', 'the adapter question');
  check((await shownWords(learner)) === '', 'the loading words stay over the first picture');
  await screenshot(learner, 'normal');

  // Every request of the visit found its file; the tab's icon is the page's own.
  await learner.evaluate('navigator.serviceWorker.ready.then(() => true)');
  await sleep(500);
  const missing = host.log.filter((entry) => entry.status === 404).map((entry) => entry.path);
  check(missing.length === 0, `requests that found nothing: ${missing.join(', ')}`);
  check(host.log.some((entry) => entry.path === `${host.base}icon.svg`), 'no icon was asked for');
  check(
      viewFilesFetched().length === 0,
      `the first visit fetched ${viewFilesFetched().map((entry) => entry.path)}`);
  check(
      complaints(learner).length === 0, `the page complained:\n${complaints(learner).join('\n')}`);
});

part('installable, with its icons', async () => {
  const {installabilityErrors} = await learner.send('Page.getInstallabilityErrors');
  check(
      installabilityErrors.length === 0,
      `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await learner.send('Page.getAppManifest');
  check(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
  const parsed = JSON.parse(manifest.data);
  check(
      parsed.display === 'fullscreen' || parsed.display === 'standalone',
      `the manifest's display is ${parsed.display}`);
  const sizes = parsed.icons.map((icon) => icon.sizes).sort();
  check(
      JSON.stringify(sizes) === JSON.stringify(['192x192', '512x512', 'any']),
      `the manifest's icons are ${JSON.stringify(sizes)}`);
  for (const icon of parsed.icons) {
    const answer = await fetch(new URL(icon.src, host.url));
    check(
        answer.ok && answer.headers.get('content-type') === icon.type,
        `the icon ${icon.src} answers ${answer.status} ${answer.headers.get('content-type')}`);
  }
});

part('the cache holds what a visit needs', async () => {
  const kept = await learner.evaluate(`(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return {names, files: (await cache.keys()).map((request) => request.url).sort()};
  })()`);
  check(kept.names.length === 1, `caches ${JSON.stringify(kept.names)}`);
  check(kept.names[0].startsWith(`${program} ${host.url} `), `the cache is named ${kept.names[0]}`);
  const installed = [
    '', 'icon.svg', 'keypad.css', 'keypad.js', 'keys.js', 'manifest.json', 'progress-button.js',
    'start.js', 'take-over.html', `${program}.js`, `${program}.wasm`
  ];
  const missing = installed.filter((name) => !kept.files.includes(host.url + name));
  check(missing.length === 0, `the cache lacks ${missing} after the install`);
  // The Progress view's files come a while after the tutor has started.
  const cached = () => learner.evaluate(`(async () => {
    const cache = await caches.open(${JSON.stringify(kept.names[0])});
    return (await cache.keys()).map((request) => request.url).sort();
  })()`);
  const expected = [...installed, ...viewFiles].map((name) => host.url + name).sort();
  const files = await until(async () => {
    const now = await cached();
    return now.length >= expected.length && now;
  }, 'the Progress view\'s files in the cache', {tries: 400});
  check(
      JSON.stringify(files) === JSON.stringify(expected), `the cache holds ${JSON.stringify(files)}`);
});

// --- The screen reader's text and the blink ------------------------------------------
part('a screen reader is given each standing screen', async () => {
  const label =
      await learner.evaluate('document.getElementById(\'screen\').getAttribute(\'aria-label\')');
  check(typeof label === 'string' && label.length > 0, 'the canvas has no label');
  check(
      await learner.evaluate(
          'document.getElementById(\'screen-text\').getAttribute(\'aria-live\') === \'polite\''),
      'the screen\'s text is not a polite live region');
  await expectReaderHoldsScreen(learner, 'the adapter question');
  await type(learner, '3');
  await waitForScreen(learner, 'INSTRUCTIONS', 'the EgaVga instructions question');
  await expectReaderHoldsScreen(learner, 'the instructions question');
  // A blinking prompt changes nothing a reader is given.
  const changes = await learner.evaluate(`new Promise((done) => {
    let changes = 0;
    const watch = new MutationObserver((records) => { changes += records.length; });
    watch.observe(document.getElementById('screen-text'),
                  {childList: true, subtree: true, characterData: true});
    setTimeout(() => { watch.disconnect(); done(changes); }, 2000);
  })`);
  check(changes === 0, `the reader's text changed ${changes} times while the prompt blinked`);
  check(
      (await learner.evaluate(
          'document.getElementById(\'screen\').getAttribute(\'aria-label\')')) === label,
      'the canvas\'s label changed');
});

part('a blink repaints only its cell', async () => {
  const canvasArea = await learner.evaluate(
      '(() => { const c = document.getElementById(\'screen\'); return c.width * c.height; })()');
  const before = await learner.evaluate('({...Module.twqStats})');
  await sleep(4000);
  const after = await learner.evaluate('({...Module.twqStats})');
  const blinks = after.draws - before.draws;
  const drawn = after.drawnPixels - before.drawnPixels;
  figures.blinkDrawsIn4s = blinks;
  figures.blinkDrawnPixelsIn4s = drawn;
  figures.blinkDrawnPixelsEach = blinks > 0 ? drawn / blinks : 0;
  figures.canvasPixels = canvasArea;
  // 3.75 changes a second; a timer that fires late may merge two.
  check(blinks >= 10, `only ${blinks} blink changes were drawn in 4 s`);
  check(drawn < canvasArea, `the blinks drew ${drawn} pixels in 4 s, the canvas has ${canvasArea}`);
  // The cursor's cell on a 960x720 canvas, with the smooth step's edge.
  check(
      figures.blinkDrawnPixelsEach <= 16 * 32,
      `each blink drew ${figures.blinkDrawnPixelsEach} pixels`);
  let differing = -1;
  for (let tries = 0; tries < 3 && differing !== 0; tries++) {
    differing = await redrawnWholeAlike(learner);
  }
  check(differing === 0, `after the blinks ${differing} bytes differ from the whole picture`);
});

part('a changed screen repaints only what changed, in its place', async () => {
  await type(learner, 'n\r');
  await waitForScreen(learner, 'Pick a number', 'the EgaVga menu');
  await expectReaderHoldsScreen(learner, 'the menu');
  await sleep(300);
  check((await redrawnWholeAlike(learner)) === 0, 'the menu differs from the whole picture');
  check(
      complaints(learner).length === 0, `the page complained:\n${complaints(learner).join('\n')}`);
});

// --- Offline: the host gone and the network off, the page reloads and plays ----------------
// The network comes back whatever failed, for the parts after this one.
const offlineWhile = async (body) => {
  host.down = true;
  await learner.send(
      'Network.emulateNetworkConditions',
      {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  try {
    await body();
  } finally {
    await learner.send(
        'Network.emulateNetworkConditions',
        {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    host.down = false;
  }
};
part(
    'offline, a reload opens and plays the tutor',
    () => offlineWhile(async () => {
      await reload(learner);
      // The choice of EgaVga was kept: the title, the credits, the question.
      await waitForScreen(learner, 'INSTRUCTIONS', 'the instructions question, offline');
      await type(learner, 'n\r');
      await waitForScreen(learner, 'Pick a number', 'the menu, offline');
      await type(learner, '1');
      await waitForScreen(learner, 'HOW MANY', 'the first drill\'s question, offline');
      // Any address of the page opens it.
      await navigate(learner, `${host.url}?from=the-home-screen`);
      await waitForScreen(learner, 'INSTRUCTIONS', 'the page at another address, offline');
      // So does an address below the page's own, as a bookmark of a lesson,
      // with its files found where they are kept.
      await navigate(learner, `${host.url}lessons/times-tables?from=a-bookmark`);
      await waitForScreen(learner, 'INSTRUCTIONS', 'the page at an address below its own, offline');
      check(
          (await learner.evaluate('location.pathname')) === `${host.base}lessons/times-tables`,
          'the deep link opened at another address');
      await screenshot(learner, 'offline');
      check(host.log.every((entry) => entry.status !== 404), 'a request failed on the way');
      await navigate(learner, host.url);
      // The Progress view, never opened before, sums the logs up offline.
      await waitForScreen(learner, 'INSTRUCTIONS', 'the instructions question, offline again');
      await learner.click('#progress-open');
      await until(
          () => learner.evaluate('document.getElementById("progress")?.hidden === false'),
          'the Progress view, offline');
      const text = await learner.evaluate('document.getElementById("progress").innerText');
      check(
          /No run has been recorded yet|\d+ runs? on \d+ days?/.test(text),
          `the Progress view says offline: ${text}`);
      await learner.evaluate('document.getElementById("progress-back").click()');
    }));

// --- A new build replaces the old one whole --------------------------------------------------
part('a new build takes over, with its own cache', async () => {
  const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
  const oldDigest = worker.match(/cachePrefix \+ '([0-9a-f]+)'/)[1];
  host.replaced.set('service-worker.js', Buffer.from(worker.replace(oldDigest, 'the-next-build')));
  host.replaced.set(
      'index.html',
      Buffer.from(readFileSync(join(site, 'index.html'), 'utf8')
                      .replace('<head>', '<head>\n<meta name="build" content="the next">')));
  // The old build serves this visit, and the browser finds the new worker.
  await reload(learner);
  check(
      !(await learner.evaluate('!!document.querySelector(\'meta[name=build]\')')),
      'the old build\'s worker served the new page before it took over');
  await waitFor(
      learner, 'navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))',
      'the new build\'s worker waiting');
  // The next visit lets it take over and loads again from it. In between,
  // the old build is asked for nothing but the address itself: a request
  // that woke its worker as it was being stopped for the new build would
  // hold the new build back until the worker idled again, half a minute on.
  const asked = [];
  let recording = true;
  learner.on('Network.requestWillBeSent', (event) => {
    if (recording && /^https?:/.test(event.request.url)) {
      asked.push({type: event.type, file: event.request.url.slice(host.url.length)});
    }
  });
  await reload(learner);
  await waitFor(learner, '!!document.querySelector(\'meta[name=build]\')', 'the new build\'s page');
  recording = false;
  const pages = asked.flatMap((request, index) => (request.type === 'Document' ? [index] : []));
  const between = asked.slice(pages[0], pages[pages.length - 1]);
  check(
      pages.length >= 2 && between.every((request) => request.type === 'Document'),
      `while the new build took over, the old one was asked for ${JSON.stringify(between)}`);
  await waitForScreen(learner, 'INSTRUCTIONS', 'the new build\'s tutor');
  const names = await learner.evaluate('caches.keys()');
  check(
      names.length === 1 && names[0].endsWith(' the-next-build'),
      `the caches after the new build: ${JSON.stringify(names)}`);
  host.reset();
});

// The take-over page opened at its own address, with no worker in charge,
// goes on to the tutor rather than waiting for a build that never comes.
part('the take-over page at its own address opens the tutor', async () => {
  const page = await openPage();
  await navigate(page, `${host.url}take-over.html`);
  await waitForScreen(page, 'Choose the type of adapter', 'the adapter question');
  check((await page.evaluate('location.href')) === host.url, 'the tutor opened at another address');
  await browser.send('Target.disposeBrowserContext', {browserContextId: page.browserContextId});
});

// --- Words where the tutor cannot start ---------------------------------------------------------
const cutShort = (name) => readFileSync(join(site, name)).subarray(0, 4000);
const again = 'Copy the whole folder of the page to the web server again, then reload this page.';
const cases = [
  {
    name: 'wasm-missing',
    setUp: () => host.dropped.add(`${program}.wasm`),
    says: `The tutor could not start: the web server has no file ${program}.wasm (error 404). ${
        again}`,
  },
  {
    name: 'wasm-cut-short',
    setUp: () => host.replaced.set(`${program}.wasm`, cutShort(`${program}.wasm`)),
    says: `The tutor could not start: its file ${program}.wasm is damaged. ${again}`,
  },
  {
    name: 'script-missing',
    setUp: () => host.dropped.add(`${program}.js`),
    says:
        `The tutor could not start: the web server has no file ${program}.js (error 404). ${again}`,
  },
  {
    name: 'script-cut-short',
    setUp: () => host.replaced.set(`${program}.js`, cutShort(`${program}.js`)),
    says: `The tutor could not start: its file ${program}.js is damaged. ${again}`,
  },
  {
    name: 'start-missing',
    setUp: () => host.dropped.add('start.js'),
    says: `The tutor could not start: the web server has no file start.js. ${again}`,
  },
  {
    name: 'host-gone-while-loading',
    setUp: () => host.slow.set(`${program}.wasm`, 300),
    // The host goes once the page counts the wasm's download, when it has
    // every other file: a fixed moment would be too soon on a busy machine.
    during: async (page) => {
      await waitFor(
          page, `/^Loading… \\d+ %$/.test(document.getElementById('starting').textContent)`,
          'the wasm\'s download counted');
      host.down = true;
    },
    says: `The tutor could not start: ${program}.wasm could not be loaded, because the network ` +
        'or the web server did not answer. Check the connection, then reload this page.',
  },
  {
    name: 'no-webassembly',
    page: {beforeScripts: 'delete window.WebAssembly;'},
    says: 'The tutor could not start: this browser cannot run WebAssembly, or it is turned off. ' +
        'Open the page in a current Firefox, Chrome, Edge or Safari.',
  },
  {
    name: 'opened-as-a-file',
    url: `file://${resolve(site)}/index.html`,
    says: 'This page was opened as a file, and the browser does not run the tutor from a file. ' +
        'Serve the folder instead: in a terminal, run ' +
        `python3 -m http.server --bind 127.0.0.1 --directory "${resolve(site)}/" 8000` +
        ' and open http://127.0.0.1:8000/ in the browser.',
  },
  {
    name: 'javascript-off',
    page: {scriptsOff: true},
    says: 'The tutor needs JavaScript, which is turned off in this browser. ' +
        'Turn it on for this site, then reload this page.',
  },
];
for (const failure of cases) {
  part(`the words when ${failure.name}`, async () => {
    host.reset();
    if (failure.setUp) failure.setUp();
    const page = await openPage(failure.page);
    const loaded = navigate(page, failure.url || host.url);
    if (failure.during) await failure.during(page);
    await loaded;
    let words = '';
    for (let tries = 0; tries < 100 && words !== failure.says; tries++) {
      words = await shownWords(page);
      await sleep(50);
    }
    await screenshot(page, `failure-${failure.name}`);
    check(words === failure.says, `the page says ${JSON.stringify(words)}`);
    await browser.send('Target.disposeBrowserContext', {browserContextId: page.browserContextId});
  });
}

// --- Figures, in a browser of their own: first picture, processor time -------------------------
part('the figures', async () => {
  const measuring = await Browser.launch();
  try {
    const page = await measuring.page();
    await page.send('Page.enable');
    await page.send(
        'Emulation.setDeviceMetricsOverride', {...viewport, deviceScaleFactor: 1, mobile: false});
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `
      window.__wakeUps = 0;
      for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
        const original = window[name];
        window[name] = function (callback, ...rest) {
          return original.call(window, function (...args) { window.__wakeUps++; return callback.apply(this, args); }, ...rest);
        };
      }`,
    });
    host.reset();
    const loaded = new Promise((done) => page.on('Page.loadEventFired', done));
    await page.send('Page.navigate', {url: host.url});
    await loaded;
    await waitFor(
        page, 'window.Module && Module.twqStats && Module.twqStats.firstDrawAt',
        'the first picture');
    figures.firstPictureMs = await page.evaluate('Module.twqStats.firstDrawAt');
    // What a first visit brings over the network, the worker's copies
    // included, each file gzipped as a host would send it.
    await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
    await sleep(500);
    const sent = host.log.filter((entry) => entry.status === 200);
    figures.firstVisitBytesGzipped = sent.reduce((sum, entry) => sum + entry.gzipped, 0);
    figures.firstVisitFiles = sent.map((entry) => entry.path.slice(host.base.length) || './');
    const early = figures.firstVisitFiles.filter((name) => viewFiles.includes(name));
    check(early.length === 0, `a first visit brings ${early}, which only the Progress view needs`);
    check(
        figures.firstVisitBytesGzipped < pageSizeLimitBytes,
        `a first visit brings ${figures.firstVisitBytesGzipped} bytes gzipped`);
    // The worker takes the page's own downloads from the browser's cache.
    const twice = figures.firstVisitFiles.filter(
        (name, index) => figures.firstVisitFiles.indexOf(name) !== index);
    check(twice.length === 0, `a first visit downloads ${twice.join(', ')} twice`);
    await waitForScreen(page, 'Choose the type of adapter', 'the adapter question');
    await type(page, '3');
    await waitForScreen(page, 'INSTRUCTIONS', 'the instructions question');
    await sleep(1000);

    // The processor time of the page's processes over some seconds: the
    // renderer, and the GPU process, whose compositor puts the canvas on
    // the screen (in software here). Every thread's run time and context
    // switches, as the kernel counts them.
    const seconds = 8;
    const {processInfo} = await measuring.send('SystemInfo.getProcessInfo');
    const processes = (type) =>
        processInfo.filter((process) => process.type === type).map((process) => process.id);
    const threadsOf = (pid) =>
        readdirSync(`/proc/${pid}/task`).map((tid) => `/proc/${pid}/task/${tid}`);
    const taken = (pids) => {
      let nanoseconds = 0;
      let switches = 0;
      for (const thread of pids.flatMap(threadsOf)) {
        try {
          nanoseconds += Number(readFileSync(`${thread}/schedstat`, 'utf8').split(' ')[0]);
          for (const [, count] of readFileSync(`${thread}/status`, 'utf8')
                   .matchAll(/ctxt_switches:\s+(\d+)/g)) {
            switches += Number(count);
          }
        } catch { /* a thread that ended meanwhile */
        }
      }
      return {nanoseconds, switches};
    };
    const kinds = {renderer: processes('renderer'), gpu: processes('GPU')};
    const measure = async () => {
      const before =
          Object.fromEntries(Object.entries(kinds).map(([kind, pids]) => [kind, taken(pids)]));
      const callbacks = await page.evaluate('__wakeUps');
      await sleep(seconds * 1000);
      const result = {
        pageCallbacksPerSecond: ((await page.evaluate('__wakeUps')) - callbacks) / seconds
      };
      for (const [kind, pids] of Object.entries(kinds)) {
        const after = taken(pids);
        result[`${kind}Percent`] =
            ((after.nanoseconds - before[kind].nanoseconds) / (seconds * 1e9)) * 100;
        result[`${kind}WakeUpsPerSecond`] = (after.switches - before[kind].switches) / seconds;
      }
      return result;
    };
    figures.blinkingPrompt = await measure();
    await type(page, 'n\r');
    await waitForScreen(page, 'Pick a number', 'the menu');
    await sleep(1000);
    figures.idleMenu = await measure();
  } finally {
    await measuring.close();
  }
});

after(() => {
  const rounded = JSON.parse(JSON.stringify(
      figures,
      (name, value) => typeof value === 'number' ? Math.round(value * 1000) / 1000 : value));
  console.log(JSON.stringify(rounded, null, 2));
  if (figuresFile) writeFileSync(figuresFile, JSON.stringify(rounded, null, 2) + '\n');
});

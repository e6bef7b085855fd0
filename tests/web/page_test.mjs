// SPDX-License-Identifier: MIT
// The page in headless Chromium, driven as a learner drives it: real key
// events through the DevTools protocol, the screen read from the page's
// test hook and compared with the native program's on the headless device,
// screenshots of each display kind checked by their colours, the
// configuration kept across a reload, and the page's costs measured.
//
//   node page_test.mjs SITE-DIR SCREEN-AFTER-KEYS [FIGURES.json]
import {mkdirSync, readdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';
import {gzipSync} from 'node:zlib';

import {keyEvent} from './devtools.mjs';
import {check, nativeScreen, pageSizeLimitBytes, pixelsOf, siteAndBrowser, story} from './harness.mjs';

const [site, screenAfterKeys, figuresFile] = process.argv.slice(2);
const shotsDir = join(site, '..', 'page-test-screenshots');
mkdirSync(shotsDir, {recursive: true});
// A 960x720 picture, with black bars beside it wide enough for the button
// that shows the on-screen keys, which would otherwise take room of its own.
const viewport = {
  width: 1072,
  height: 720
};
const figures = {};

function fail(message) { check(false, message); }

const {host, browser} = await siteAndBrowser(site);
const origin = host.origin;

// Every file a first visit loads; the large icons only serve installing
// the page, and the Progress view's files come after the tutor has started.
const gzippedSum = (names) =>
    names.map((name) => gzipSync(readFileSync(join(site, name)), {level: 9}).length)
        .reduce((sum, size) => sum + size, 0);
const viewFiles = ['progress.js', 'progress.css', 'tablewright-quickstep-progress.wasm'];
figures.transferredBytesGzipped = gzippedSum(readdirSync(site).filter(
    (name) => !/^icon-\d+\.png$/.test(name) && !viewFiles.includes(name)));
figures.progressViewBytesGzipped = gzippedSum(viewFiles);

// --- The page -----------------------------------------------------------------
const page = await browser.page();
const problems = page.watchProblems();
await page.send('Runtime.enable');
await page.send('Page.enable');
await page.send(
    'Emulation.setDeviceMetricsOverride', {...viewport, deviceScaleFactor: 1, mobile: false});

const load = (url = origin + '/') => page.navigate(url);

const screenText = () =>
    page.evaluate('typeof tutorScreenText === \'function\' ? tutorScreenText() : \'\'');

// Waits until the page shows what the native program shows after the same
// keys, from the same time of day and configuration file.
async function expectNativeScreen(run, what) {
  const expected = nativeScreen(screenAfterKeys, run);
  let shown = '';
  for (let tries = 0; tries < 200; tries++) {
    shown = await screenText();
    if (shown === expected) return shown;
    await sleep(50);
  }
  fail(`${what}: the page shows\n${shown}\nwhere the native program shows\n${expected}`);
}

const press = (character) => page.press(character);
async function type(run, keys) {
  await page.type(keys);
  run.typed += keys;
}

// The screenshot's pixels, kept under the name.
const screenshot = async (name) => pixelsOf(await page.screenshot(join(shotsDir, `${name}.png`)));

const black = [0, 0, 0];
const lightGrey = [0xaa, 0xaa, 0xaa];
const white = [0xff, 0xff, 0xff];
const blue = [0x00, 0x00, 0xaa];
const lightCyan = [0x55, 0xff, 0xff];
// The picture fills the viewport's height; a text row of the 25 is this high.
const rowHeight = viewport.height / 25;
const rowRegion = (row) => ({
  x: 0,
  y: Math.round((row - 1) * rowHeight),
  width: viewport.width,
  height: Math.round(rowHeight)
});

// The text of the line under the last screen; empty while it is hidden.
const ending = async () => page.evaluate(
    '(() => { const e = document.getElementById(\'ending\'); return e.hidden ? \'\' : e.textContent; })()');

// A whole run from the adapter question: the kind chosen, the menu (its
// screenshot checked), one level-1 problem answered from the screen, a full
// line's beep on the way, the results, the closing screen and the end line.
async function wholeRun(run, name, kind, checkMenu) {
  await type(run, kind);
  run.timeOfDay = await page.evaluate('tutorTimeOfDay()');
  await expectNativeScreen(run, `${name}: the instructions question`);
  await type(run, 'n\r');
  await expectNativeScreen(run, `${name}: the menu`);
  checkMenu(await screenshot(`${name.toLowerCase()}-menu`));
  await type(run, '1');
  await expectNativeScreen(run, `${name}: the question for the number of problems`);
  // A line holds 255 characters: the next is refused with a beep. Escape
  // erases the line again.
  await type(run, '1'.repeat(256));
  await expectNativeScreen(run, `${name}: a full line`);
  const tones = await page.evaluate('__tones.map((tone) => [tone.type, tone.frequency.value])');
  check(
      JSON.stringify(tones) === JSON.stringify([['square', 800]]),
      `${name}: the full line sounded ${JSON.stringify(tones)}`);
  await type(run, '\x1b1\r');
  const problem = await expectNativeScreen(run, `${name}: the first level-1 problem`);
  const first = Number(problem.match(/What is\s+(\d+)/)[1]);
  const second = Number(problem.match(/\bx\s+(\d+)/)[1]);
  await type(run, `${first * second}\r`);
  await expectNativeScreen(run, `${name}: the practice-again question`);
  await type(run, 'n\r');
  const results = await expectNativeScreen(run, `${name}: the results`);
  check(/Level 1\s+║\s+1\s/.test(results), `${name}: the results do not count the right answer`);
  await type(run, '\r');
  await expectNativeScreen(run, `${name}: the closing screen`);
  for (let tries = 0; tries < 200 && (await ending()) === ''; tries++) await sleep(50);
  check(
      (await ending()) === 'The tutor has ended. Press a key to start again.',
      `${name}: the end of the run shows "${await ending()}"`);
  {
    // The line under the last screen, which the picture makes room for.
    const shot = await screenshot(`${name.toLowerCase()}-ending`);
    const below = {x: 0, y: viewport.height - 30, width: viewport.width, height: 30};
    check(shot.count(lightGrey, below, 60) > 100, `${name}: the end line is not under the screen`);
  }
}

const cgaMenu = (shot) => {
  check(shot.allGrey(), 'Cga: colours other than black and white');
  check(shot.count(white) > 2000, 'Cga: no white text');
  check(shot.count(black) > shot.width * shot.height * 0.8, 'Cga: the background is not black');
};
const monochromeMenu = (shot) => {
  check(shot.allGrey(), 'Monochrome: colours where the menu has none');
  check(shot.count(lightGrey, rowRegion(11)) > 300, 'Monochrome: the choices are not light grey');
  check(shot.count(white) === 0, 'Monochrome: white where the menu has only light grey');
};

// --- A first visit, and a whole run in Cga -----------------------------------------
// The tones the page starts, to check the beep.
await page.send('Page.addScriptToEvaluateOnNewDocument', {
  source: `
  window.__tones = [];
  const createOscillator = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const tone = createOscillator.call(this);
    window.__tones.push(tone);
    return tone;
  };
`
});
await page.send('Emulation.setVirtualTimePolicy', {policy: 'advance'});
const step = story();
step('a first visit, and a whole run in Cga', async () => {
  await load();
  const runA = {typed: '', configuration: null, timeOfDay: 0};
  await expectNativeScreen(runA, 'a first visit');
  check(
      (await screenText()).includes('Choose the type of adapter you are using'),
      'no adapter question');
  {
    const shot = await screenshot('text-adapter-question');
    check(shot.count(black) > shot.width * shot.height * 0.9, 'text: the page is not black');
    check(shot.count(lightGrey, rowRegion(3)) > 500, 'text: the question is not light grey');
    check(shot.allGrey(), 'text: colours where the adapter question has none');
  }
  await wholeRun(runA, 'Cga', '2', cgaMenu);
});

step('IndexedDB keeps the chosen kind', async () => {
  // The configuration file, as IndexedDB holds it: the five bytes of the disk.
  const kept = await page.evaluate(`new Promise((resolve) => {
  const open = indexedDB.open("/tutor");
  open.onsuccess = () => {
    const files = open.result.transaction("FILE_DATA").objectStore("FILE_DATA");
    const read = files.get("/tutor/TBW-QSTP.CFG");
    read.onsuccess = () => resolve(read.result ? Array.from(read.result.contents) : null);
  };
  open.onerror = () => resolve(null);
})`);
  check(
      JSON.stringify(kept) === JSON.stringify([32, 50, 32, 13, 10]),
      `IndexedDB keeps ${JSON.stringify(kept)}`);
});

// --- A reload goes straight to the Cga title --------------------------------------
step('a reload goes straight to the Cga title', async () => {
  await load();
  const runB = {typed: '', configuration: ' 2 \r\n', timeOfDay: 0};
  await expectNativeScreen(runB, 'the reload');
});

// --- EgaVga, from a fresh choice; a key after the end starts a new run --------------
step('EgaVga, from a fresh choice; a key after the end starts a new run', async () => {
  await page.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
  await load();
  const runC = {typed: '', configuration: null, timeOfDay: 0};
  await expectNativeScreen(runC, 'the visit after the storage was cleared');
  await type(runC, '3');
  await expectNativeScreen(runC, 'the EgaVga instructions question');
  await type(runC, 'n\r');
  await expectNativeScreen(runC, 'the EgaVga menu');
  {
    const shot = await screenshot('egavga-menu');
    check(shot.count(blue) > shot.width * shot.height * 0.8, 'EgaVga: the background is not blue');
    check(shot.count(white, rowRegion(11)) > 300, 'EgaVga: the menu\'s choices are not white');
    check(
        shot.count(lightCyan, rowRegion(11)) > 50,
        'EgaVga: the choices\' numbers are not light cyan');
  }
  await type(runC, '4');
  await expectNativeScreen(runC, 'the EgaVga closing screen');
  for (let tries = 0; tries < 200 && (await ending()) === ''; tries++) await sleep(50);
  await press(' ');
  const runD = {typed: '', configuration: ' 3 \r\n', timeOfDay: 0};
  await expectNativeScreen(runD, 'the run a key started');
  check((await ending()) === '', 'the end line stays after a new run started');
});

// --- Costs, in real time: a new tab of the same profile -----------------------------
// Virtual time cannot be left once entered, so the figures come from a
// second page that never used it.
test('the costs, in real time', async () => {
  const realTime = await browser.page();
  await realTime.send('Page.enable');
  await realTime.send('Performance.enable');
  await realTime.send(
      'Emulation.setDeviceMetricsOverride', {...viewport, deviceScaleFactor: 1, mobile: false});
  // Counts every timer and frame callback the page runs, and notes the keys.
  await realTime.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `
  window.__wakeUps = 0;
  for (const name of ["setTimeout", "setInterval", "requestAnimationFrame"]) {
    const original = window[name];
    window[name] = function (callback, ...rest) {
      return original.call(window, function (...args) { window.__wakeUps++; return callback.apply(this, args); }, ...rest);
    };
  }
  addEventListener("keydown", () => { window.__keyAt = performance.now(); }, true);
`
  });
  {
    const loaded = new Promise((resolve) => realTime.on('Page.loadEventFired', resolve));
    await realTime.send('Page.navigate', {url: origin + '/'});
    await loaded;
  }
  const inRealTime = (expression) => realTime.evaluate(expression);
  for (let tries = 0; tries < 100 &&
       !(await inRealTime('!!(window.Module && Module.twqStats && Module.twqStats.firstDrawAt)'));
       tries++) {
    await sleep(20);
  }
  figures.firstPictureMs = await inRealTime('Module.twqStats.firstDrawAt');
  // The stored EgaVga choice: title, credits, the instructions question.
  realTime.sendKey = (key) =>
      realTime.send('Input.dispatchKeyEvent', {type: 'keyDown', ...key})
          .then(
              () => realTime.send(
                  'Input.dispatchKeyEvent', {type: 'keyUp', key: key.key, code: key.code}));
  for (let tries = 0; tries < 400 &&
       !(await inRealTime('typeof tutorScreenText === \'function\' ? tutorScreenText() : \'\''))
            .includes('INSTRUCTIONS');
       tries++) {
    await sleep(50);
  }
  await realTime.sendKey({key: 'n', code: 'KeyN', text: 'n', windowsVirtualKeyCode: 78});
  await realTime.sendKey(keyEvent('\r'));
  for (let tries = 0; tries < 200 &&
       !(await inRealTime('typeof tutorScreenText === \'function\' ? tutorScreenText() : \'\''))
            .includes('Pick a number');
       tries++) {
    await sleep(50);
  }
  await sleep(500);
  const metric = async (name) => (await realTime.send('Performance.getMetrics'))
                                     .metrics.find((entry) => entry.name === name)
                                     .value;
  const idleSeconds = 5;
  const before = {
    task: await metric('TaskDuration'),
    wakeUps: await inRealTime('__wakeUps'),
    draws: await inRealTime('Module.twqStats.draws')
  };
  await sleep(idleSeconds * 1000);
  const after = {
    task: await metric('TaskDuration'),
    wakeUps: await inRealTime('__wakeUps'),
    draws: await inRealTime('Module.twqStats.draws')
  };
  figures.idleMainThreadPercent = ((after.task - before.task) / idleSeconds) * 100;
  figures.idleWakeUpsPerSecond = (after.wakeUps - before.wakeUps) / idleSeconds;
  figures.idleRepaints = after.draws - before.draws;
  check(
      figures.idleRepaints === 0,
      `the menu was drawn ${figures.idleRepaints} times while nothing changed`);
  // Nothing blinks at the menu, so the wait sets no timer at all.
  check(
      figures.idleWakeUpsPerSecond === 0,
      `the page woke ${figures.idleWakeUpsPerSecond} times a second at the menu`);

  // A key to its repaint: menu choice 1 and the question that follows it.
  await realTime.sendKey({key: '1', code: 'Digit1', text: '1', windowsVirtualKeyCode: 49});
  for (let tries = 0; tries < 100 &&
       !(await inRealTime('typeof tutorScreenText === \'function\' ? tutorScreenText() : \'\''))
            .includes('HOW MANY');
       tries++) {
    await sleep(20);
  }
  figures.keyToRepaintMs = await inRealTime('Module.twqStats.lastDrawAt - __keyAt');
});

// --- Monochrome, from a fresh choice ------------------------------------------------
step('a whole run in Monochrome, from a fresh choice', async () => {
  await page.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
  await load();
  const runE = {typed: '', configuration: null, timeOfDay: 0};
  await expectNativeScreen(runE, 'the visit before the Monochrome run');
  await wholeRun(runE, 'Monochrome', '1', monochromeMenu);
});

// --- An error report: a directory where the file should be -------------------------
step('an error report: a directory where the file should be', async () => {
  await page.storeFile('/tutor/TBW-QSTP.CFG', '{timestamp: new Date(), mode: 0o40755}');
  await load();
  const report = 'The tutor has ended. Press a key to start again.\n' +
      'tablewright-quickstep: error 75 (Path/File access error) at 10\n' +
      'The display kind this browser keeps could not be read or stored. ' +
      'Press F or the button below to forget it and choose again.';
  for (let tries = 0; tries < 200 && (await ending()) === ''; tries++) {
    // A report that waits for a key before the run ends gets one.
    if (tries === 60) await press('\r');
    await sleep(50);
  }
  check((await ending()) === report, `the end of the failed run shows "${await ending()}"`);
  check(/^ 75 {12}10 *$/.test((await screenText()).split('\n')[0]), 'no report on the last screen');

  // The report's line goes to standard error, the console's errors.
  const unexpected = problems.filter((line) => line !== report.split('\n')[1]);
  check(unexpected.length === 0, `the page reported:\n${unexpected.join('\n')}`);
});

test('the figures, and the page\'s size', () => {
  const rounded = Object.fromEntries(Object.entries(figures).map(
      ([name,
        value]) => [name, typeof value === 'number' ? Math.round(value * 1000) / 1000 : value]));
  console.log(JSON.stringify(rounded, null, 2));
  if (figuresFile) writeFileSync(figuresFile, JSON.stringify(rounded, null, 2) + '\n');
  check(
      figures.transferredBytesGzipped < pageSizeLimitBytes,
      `the page is ${figures.transferredBytesGzipped} bytes gzipped`);
});

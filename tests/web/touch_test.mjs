// SPDX-License-Identifier: MIT
// The page for a learner with a touch screen and no keyboard, in headless
// Chromium: a whole run tapped on a phone's on-screen keys (typed lines and
// their editing keys, a level-1 answer, a level-3 answer digit by digit, the
// results and the end line) and compared with the native program's screens;
// where the keys stand at each size, never on the picture; keys typed while
// the page loads; a stored file that ends every run, and the way out of it;
// storage that the browser refuses.
//
//   node touch_test.mjs SITE-DIR SCREEN-AFTER-KEYS [SCREENSHOTS-DIR]
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {check, nativeScreen, siteAndBrowser, until} from './harness.mjs';

const [site, screenAfterKeys, shotsDir = join(site, '..', 'touch-test-screenshots')] =
    process.argv.slice(2);
mkdirSync(shotsDir, {recursive: true});
const {host, browser} = await siteAndBrowser(site);
const figures = {};

// What the tutor reads for each button of the keypad, as the native program
// is given it.
const keyTexts = {
  Enter: '\r',
  Backspace: '\b',
  Escape: '\x1b',
  ArrowLeft: '\0K',
  ArrowRight: '\0M',
};
const keyText = (key) => keyTexts[key] ?? key;
const keypadKeys = [
  '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Y', 'N', 'ArrowLeft', 'ArrowRight', 'Escape',
  'Backspace', 'Enter'
];
const endLine = 'The tutor has ended. Press a key to start again.';
const forgetOffer = 'The display kind this browser keeps could not be read or stored. ' +
    'Press F or the button below to forget it and choose again.';
const unkeptLine =
    'The display kind cannot be kept between visits: this browser does not let the page store it.';

// --- Rectangles -----------------------------------------------------------------
const overlaps = (a, b) => a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5 &&
    a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5;
// Where the 4:3 picture stands in its canvas, letterboxed and centred.
function pictureIn(canvas) {
  const width = Math.min(canvas.width, (canvas.height * 4) / 3);
  const height = (width * 3) / 4;
  return {
    x: canvas.x + (canvas.width - width) / 2,
    y: canvas.y + (canvas.height - height) / 2,
    width,
    height
  };
}

// --- A tab of the browser, set up as a device ----------------------------------------
// The time of the last tap's click, and of every picture put on the canvas.
const noteTapsAndDraws = `
  addEventListener("click", () => { window.__tapAt = performance.now(); }, true);
  window.__drawsAt = [];
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === "screen") __drawsAt.push(performance.now());
    return putImageData.apply(this, args);
  };
`;

// `touch`: a touch screen and nothing else; `virtualTime`: the tutor's pauses
// pass at once (a tab cannot leave virtual time again), with no service
// worker; `scripts`: run in the page before its own.
async function openTab(
    {width, height, touch = false, scale = 1, virtualTime = false, scripts = []}) {
  const page = await browser.page();
  const problems = [];
  const warnings = [];
  const logs = [];
  page.on(
      'Runtime.exceptionThrown', (event) => problems.push(JSON.stringify(event.exceptionDetails)));
  page.on('Runtime.consoleAPICalled', (event) => {
    const text = event.args.map((arg) => arg.value ?? arg.description).join(' ');
    if (event.type === 'error') problems.push(text);
    if (event.type === 'warning') warnings.push(text);
    if (event.type === 'log') logs.push(text);
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send(
      'Emulation.setDeviceMetricsOverride',
      {width, height, deviceScaleFactor: scale, mobile: touch});
  if (touch)
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  for (const source of [...scripts, noteTapsAndDraws]) {
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source});
  }
  if (virtualTime) {
    // The virtual clock is the whole renderer's: a service worker that
    // shares the page's process runs on it too, and its timers, leaping
    // with the tutor's pauses, stop it in the middle of the page's
    // requests. Here the page's requests go to the host; the offline test
    // tries the worker, in real time.
    await page.send('Network.enable');
    await page.send('Network.setBypassServiceWorker', {bypass: true});
    await page.send('Emulation.setVirtualTimePolicy', {policy: 'advance'});
  }

  const tab = {
    page,
    problems,
    warnings,
    // How many runs have ended, as the console tells.
    runsEnded: () => logs.filter((text) => text.includes('the run ended with status')).length,
    eval: (expression) => page.evaluate(expression),
    navigate: () => page.navigate(host.url),
    screen: () => page.evaluate('typeof tutorScreenText === "function" ? tutorScreenText() : ""'),
    ending: () => page.evaluate(
        '(() => { const e = document.getElementById("ending"); return e.hidden ? "" : e.textContent; })()'),
    rect: (selector) => page.rect(selector),
    // A finger's tap on a touch screen, a mouse's click elsewhere.
    async tap(selector) {
      const box = await tab.rect(selector);
      check(box, `nothing to tap at ${selector}`);
      const x = box.x + box.width / 2;
      const y = box.y + box.height / 2;
      if (touch) {
        await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
        await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        return;
      }
      await page.click(selector);
    },
    // A key of the keypad, noted in the run for the native program.
    async tapKey(run, key) {
      await tab.tap(`#keypad-keys [data-key="${key}"]`);
      run.typed += keyText(key);
    },
    async tapKeys(run, keys) {
      for (const key of keys) await tab.tapKey(run, key);
    },
    // A key of a keyboard: one character, or Enter as "\r".
    async press(run, character) {
      await page.press(character);
      run.typed += character;
    },
    // Waits until the page shows what the native program shows.
    // The time of day that seeds the run is read once the run shows a screen.
    async expectNative(run, what, waits = {}) {
      if (run.timeOfDay === null) {
        await until(async () => (await tab.screen()) !== '', `${what}: a first screen`);
        run.timeOfDay = await page.evaluate('tutorTimeOfDay()');
      }
      const expected = nativeScreen(screenAfterKeys, run);
      let shown = '';
      try {
        await until(async () => (shown = await tab.screen()) === expected, what, waits);
      } catch {
        throw new Error(
            `${what}: the page shows\n${shown}\nwhere the native program shows\n${expected}`);
      }
    },
    shot: (name) => page.screenshot(join(shotsDir, `${name}.png`)),
    keysShown: () => page.evaluate('!document.getElementById("keypad-keys").hidden'),
    // The file the page keeps, as IndexedDB holds it; null when none.
    stored: () => page.evaluate(`new Promise((resolve) => {
      const open = indexedDB.open("/tutor");
      open.onsuccess = () => {
        const database = open.result;
        // An open connection would block the page's own, so it closes at once.
        if (!database.objectStoreNames.contains("FILE_DATA")) {
          database.close();
          return resolve(null);
        }
        const read = database.transaction("FILE_DATA").objectStore("FILE_DATA").get("/tutor/TBW-QSTP.CFG");
        read.onsuccess = () => {
          database.close();
          resolve(read.result ? Array.from(read.result.contents || []) : null);
        };
      };
      open.onerror = () => resolve(null);
    })`),
    // A first visit: no stored file, and nothing a worker could serve from
    // a cache in place of the site (a slow one, where a test makes it so).
    async forgetSite() {
      await page.send(
          'Storage.clearDataForOrigin',
          {origin: host.origin, storageTypes: 'indexeddb,service_workers,cache_storage'});
    },
    noProblems(what) {
      check(problems.length === 0, `${what}: the page reported:\n${problems.join('\n')}`);
    },
  };
  return tab;
}

// The product of the factors a problem's screen shows.
function factorsProduct(screen) {
  return Number(screen.match(/What is\s+(\d+)/)[1]) * Number(screen.match(/\bx\s+(\d+)/)[1]);
}

const newRun = (configuration = null) => ({typed: '', configuration, timeOfDay: null});
const drawn = (tab) => until(
    () => tab.eval('!!(window.Module && Module.twqStats && Module.twqStats.draws > 0)'),
    'the first picture');

// --- A whole run on a phone, tapped ---------------------------------------------------
test('a whole run on a phone, tapped', async () => {
  const phone = await openTab({width: 390, height: 844, touch: true, scale: 2, virtualTime: true});
  await phone.forgetSite();
  await phone.navigate();
  const run = newRun();
  await phone.expectNative(run, 'phone: the adapter question');
  check(await phone.keysShown(), 'phone: the on-screen keys did not show by themselves');
  const labels = await phone.eval(`Array.from(document.querySelectorAll("#keypad-keys button"),
      (button) => [button.dataset.key, button.textContent])`);
  check(
      JSON.stringify(labels.map(([key]) => key).sort()) === JSON.stringify([...keypadKeys].sort()),
      `phone: the keypad holds ${JSON.stringify(labels)}`);
  for (const [key, text] of labels) {
    const name = await phone.page.accessibleName(`#keypad-keys [data-key="${key}"]`);
    check(text.trim() !== '' && name.trim() !== '', `phone: the ${key} key has no label`);
    // A written label's words are words of the name, for speech input
    // ("press Esc"); a sign has a name of words.
    check(
        !/\w/.test(text) || text.split(/\s+/).every((word) => name.split(/\s+/).includes(word)),
        `phone: the key labelled "${text}" is named "${name}"`);
  }

  await phone.tapKey(run, '2');
  await phone.expectNative(run, 'phone: the Cga instructions question');
  await phone.tapKeys(run, ['N', 'Enter']);
  await phone.expectNative(run, 'phone: the menu');
  // A tapped key looks pressed no longer once the finger has left it.
  const looks = await phone.eval(`Array.from(document.querySelectorAll("#keypad-keys button"),
      (button) => getComputedStyle(button).backgroundColor)`);
  check(
      looks.every((look) => look === 'rgb(34, 34, 34)'),
      `phone: after the taps the keys look ${JSON.stringify(looks)}`);
  await phone.shot('phone-portrait-menu');
  await phone.tapKey(run, '1');
  await phone.expectNative(run, 'phone: the question for the number of problems');
  // The editing keys on a typed line: a key back, a character erased before
  // the cursor, the cursor forward again, and Escape's empty line.
  await phone.tapKeys(run, ['3', '1', 'ArrowLeft', 'Backspace']);
  await phone.expectNative(run, 'phone: a line edited with Left and Backspace');
  await phone.tapKeys(run, ['ArrowRight', 'Escape']);
  await phone.expectNative(run, 'phone: a line erased with Escape');
  await phone.tapKeys(run, ['1', 'Enter']);
  await phone.expectNative(run, 'phone: the first level-1 problem');
  await phone.tapKeys(run, [...String(factorsProduct(await phone.screen())), 'Enter']);
  await phone.expectNative(run, 'phone: the practice-again question after a right answer');
  await phone.shot('phone-portrait-answered');
  // Practice again: a level-3 problem, its answer entered digit by digit
  // from the units leftwards.
  await phone.tapKeys(run, ['Y', 'Enter']);
  await phone.expectNative(run, 'phone: the menu again');
  await phone.tapKeys(run, ['3', '1', 'Enter']);
  await phone.expectNative(run, 'phone: the level-3 problem');
  const digits = [...String(factorsProduct(await phone.screen()))].reverse();
  // Three digits fill the row; fewer wait for Enter.
  await phone.tapKeys(run, digits.length < 3 ? [...digits, 'Enter'] : digits);
  await phone.expectNative(run, 'phone: the practice-again question after level 3');
  await phone.tapKeys(run, ['N', 'Enter']);
  await phone.expectNative(run, 'phone: the results');
  const results = await phone.screen();
  check(
      /Level 1\s+║\s+1\s/.test(results) && /Level 3\s+║\s+1\s/.test(results),
      'phone: the results miss a right answer');
  await phone.tapKey(run, 'Enter');
  await phone.expectNative(run, 'phone: the closing screen');
  await until(async () => (await phone.ending()) === endLine, 'phone: the end line');
  check(!(await phone.rect('#forget')), 'phone: a run that ended well offers to forget its file');
  await phone.shot('phone-portrait-ending');
  check(
      JSON.stringify(await phone.stored()) === JSON.stringify([32, 50, 32, 13, 10]),
      'phone: the chosen kind was not kept');
  check(
      await phone.eval('!document.activeElement || !document.activeElement.closest("#keypad")'),
      'phone: a key of the keypad took the focus');
  // Any key starts the next run, which reads the kind kept by this one.
  await phone.tapKey(newRun(), '5');
  await phone.expectNative(newRun(' 2 \r\n'), 'phone: the next run, from a key of the keypad');
  check((await phone.ending()) === '', 'phone: the end line stays in the next run');
  phone.noProblems('phone');
});

// --- Where the keys stand, at each size -------------------------------------------------
// A phone, as it turns.
const portraitPhone = {
  width: 390,
  height: 844,
  deviceScaleFactor: 1,
  mobile: true,
  screenOrientation: {type: 'portraitPrimary', angle: 0}
};
const landscapePhone = {
  width: 844,
  height: 390,
  deviceScaleFactor: 1,
  mobile: true,
  screenOrientation: {type: 'landscapePrimary', angle: 90}
};
// In a tab of real time, where the tap to its repaint is measured too.
const layouts = [
  {name: 'phone-portrait', width: 390, height: 844, touch: true, keys: 'below'},
  {name: 'phone-landscape', width: 844, height: 390, touch: true, keys: 'beside'},
  {name: 'tablet-portrait', width: 768, height: 1024, touch: true, keys: 'below'},
  {name: 'tablet-landscape', width: 1024, height: 768, touch: true, keys: 'beside'},
  {name: 'desktop', width: 1280, height: 800, touch: false, keys: 'hidden'},
  {name: 'desktop-4x3', width: 960, height: 720, touch: false, keys: 'hidden'},
];

// Checks the keys (if shown) and the toggle against the picture.
async function checkLayout(tab, name, keys) {
  const canvas = await tab.rect('#screen');
  const picture = pictureIn(canvas);
  const viewport = await tab.eval('({width: innerWidth, height: innerHeight})');
  const panel = (await tab.keysShown()) ? await tab.rect('#keypad') : null;
  const toggle = await tab.rect('#keypad-toggle');
  check(
      (panel !== null) === (keys !== 'hidden'),
      `${name}: the keys are ${panel ? 'shown' : 'hidden'}`);
  check(
      toggle && toggle.width >= 44 && toggle.height >= 44,
      `${name}: the toggle is ${JSON.stringify(toggle)}`);
  check(!overlaps(toggle, picture), `${name}: the toggle covers the picture`);
  // Nor do they cover the lines under the picture.
  for (const line of ['#ending', '#forget', '#unkept']) {
    const box = await tab.rect(line);
    check(!box || !overlaps(box, panel || toggle), `${name}: the keys cover ${line}`);
  }
  if (panel) {
    check(
        !overlaps(panel, picture) && !overlaps(panel, canvas),
        `${name}: the keys cover the picture`);
    if (keys === 'below')
      check(panel.y >= canvas.y + canvas.height - 0.5, `${name}: the keys are not below`);
    if (keys === 'beside')
      check(panel.x >= canvas.x + canvas.width - 0.5, `${name}: the keys are not beside`);
    const buttons =
        await tab.eval(`Array.from(document.querySelectorAll("#keypad-keys button"), (button) => {
        const {x, y, width, height} = button.getBoundingClientRect(); return {x, y, width, height}; })`);
    for (const button of buttons) {
      check(
          button.width >= 44 && button.height >= 44,
          `${name}: a key is ${button.width}x${button.height}`);
      check(
          button.x >= 0 && button.y >= 0 && button.x + button.width <= viewport.width + 0.5 &&
              button.y + button.height <= viewport.height + 0.5,
          `${name}: a key stands outside the page`);
    }
  }
  // The picture is drawn for the space the keys leave, pixel for pixel.
  await until(
      () => tab.eval(`(() => {
    const canvas = document.getElementById("screen");
    return canvas.width === Math.round(canvas.clientWidth * devicePixelRatio) &&
        canvas.height === Math.round(canvas.clientHeight * devicePixelRatio);
  })()`),
      `${name}: the picture is not drawn for the canvas's space`);
}

// The page's words, at their longest where the tutor cannot start, stand
// over the canvas and clear of the keys, as they do while it loads.
async function checkWords(layout) {
  const tab = await openTab({...layout, scripts: ['delete window.WebAssembly;']});
  await tab.forgetSite();
  await tab.navigate();
  const lines = await until(
      () => tab.eval(`(() => {
    const words = document.getElementById("starting");
    if (!words.classList.contains("failed")) return null;
    const range = document.createRange();
    range.selectNodeContents(words);
    return Array.from(range.getClientRects(), ({x, y, width, height}) => ({x, y, width, height}));
  })()`),
      `${layout.name}: the words where the tutor cannot start`);
  const canvas = await tab.rect('#screen');
  const keys =
      (await tab.keysShown()) ? await tab.rect('#keypad') : await tab.rect('#keypad-toggle');
  for (const line of lines) {
    check(!overlaps(line, keys), `${layout.name}: the words run under the keys`);
    check(
        line.x >= canvas.x - 0.5 && line.x + line.width <= canvas.x + canvas.width + 0.5 &&
            line.y >= canvas.y - 0.5 && line.y + line.height <= canvas.y + canvas.height + 0.5,
        `${layout.name}: the words run off the canvas`);
  }
  await tab.shot(`${layout.name}-words`);
}

for (const layout of layouts) {
  test(`where the keys stand: ${layout.name}`, async () => {
    const tab = await openTab(layout);
    await tab.forgetSite();
    await tab.navigate();
    await tab.expectNative(newRun(), `${layout.name}: the adapter question`);
    await drawn(tab);
    await checkLayout(tab, layout.name, layout.keys);
    await tab.shot(`${layout.name}`);
    if (layout.keys === 'hidden') {
      // The toggle shows the keys on any device, and hides them again.
      await tab.tap('#keypad-toggle');
      await checkLayout(tab, `${layout.name} with the keys shown`, 'beside');
      await tab.shot(`${layout.name}-keys`);
      await tab.tap('#keypad-toggle');
      await checkLayout(tab, `${layout.name} with the keys hidden again`, 'hidden');
      // A touch screen that reports a fine pointer shows them at its first
      // touch, on a new visit: the learner's choice above outlasts the guess.
      await tab.navigate();
      await drawn(tab);
      const canvas = await tab.rect('#screen');
      const point = {x: canvas.x + 10, y: canvas.y + 10};
      await tab.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
      await tab.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await until(() => tab.keysShown(), `${layout.name}: a first touch did not show the keys`);
      await checkLayout(tab, `${layout.name} after a first touch`, 'beside');
    } else {
      // Hidden by the learner, they stay hidden at the next touch.
      await tab.tap('#keypad-toggle');
      await checkLayout(tab, `${layout.name} with the keys hidden`, 'hidden');
      await tab.tap('#screen');
      check(
          !(await tab.keysShown()),
          `${layout.name}: a touch brought back the keys the learner hid`);
      await tab.tap('#keypad-toggle');
      await checkLayout(tab, `${layout.name} with the keys shown again`, layout.keys);
    }
    if (layout.name === 'phone-portrait') {
      // A tap to its repaint, in real time: the letter a tap types at the
      // instructions question, which stores nothing on the way.
      const run = newRun();
      await tab.tapKey(run, '2');
      // The title and the credits take their ten seconds.
      await tab.expectNative(run, 'the instructions question in real time', {tries: 600});
      await tab.tapKey(run, 'N');
      await tab.expectNative(run, 'the N tapped at the instructions question');
      figures.keypadTapToRepaintMs =
          await tab.eval('__drawsAt.find((at) => at > __tapAt) - __tapAt');
      // Turned on its side, the keys go beside the picture.
      await tab.page.send('Emulation.setDeviceMetricsOverride', landscapePhone);
      await checkLayout(tab, 'phone turned to landscape', 'beside');
    }
    tab.noProblems(layout.name);
    await checkWords(layout);
  });
}

// --- Keys typed while the page loads ----------------------------------------------------
test('keys typed while the page loads', async () => {
  const phone = await openTab({width: 390, height: 844, touch: true, virtualTime: true});
  await phone.forgetSite();
  host.delays['tablewright-quickstep.wasm'] = 1500;
  const loaded = phone.navigate();
  await until(
      () => phone.eval('!!document.getElementById("keypad-keys")'), 'the keypad while loading');
  // A keyboard's 2, the keypad's N and the keyboard's Enter, before the
  // program runs: the adapter question takes the 2 and the instructions
  // question the rest.
  const run = newRun();
  await phone.press(run, '2');
  await phone.tapKey(run, 'N');
  await phone.press(run, '\r');
  check(
      !(await phone.eval('!!(window.Module && Module.calledRun)')),
      'the program ran before the keys');
  await loaded;
  delete host.delays['tablewright-quickstep.wasm'];
  await phone.expectNative(run, 'the keys typed while the page loaded');
  phone.noProblems('typing early');
});

// --- A stored file that ends every run, and the way out ---------------------------------
const failingFiles = [
  {
    name: '1e40, too large a number',
    entry: '{timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode("1e40")}',
    report: 'tablewright-quickstep: error 6 (Overflow) at 10',
    wayOut: 'button',
  },
  {
    name: 'a folder in its place',
    entry: '{timestamp: new Date(), mode: 0o40755}',
    report: 'tablewright-quickstep: error 75 (Path/File access error) at 10',
    wayOut: 'F',
  },
];
for (const failing of failingFiles) {
  test(`a stored file that ends every run: ${failing.name}`, async () => {
    const phone = await openTab({width: 390, height: 844, touch: true, virtualTime: true});
    await phone.forgetSite();
    await phone.navigate();
    await phone.expectNative(newRun(), `${failing.name}: the first visit`);
    await phone.page.storeFile('/tutor/TBW-QSTP.CFG', failing.entry);
    const offered = [endLine, failing.report, forgetOffer].join('\n');
    for (const attempt of ['the visit', 'a key of the keypad']) {
      if (attempt === 'the visit') {
        await phone.navigate();
      } else {
        // Any other key starts again, and the file fails again.
        const ended = phone.runsEnded();
        await phone.tapKey(newRun(), '5');
        await until(
            () => phone.runsEnded() > ended, `${failing.name}: the key did not start a run`);
      }
      await until(
          async () => (await phone.ending()) === offered,
          `${failing.name}, after ${attempt}: the end line offers to forget the file ` +
              `(it reads "${await phone.ending()}")`);
      const forget = await phone.rect('#forget');
      check(forget && forget.height >= 44, `${failing.name}: no button to forget the file`);
      check(
          !overlaps(forget, pictureIn(await phone.rect('#screen'))),
          `${failing.name}: the button covers the picture`);
    }
    // The offer's lines leave the keys their room, upright and on its side.
    await checkLayout(phone, `${failing.name}: the offer`, 'below');
    await phone.page.send('Emulation.setDeviceMetricsOverride', landscapePhone);
    await checkLayout(phone, `${failing.name}: the offer on its side`, 'beside');
    await phone.shot(
        `stored-file-fails-${failing.wayOut === 'F' ? 'folder' : 'overflow'}-landscape`);
    await phone.page.send('Emulation.setDeviceMetricsOverride', portraitPhone);
    await phone.shot(`stored-file-fails-${failing.wayOut === 'F' ? 'folder' : 'overflow'}`);
    if (failing.wayOut === 'button') {
      await phone.tap('#forget');
    } else {
      await phone.press(newRun(), 'F');
    }
    const fresh = newRun();
    await phone.expectNative(fresh, `${failing.name}: the adapter question after forgetting`);
    check(
        (await phone.ending()) === '' && !(await phone.rect('#forget')),
        `${failing.name}: the offer stays`);
    await phone.tapKey(fresh, '3');
    await until(
        async () => JSON.stringify(await phone.stored()) === JSON.stringify([32, 51, 32, 13, 10]),
        `${failing.name}: the new choice was not kept`);
    // The forgotten file's report went to the console as the run's standard
    // error; nothing else did.
    const unexpected = phone.problems.filter((line) => line !== failing.report);
    check(unexpected.length === 0, `${failing.name}: the page reported:\n${unexpected.join('\n')}`);
  });
}

// --- Storage the browser refuses ------------------------------------------------------
const refusals = [
  {
    name: 'no IndexedDB',
    script: 'Object.defineProperty(window, "indexedDB", {value: undefined, configurable: true});',
  },
  {
    name: 'IndexedDB refused when asked for',
    script: `Object.defineProperty(window, "indexedDB", {configurable: true,
        get() { throw new DOMException("The operation is insecure.", "SecurityError"); }});`,
  },
  {
    name: 'the database refused, as where site data is blocked',
    script: `IDBFactory.prototype.open = function () {
        const request = {error: new DOMException("The user denied permission to access the database.", "UnknownError")};
        setTimeout(() => request.onerror && request.onerror({target: request, preventDefault() {}}));
        return request;
      };`,
  },
  {
    name: 'a write refused at once',
    script: `IDBObjectStore.prototype.put = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };`,
  },
  {
    name: 'a write dropped when it is committed',
    script: `{ const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          const request = put.apply(this, args);
          this.transaction.abort();
          return request;
        }; }`,
  },
];
for (const refusal of refusals) {
  test(`storage the browser refuses: ${refusal.name}`, async () => {
    const tab =
        await openTab({width: 1072, height: 720, virtualTime: true, scripts: [refusal.script]});
    const lineShown = async () => {
      const text = await tab.eval('document.body.innerText');
      return text.split(unkeptLine).length - 1;
    };
    await tab.forgetSite();
    await tab.navigate();
    const run = newRun();
    await tab.expectNative(run, `${refusal.name}: the adapter question`);
    // The first visit already writes the file, empty, before the question.
    await until(async () => (await lineShown()) === 1, `${refusal.name}: the line at the question`);
    await tab.press(run, '2');
    await tab.expectNative(run, `${refusal.name}: the instructions question`);
    check(
        (await lineShown()) === 1,
        `${refusal.name}: the line shows ${await lineShown()} times after the choice`);
    const line = await tab.rect('#unkept');
    const canvas = await tab.rect('#screen');
    check(
        line.y >= canvas.y + canvas.height - 0.5,
        `${refusal.name}: the line is not under the picture`);
    if (refusal.name === 'no IndexedDB') await tab.shot('storage-refused');
    // The tutor goes on with the file in memory: a second run reads it.
    for (const key of 'N\r4') await tab.press(run, key);
    await until(
        async () => (await tab.ending()) === endLine, `${refusal.name}: the end of the run`);
    await tab.press(newRun(), ' ');
    await tab.expectNative(
        newRun(' 2 \r\n'), `${refusal.name}: the next run, with the kind in memory`);
    check((await lineShown()) === 1, `${refusal.name}: the line shows ${await lineShown()} times`);
    const said = tab.warnings.filter((text) => text.includes('cannot be kept'));
    check(said.length === 1, `${refusal.name}: the console said it ${said.length} times`);
    tab.noProblems(refusal.name);
    // A new visit asks again, since nothing was kept.
    await tab.navigate();
    await tab.expectNative(newRun(), `${refusal.name}: the next visit`);
  });
}

test('the figures', () => {
  console.log(JSON.stringify(
      figures, (name, value) => (typeof value === 'number' ? Math.round(value * 10) / 10 : value),
      2));
});

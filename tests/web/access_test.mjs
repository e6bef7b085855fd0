// SPDX-License-Identifier: MIT
// The page for a learner who cannot see it or use a mouse, in headless
// Chromium: what a screen reader is given through a whole run (each
// screen once as it stands, the feedback of the timed pauses, a problem
// posed again, the results, the closing screen, and nothing for a typed
// key); Tab from the tutor to the page's buttons and back, with the tutor's
// keys unchanged; the Progress view as a modal dialog, opened with Enter or
// Space, the focus kept inside and given back, with visible focus rings; a
// steady cursor where less motion is asked for; and the Progress view of a
// page that could not start.
//
//   node access_test.mjs SITE-DIR SCREEN-AFTER-KEYS [SCREENSHOTS-DIR]
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {check, nativeScreen, pixelsOf, siteAndBrowser, story, until} from './harness.mjs';

const [site, screenAfterKeys, shotsDir = join(site, '..', 'access-test-screenshots')] =
    process.argv.slice(2);
mkdirSync(shotsDir, {recursive: true});
const {host, browser} = await siteAndBrowser(site);

// What a screen reader speaks of each change of the live region: the rows
// put in it, in order, one entry a change.
const noteReaderText = `
  window.__readerTexts = [];
  addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("screen-text");
    // Only the tutor's page has one, not the Progress view's frames.
    if (!region) return;
    new MutationObserver((records) => {
      const added = records.flatMap((record) => Array.from(record.addedNodes, (row) => row.textContent));
      if (added.length > 0) __readerTexts.push(added.join("\\n"));
    }).observe(region, {childList: true, subtree: true, characterData: true});
  });
`;

// `virtualTime`: the tutor's pauses pass at once, without the service
// worker, whose timers the virtual clock would leap past.
async function openTab({virtualTime = false, scripts = [], media = []} = {}) {
  const page = await browser.page();
  page.problems = page.watchProblems();
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send(
      'Emulation.setDeviceMetricsOverride',
      {width: 1072, height: 720, deviceScaleFactor: 1, mobile: false});
  await page.send('Emulation.setEmulatedMedia', {features: media});
  for (const source of [noteReaderText, ...scripts]) {
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source});
  }
  if (virtualTime) {
    await page.send('Network.enable');
    await page.send('Network.setBypassServiceWorker', {bypass: true});
    await page.send('Emulation.setVirtualTimePolicy', {policy: 'advance'});
  }
  await page.send(
      'Storage.clearDataForOrigin',
      {origin: host.origin, storageTypes: 'indexeddb,service_workers,cache_storage'});
  return page;
}

const screenOf = (page) =>
    page.evaluate('typeof tutorScreenText === "function" ? tutorScreenText() : ""');
// Waits until the page shows what the native program shows after the
// same keys; the time of day that seeds the run is read at its first screen.
async function expectNative(page, run, what) {
  if (run.timeOfDay === null) {
    await until(async () => (await screenOf(page)) !== '', `${what}: a first screen`);
    run.timeOfDay = await page.evaluate('tutorTimeOfDay()');
  }
  const expected = nativeScreen(screenAfterKeys, run);
  let shown = '';
  try {
    await until(async () => (shown = await screenOf(page)) === expected, what);
  } catch {
    throw new Error(
        `${what}: the page shows\n${shown}\nwhere the native program shows\n${expected}`);
  }
  return shown;
}
async function type(page, run, keys) {
  await page.type(keys);
  run.typed += keys;
}
const product = (shown) =>
    Number(shown.match(/What is\s+(\d+)/)[1]) * Number(shown.match(/\bx\s+(\d+)/)[1]);
const focused = (page) => page.evaluate(
    '(() => { const at = document.activeElement; return at ? at.id || at.tagName : null; })()');
const viewShown = (page) => page.evaluate('!document.getElementById("progress").hidden');

// --- What a screen reader is given through a whole run ------------------------------
// Monochrome, whose feedback is in words: level 1 with two problems, the
// first answered wrong once and then right, the second right at once.
const step = story();
const reader = await openTab({virtualTime: true});
const readerRun = {
  typed: '',
  configuration: null,
  timeOfDay: null
};
step('a screen reader hears each screen of a whole run once', async () => {
  await reader.navigate(host.url);
  await expectNative(reader, readerRun, 'the adapter question');
  check(
      (await reader.evaluate(
          'document.getElementById("screen-text").getAttribute("aria-live")')) === 'polite',
      'the screen\'s text is not a polite live region');
  await type(reader, readerRun, '1');
  await expectNative(reader, readerRun, 'the instructions question');
  await type(reader, readerRun, 'n\r');
  await expectNative(reader, readerRun, 'the menu');
  await type(reader, readerRun, '1');
  await expectNative(reader, readerRun, 'the question for the number of problems');
  await type(reader, readerRun, '2\r');
  const first = await expectNative(reader, readerRun, 'the first problem');
  // A wrong answer typed slowly, as a learner who listens types: each key
  // waits until the reader has had its moment.
  for (const key of`${product(first) + 1}\r`) {
    await type(reader, readerRun, key);
    await sleep(400);
  }
  await expectNative(reader, readerRun, 'the first problem posed again');
  await type(reader, readerRun, `${product(first)}\r`);
  const second = await expectNative(reader, readerRun, 'the second problem');
  await type(reader, readerRun, `${product(second)}\r`);
  await expectNative(reader, readerRun, 'the practice-again question');
  await type(reader, readerRun, 'n\r');
  await expectNative(reader, readerRun, 'the results');
  await type(reader, readerRun, '\r');
  await expectNative(reader, readerRun, 'the closing screen');
  await until(() => reader.evaluate('!document.getElementById("ending").hidden'), 'the end line');
  // The closing screen's last part stands at the end line's wait, until
  // the region holds the whole screen.
  await until(async () => {
    const rows = (await screenOf(reader)).split('\n').map((row) => row.trimEnd()).filter(Boolean);
    const held = await reader.evaluate(
        'Array.from(document.getElementById("screen-text").children, (row) => row.textContent)');
    return JSON.stringify(rows) === JSON.stringify(held);
  }, 'the closing screen read out');

  const texts = await reader.evaluate('__readerTexts');
  // Each screen as it stands; a screen that grows (the results' heading,
  // then its table; the closing screen's thanks, its box, its notice) is
  // read where it grew.
  const kinds = [
    ['the adapter question', /Choose the type of adapter/],
    ['the title', />>> Tablewright-Quickstep <<</],
    ['the credits', /CREDITS:/],
    ['the instructions question', /INSTRUCTIONS/],
    ['the menu', /Pick a number/],
    ['the number of problems', /HOW MANY PROBLEMS/],
    ['a problem', /PROBLEM #/],
    ['a wrong answer', /^\s*You got it wrong!$/],
    ['a right answer', /^\s*You got it correct!$/],
    ['the practice-again question', /practice again/],
    ['the results\' heading', /^\s*RESULTS\n\s*-+$/],
    ['the results', /Level 1/],
    ['the thanks', /^\s*THANK YOU FOR USING \.+$/],
    ['the closing box', /^\s*╔═+╗\n\s*║\s+Tablewright-Quickstep\s+║/],
    ['the closing notice', /^\s*║ Bright-Loom times tables v1\.0 ║$/],
  ];
  const kindOf = (text) => (kinds.find(([, pattern]) => pattern.test(text)) || ['?'])[0];
  const heard = texts.map(kindOf);
  const expected = [
    'the adapter question', 'the title', 'the credits', 'the instructions question', 'the menu',
    'the number of problems', 'a problem', 'a wrong answer', 'a problem', 'a right answer',
    'a problem', 'a right answer', 'the practice-again question', 'the results\' heading',
    'the results', 'the thanks', 'the closing box', 'the closing notice'
  ];
  check(
      JSON.stringify(heard) === JSON.stringify(expected),
      `the reader heard ${JSON.stringify(heard)}:\n${texts.join('\n---\n')}`);
  // The first problem, the same both times, and read whole: no typed digit
  // on it, since the reader echoes typed keys itself.
  const problems = texts.filter((text) => /PROBLEM #/.test(text));
  check(
      problems[0] === problems[1] && /PROBLEM #\s*1/.test(problems[0]) &&
          /PROBLEM #\s*2/.test(problems[2]),
      `the problems read were:\n${problems.join('\n---\n')}`);
  check(
      problems.every((text) => /----\s*$/.test(text)),
      `a problem was read with its typed answer:\n${problems.join('\n---\n')}`);
  const results = texts[heard.indexOf('the results')];
  check(/Level 1\D+1\D+1/.test(results), `the results read are:\n${results}`);
});

// --- Tab, the tutor's keys, and the Progress view as a dialog ------------------------------
step('Tab goes from the tutor to the page\'s buttons and back', async () => {
  check(
      /Tab goes on to the page's buttons/.test(
          await reader.evaluate('document.getElementById("screen").getAttribute("aria-label")')),
      'the canvas\'s label does not say where Tab goes');
  // The run has ended; a key starts the next, which reads the kind kept.
  const run = {typed: '', configuration: ' 1 \r\n', timeOfDay: null};
  await reader.press(' ');
  await until(() => reader.evaluate('document.getElementById("ending").hidden'), 'the next run');
  await expectNative(reader, run, 'the next run\'s instructions question');
  check((await focused(reader)) === 'screen', `the focus is on ${await focused(reader)}`);
  const order = [];
  for (const shift of [false, false, true, true]) {
    await reader.press('\t', {shift});
    order.push(await focused(reader));
  }
  check(
      JSON.stringify(order) ===
          JSON.stringify(['keypad-toggle', 'progress-open', 'keypad-toggle', 'screen']),
      `Tab and Shift+Tab went to ${JSON.stringify(order)}`);
  // Back at the canvas, the tutor's keys are the tutor's, Tab none of them.
  await type(reader, run, 'n\r');
  await expectNative(reader, run, 'the menu, typed after Tab and Shift+Tab');
  // At a page's button a key is the button's.
  await reader.press('\t');
  await reader.type('2');
  await expectNative(reader, run, 'the menu, after a key typed at the Keys button');
  await reader.press('\t', {shift: true});
});

async function expectDialogOpen(page, what) {
  check(await viewShown(page), `${what}: the view did not open`);
  const dialog = await page.evaluate(`(() => {
    const view = document.getElementById("progress");
    return {role: view.getAttribute("role"), modal: view.getAttribute("aria-modal"),
            inside: view.contains(document.activeElement),
            inert: document.getElementById("picture").inert && document.getElementById("keypad").inert};
  })()`);
  check(
      dialog.role === 'dialog' && dialog.modal === 'true' && dialog.inside && dialog.inert,
      `${what}: the view is ${JSON.stringify(dialog)}`);
}

const cyan = [0x55, 0xff, 0xff];
step('the Progress view is a modal dialog, for the keyboard too', async () => {
  await reader.press('\t');
  {
    const shot = pixelsOf(await reader.screenshot(join(shotsDir, 'keys-button-focused.png')));
    const toggle = await reader.rect('#keypad-toggle');
    const around = {
      x: Math.floor(toggle.x) - 6,
      y: Math.floor(toggle.y) - 6,
      width: Math.ceil(toggle.width) + 12,
      height: Math.ceil(toggle.height) + 12
    };
    check(shot.count(cyan, around) > 100, 'the focused Keys button shows no focus ring');
  }
  await reader.press('\t');
  check((await focused(reader)) === 'progress-open', 'Tab did not reach the Progress button');
  await reader.press('\r');
  await expectDialogOpen(reader, 'Enter');
  check((await focused(reader)) === 'progress-back', 'the view did not focus its Back button');
  // The run before left its line: Back, "Save as file" and "Print", then
  // who practises next, its field and "Keep"; Tab goes round them, either
  // way.
  const round = [];
  for (const shift of [false, false, false, false, false, true]) {
    await reader.press('\t', {shift});
    round.push(await focused(reader));
  }
  check(
      JSON.stringify(round) ===
          JSON.stringify([
            'progress-save', 'progress-print', 'progress-learner', 'progress-learner-keep',
            'progress-back', 'progress-learner-keep'
          ]),
      `Tab in the view went to ${JSON.stringify(round)}`);
  {
    const shot = pixelsOf(await reader.screenshot(join(shotsDir, 'progress-dialog-focused.png')));
    check(shot.count(cyan) > 100, 'the focused "Save as file" shows no focus ring');
  }
  const before = await screenOf(reader);
  await reader.type('1');
  check((await screenOf(reader)) === before, 'a key typed at the view reached the tutor');
  await reader.press('\x1b');
  check(!(await viewShown(reader)), 'Escape did not close the view');
  check((await focused(reader)) === 'screen', `Escape left the focus on ${await focused(reader)}`);
  check(
      !(await reader.evaluate('document.getElementById("picture").inert')),
      'the tutor stays inert after the view closed');
  // Space on the button opens it too.
  await reader.press('\t');
  await reader.press('\t');
  await reader.press(' ');
  await expectDialogOpen(reader, 'Space');
  await reader.press('\x1b');
  check((await focused(reader)) === 'screen', 'the focus did not come back after Space');
  check(reader.problems.length === 0, `the page reported:\n${reader.problems.join('\n')}`);
});

// --- Less motion: the cursor stands lit ------------------------------------------------------
// In real time, where the blink would run.
const canvasSum = `(() => {
  const canvas = document.getElementById("screen");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  let sum = 0;
  for (let at = 0; at < data.length; at += 4) sum += data[at] + data[at + 1] + data[at + 2];
  return sum;
})()`;
test('with less motion asked for, the cursor stands lit', async () => {
  const page = await openTab({media: [{name: 'prefers-reduced-motion', value: 'reduce'}]});
  await page.navigate(host.url);
  const run = {typed: '', configuration: null, timeOfDay: null};
  await expectNative(page, run, 'the adapter question');
  await type(page, run, '1');
  await expectNative(page, run, 'the instructions question');
  await sleep(600);
  const draws = await page.evaluate('Module.twqStats.draws');
  const steady = await page.evaluate(canvasSum);
  await sleep(1500);
  check(
      (await page.evaluate('Module.twqStats.draws')) === draws,
      'the picture changed by itself where less motion is asked for');
  // Without the setting the cursor blinks again at once, between the
  // steady picture and a darker one.
  await page.send('Emulation.setEmulatedMedia', {features: []});
  const sums = new Set();
  for (let tries = 0; tries < 30; tries++) {
    sums.add(await page.evaluate(canvasSum));
    await sleep(50);
  }
  const seen = [...sums].sort((a, b) => a - b);
  check(
      seen.length === 2 && seen[1] === steady,
      `the blink shows pictures of ${JSON.stringify(seen)}, the steady one ${steady}`);
  check(page.problems.length === 0, `the page reported:\n${page.problems.join('\n')}`);
});

// --- A page that could not start ---------------------------------------------------------
const logLines = 'end time\tdisplay\tending\n' +
    '2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t10\t5\t2\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n';
test('the Progress view of a page that could not start', async () => {
  // A visit that works keeps the log, as earlier runs would.
  const working = await openTab({virtualTime: true});
  await working.navigate(host.url);
  await until(async () => (await screenOf(working)) !== '', 'the tutor\'s first screen');
  await working.storeFile('/tutor/TBW-QSTP.TSV', `{timestamp: new Date(), mode: 0o100644,
        contents: new TextEncoder().encode(${JSON.stringify(logLines)})}`);
  await working.navigate('about:blank');

  const page = await browser.page();
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Network.enable');
  await page.send('Network.setBypassServiceWorker', {bypass: true});
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: 'delete window.WebAssembly;'});
  for (const kept of [true, false]) {
    const what = kept ? 'with a log kept' : 'with nothing kept';
    if (!kept) {
      await page.send(
          'Storage.clearDataForOrigin', {origin: host.origin, storageTypes: 'indexeddb'});
    }
    await page.navigate(host.url);
    await until(
        () => page.evaluate('document.getElementById("starting").classList.contains("failed")'),
        `${what}: the words where the tutor cannot start`);
    await page.click('#progress-open');
    await until(() => viewShown(page), `${what}: the view`);
    const text = await page.evaluate('document.getElementById("progress").innerText');
    check(!/loading/i.test(text), `${what}: the view says ${text}`);
    if (kept) {
      check(
          text.includes('The tutor could not start, so these records cannot be summed up here.') &&
              text.includes('The log keeps 1 line'),
          `${what}: the view says ${text}`);
      check(
          (await page.evaluate('document.getElementById("progress-log").textContent')) === logLines,
          `${what}: the view does not show the log as kept`);
      const saved = await page.evaluate(`(async () => {
        const link = document.getElementById("progress-save");
        return link && link.isConnected ? await (await fetch(link.href)).text() : null;
      })()`);
      check(saved === logLines, `${what}: "Save as file" offers ${JSON.stringify(saved)}`);
      // The log's box scrolls by keyboard too: Tab goes round it and the buttons.
      const round = [];
      for (let presses = 0; presses < 3; presses++) {
        await page.press('\t');
        round.push(await focused(page));
      }
      check(
          JSON.stringify(round) ===
              JSON.stringify(['progress-save', 'progress-log', 'progress-back']),
          `${what}: Tab in the view went to ${JSON.stringify(round)}`);
      await page.screenshot(join(shotsDir, 'progress-could-not-start.png'));
    } else {
      check(text.includes('No run is kept in this browser.'), `${what}: the view says ${text}`);
      check(
          !(await page.evaluate(
              '(async () => (await indexedDB.databases()).some((d) => d.name === "/tutor"))()')),
          `${what}: reading the log made a database`);
    }
    await page.press('\x1b');
    check(!(await viewShown(page)), `${what}: Escape did not close the view`);
  }
});

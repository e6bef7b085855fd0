// SPDX-License-Identifier: MIT
// The page's Progress view in headless Chromium, as a parent meets it: a
// press while the host has lost the view's files says so under the picture;
// before any run it says that nothing is recorded, and keys typed while it stands
// stay the view's; after a level-1 run (one problem right at the first
// try, one never right) the browser's storage keeps the run's line, and
// the view shows the day's row, a bar of 50% for level 1 and none for the
// others, offers the log as a file of the same lines, and goes back with
// "Back" or Escape; a reload keeps it all; forgetting a stored file that
// fails leaves the log alone; and a log of three days with lines it cannot
// read shows the numbers --progress shows.
//
//   node progress_test.mjs SITE-DIR SCREEN-AFTER-KEYS [SCREENSHOTS-DIR]
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {check, nativeScreen, pixelsOf, progressTab, siteAndBrowser, story, until} from './harness.mjs';

const [site, screenAfterKeys, shotsDir = join(site, '..', 'progress-test-screenshots')] =
    process.argv.slice(2);
mkdirSync(shotsDir, {recursive: true});
const {host, browser} = await siteAndBrowser(site);

const {page, problems} = await progressTab(
    browser, host, {width: 1280, height: 800, deviceScaleFactor: 1, mobile: false}, 'indexeddb');

const evaluate = (expression) => page.evaluate(expression);
// A visit that never finishes loading fails the test rather than hold it.
const navigate = () => page.navigate(host.url, {stall: 60000});
const screen = () => evaluate('typeof tutorScreenText === "function" ? tutorScreenText() : ""');
// The tutor has read the browser's storage once it shows a screen.
const ready = () => until(async () => (await screen()) !== '', 'the tutor\'s first screen');

const press = (character) => page.press(character);
async function type(run, keys) {
  await page.type(keys);
  run.typed += keys;
}
async function expectNative(run, what) {
  if (run.timeOfDay === null) {
    await until(async () => (await screen()) !== '', `${what}: a first screen`);
    run.timeOfDay = await evaluate('tutorTimeOfDay()');
  }
  const expected = nativeScreen(screenAfterKeys, run);
  let shown = '';
  try {
    await until(async () => (shown = await screen()) === expected, what);
  } catch {
    throw new Error(
        `${what}: the page shows\n${shown}\nwhere the native program shows\n${expected}`);
  }
  return shown;
}

const click = (selector) => page.click(selector);
const viewShown = () => evaluate('document.getElementById("progress")?.hidden === false');
// The view stands once its module has summed the logs up: loaded at the
// view's first opening, it may take a moment.
const viewOpens = (what) => until(viewShown, what);
const viewText = () => evaluate('document.getElementById("progress").innerText');
// What only the view needs, none of it fetched before its button is pressed.
const viewFiles = ['progress.css', 'progress.js', 'tablewright-quickstep-progress.wasm'];
const unfetched = 'The Progress view could not be fetched: connect to the network once, ' +
    'then press Progress again.';
// The words of a view that could not be fetched, where the page shows them.
const unfetchedWords = () => evaluate(`(() => {
  const line = document.getElementById("unfetched");
  return line.getClientRects().length > 0 ? line.textContent : "";
})()`);
const overlaps = (a, b) =>
    a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
// The rows of the view's table, cell by cell.
const tableRows = () => evaluate(`Array.from(document.querySelectorAll("#progress-table tr"),
    (row) => Array.from(row.cells, (cell) => cell.textContent))`);
// The log as the browser's storage keeps it, as text; null when there is none.
const storedLog = () => page.storedFile('/tutor/TBW-QSTP.TSV');
const screenshot = (name) => page.screenshot(join(shotsDir, `${name}.png`));
// Pixels of the screenshot near the colour.
const countColour = (png, colour) => pixelsOf(png).count(colour);
const green = [0x00, 0xaa, 0x00];

const step = story();
// --- Before any run ----------------------------------------------------------------
const run = {
  typed: '',
  configuration: null,
  timeOfDay: null
};
step('before any run', async () => {
  // A host that lost the view's files, before this fresh browser ever
  // fetched them: a press says so on the page, and one after they are back
  // opens the view and takes the words away.
  for (const file of viewFiles) host.dropped.add(file);
  await navigate();
  await ready();
  await expectNative(run, 'the adapter question');
  await click('#progress-open');
  await until(
      async () => (await unfetchedWords()) === unfetched, 'the words of a view not fetched');
  check(!(await viewShown()), 'the view stands without its files');
  await screenshot('progress-not-fetched');
  const words = await page.rect('#unfetched');
  const buttons = [await page.rect('#progress-open'), await page.rect('#keypad-toggle')];
  check(
      words.y >= 0 && words.y + words.height <= 800 && words.width > 0 &&
          buttons.every((button) => !overlaps(words, button)),
      `the words stand at ${JSON.stringify(words)}, the buttons at ${JSON.stringify(buttons)}`);
  host.dropped.clear();
  await click('#progress-open');
  await viewOpens('the Progress button did not open the view');
  check(
      (await unfetchedWords()) === '',
      `the open view leaves the words ${JSON.stringify(await unfetchedWords())}`);
  check(
      (await viewText()).includes('No run has been recorded yet in this browser.'),
      `an empty log: the view says ${await viewText()}`);
  check(
      !(await evaluate('!!document.querySelector("#progress-save")?.isConnected')),
      'an empty log is offered as a file');
  check(
      await evaluate('document.activeElement && document.activeElement.id === "progress-back"'),
      'the view did not take the focus to its Back button');
  // The tutor underneath does not take keys typed at the view.
  await press('1');
  check(
      (await screen()).includes('Choose the type of adapter you are using'),
      'a key typed at the view reached the tutor');
  await press('\x1b');
  check(!(await viewShown()), 'Escape did not close the view');
});

// --- A level-1 run: one right at the first try, one never right -------------------
// The log's header line, as the tutor writes it.
const header = 'end time\tdisplay\tending' +
    [1, 2, 3]
        .map(
            (level) => ['posed', '1st try', '2nd try', '3rd try', 'never right']
                           .map((column) => `\tlevel ${level} ${column}`)
                           .join(''))
        .join('') +
    '\tstart time\tlearner\n';
let kept = '';
let today = '';
// Virtual time runs ahead of the clock on the wall: the run's end time is
// checked against the page's own clock.
step('a level-1 run: one right at the first try, one never right', async () => {
  const startedAt = await evaluate('Date.now()');
  await type(run, '1');
  await expectNative(run, 'the instructions question');
  await type(run, 'n\r');
  await expectNative(run, 'the menu');
  await type(run, '12\r');
  const first = await expectNative(run, 'the first problem');
  const product = (shown) =>
      Number(shown.match(/What is\s+(\d+)/)[1]) * Number(shown.match(/\bx\s+(\d+)/)[1]);
  await type(run, `${product(first)}\r`);
  await expectNative(run, 'the second problem');
  for (let tries = 1; tries <= 3; tries++) {
    await type(run, '0\r');
    await expectNative(run, `the second problem's try ${tries}`);
  }
  await type(run, 'n\r');
  await expectNative(run, 'the results');
  await type(run, '\r');
  await expectNative(run, 'the closing screen');
  await until(() => evaluate('!document.getElementById("ending").hidden'), 'the end line');

  const endedAt = await evaluate('Date.now()');
  // The run's start and no learner's name after the counts.
  const line =
      /^(\d{4}-\d\d-\d\d)T\d\d:\d\d:\d\d[+-]\d\d:\d\d\tMonochrome\tresults\t2\t1\t0\t0\t1(\t0){10}\t\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d\t\n$/;
  kept = await until(storedLog, 'the run\'s line in the browser\'s storage');
  const logged = kept.startsWith(header) && kept.slice(header.length).match(line);
  check(logged, `the browser's storage keeps ${JSON.stringify(kept)}`);
  const endTime = Date.parse(kept.slice(header.length, header.length + 25));
  check(
      endTime >= startedAt - 1000 && endTime <= endedAt + 1000,
      `the run ended at ${kept.slice(header.length, header.length + 25)}, not between ` +
          `${new Date(startedAt).toISOString()} and ${new Date(endedAt).toISOString()}`);
  // The day as the learner's clock showed it, in the line.
  today = logged[1];
});

// --- The view of one run ---------------------------------------------------------------
async function expectOneRunShown(what) {
  await click('#progress-open');
  await viewOpens(`${what}: the view did not open`);
  const rows = await tableRows();
  check(
      JSON.stringify(rows.slice(2)) ===
          JSON.stringify([[today, '1', '2', '50%', '50%', '-', '-', '-', '-', '-', '-']]),
      `${what}: the table holds ${JSON.stringify(rows)}`);
  check(
      JSON.stringify(rows[1]) ===
          JSON.stringify(
              ['Day', 'Runs', ...[1, 2, 3].flatMap(() => ['Problems', '1st try', 'Never'])]),
      `${what}: the headings are ${JSON.stringify(rows[1])}`);
  const bars = await evaluate(`Array.from(document.querySelectorAll("#progress-chart rect"),
      (bar) => ({day: bar.dataset.day, height: bar.getAttribute("height"), fill: bar.getAttribute("fill"),
        title: bar.textContent}))`);
  check(
      bars.length === 1 && bars[0].day === today && Number(bars[0].height) === 32 &&
          bars[0].fill === '#00aa00' &&
          bars[0].title === `Level 1, ${today}: 50% of 2 right at the first try`,
      `${what}: the chart's bars are ${JSON.stringify(bars)}`);
  const text = await viewText();
  check(
      text.split('no problems answered on these days').length === 3,
      `${what}: levels 2 and 3 do not say they had no problems: ${text}`);
  // The file offered holds the very lines the storage keeps.
  const saved = await evaluate(`(async () => {
    const link = document.getElementById("progress-save");
    return {name: link.download, text: await (await fetch(link.href)).text()};
  })()`);
  check(
      saved.name === 'TBW-QSTP.TSV' && saved.text === kept,
      `${what}: "Save as file" offers ${JSON.stringify(saved)}`);
}
step('the view of one run', async () => {
  await expectOneRunShown('after the run');
  {
    const shot = await screenshot('progress-view');
    check(countColour(shot, green) > 500, 'the view shows no green bar');
  }
  await click('#progress-back');
  check(!(await viewShown()), 'Back did not close the view');
  check(
      await evaluate('document.activeElement && document.activeElement.id === "screen"'),
      'Back did not give the focus back to the tutor');
});

// --- A later visit ---------------------------------------------------------------------
step('a later visit', async () => {
  await navigate();
  await ready();
  await expectOneRunShown('after a reload');
  await click('#progress-back');
});

// --- Forgetting a stored file that fails keeps the log -------------------------------
step('forgetting a stored file that fails keeps the log', async () => {
  await page.storeFile(
      '/tutor/TBW-QSTP.CFG',
      '{timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode("1e40")}');
  await navigate();
  await until(() => evaluate('!document.getElementById("forget").hidden'), 'the offer to forget');
  await press('F');
  await until(
      async () => (await screen()).includes('Choose the type of adapter you are using'),
      'the first visit\'s question after forgetting');
  check(
      (await storedLog()) === kept,
      `forgetting the display kind changed the log: ${await storedLog()}`);
  await expectOneRunShown('after forgetting the display kind');
  await click('#progress-back');
});

// --- Three days of practice and lines that cannot be read ---------------------------
step('three days of practice and lines that cannot be read', async () => {
  // The log of the command line's tests (tests/support/three_days_log.h),
  // shown by the page with the same numbers as --progress.
  const threeDays = [
    header,
    '2024-03-04T16:05:00+01:00\tEGA/VGA\tresults\t10\t5\t2\t1\t2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n',
    '2024-03-04T17:30:00+01:00\tEGA/VGA\tquit\t6\t3\t1\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n',
    '2024-03-07T15:45:00+01:00\tCGA\tmenu\t12\t11\t1\t0\t0\t5\t3\t1\t0\t1\t3\t2\t0\t0\t1\n',
    '2024-03-05T16:10:00+01:00\tEGA/VGA\tresults\t10\t7\t2\t0\t1\t4\t1\t1\t1\t1\t0\t0\t0\t0\t0\r\n',
    header,
    'my notes: Monday was a good day\n',
    '2024-03-06T10:00:00+01:00\tEGA/VGA\tresu\n',
    '2024-02-30T10:00:00+01:00\tEGA/VGA\tresults\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n',
  ].join('');
  await page.storeFile('/tutor/TBW-QSTP.TSV', `{timestamp: new Date(), mode: 0o100644,
        contents: new TextEncoder().encode(${JSON.stringify(threeDays)})}`);
  await navigate();
  await ready();
  await click('#progress-open');
  await viewOpens('three days: the view did not open');
  {
    const rows = await tableRows();
    const expected = [
      ['2024-03-04', '2', '15', '53%', '20%', '-', '-', '-', '-', '-', '-'],
      ['2024-03-05', '1', '10', '70%', '10%', '4', '25%', '25%', '-', '-', '-'],
      ['2024-03-07', '1', '12', '92%', '0%', '5', '60%', '20%', '3', '67%', '33%'],
      ['All days', '4', '37', '70%', '11%', '9', '44%', '22%', '3', '67%', '33%'],
    ];
    check(
        JSON.stringify(rows.slice(2)) === JSON.stringify(expected),
        `three days: the table holds ${JSON.stringify(rows)}`);
    // 8 of 15 right at the first try is 34 of the band's 64 units.
    const heights = await evaluate(`Array.from(document.querySelectorAll("#progress-chart rect"),
      (bar) => Math.round(Number(bar.getAttribute("height")) * 100) / 100)`);
    check(
        JSON.stringify(heights) === JSON.stringify([34.13, 44.8, 58.67, 16, 38.4, 42.67]),
        `three days: the bars are ${JSON.stringify(heights)} high`);
    const text = await viewText();
    check(
        text.includes('4 runs on 3 days.') &&
            text.includes('3 lines of the log could not be read and were left out.'),
        `three days: the view says ${text}`);
    const shot = await screenshot('progress-view-three-days');
    check(countColour(shot, green) > 1500, 'three days: too little green for level 1\'s bars');
    check(countColour(shot, [0x00, 0xaa, 0xaa]) > 500, 'three days: no cyan bars for level 2');
    check(countColour(shot, [0xaa, 0x00, 0xaa]) > 200, 'three days: no magenta bar for level 3');
  }
  await click('#progress-back');

  const unexpected = problems.filter((problem) => !problem.includes('error 6 (Overflow)'));
  check(unexpected.length === 0, `the page reported:\n${unexpected.join('\n')}`);
});

// SPDX-License-Identifier: MIT
// The Progress view on a phone held upright (390 x 844, touch), as a parent
// meets it: one tap from the tutor with the keys shown; the parent keeps a
// learner's name for the next runs; a level-1 run of one problem right at
// the first try ends, and the page is reloaded while the closing screen
// stands: the run's line is kept all the same, with the name, and the
// problem's line beside it; then the view holds the day, the bar with its
// value written on it and the month under its day, the learner's facts as
// the report has them, both logs to save, and nothing scrolls sideways.
//
//   node progress_phone_test.mjs SITE-DIR [SCREENSHOTS-DIR]
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {check, progressTab, siteAndBrowser, story, until} from './harness.mjs';

const [site, shotsDir = join(site, '..', 'progress-test-screenshots')] = process.argv.slice(2);
mkdirSync(shotsDir, {recursive: true});
const {host, browser} = await siteAndBrowser(site);

const {page, problems} = await progressTab(browser, host, {
  width: 390,
  height: 844,
  deviceScaleFactor: 1,
  mobile: true,
  screenOrientation: {type: 'portraitPrimary', angle: 0}
}, 'indexeddb,local_storage');

const evaluate = (expression) => page.evaluate(expression);
const screen = () => evaluate('typeof tutorScreenText === "function" ? tutorScreenText() : ""');
const showing = (text, what) => until(async () => (await screen()).includes(text), what);
const type = (keys) => page.type(keys);
// A finger's tap in the middle of the element, which must stand on the
// screen.
async function tap(selector) {
  const box = await page.rect(selector);
  check(box && box.y + box.height <= 844, `no ${selector} to tap on the screen`);
  const point = {x: box.x + box.width / 2, y: box.y + box.height / 2};
  await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}
const viewShown = () => evaluate('document.getElementById("progress")?.hidden === false');
// What the browser's storage keeps of a file of the page's directory.
const stored = (name) => page.storedFile(`/tutor/${name}`);

const step = story();
let runLine = '';
let product = 0;

step('who practises next, one tap from the tutor with the keys shown', async () => {
  await page.navigate(host.url, {stall: 60000});
  await until(async () => (await screen()) !== '', 'the tutor\'s first screen', {tries: 600});
  await showing('Choose the type of adapter you are using', 'the adapter question').catch((e) => { console.log(problems.join('\n')); throw e; });
  check(await evaluate('!document.getElementById("keypad-keys").hidden'), 'no keys on a phone');

  await tap('#progress-open');
  await until(viewShown, 'the Progress button did not open the view');
  await evaluate('document.getElementById("progress-learner").focus()');
  await page.send('Input.insertText', {text: 'Ann'});
  await tap('#progress-learner-keep');
  check(
      (await evaluate('localStorage.getItem("tablewright-quickstep-learner")')) === 'Ann',
      'the name was not kept');
  check(
      (await evaluate('document.getElementById("progress-learner-said").textContent'))
          .includes('Ann'),
      'the view does not say whose the next runs are');
  await tap('#progress-back');
  check(!(await viewShown()), 'Back did not close the view');

});

step('a run kept with its name, the page reloaded at the closing screen', async () => {
  await type('1');
  await showing('WOULD YOU LIKE INSTRUCTIONS', 'the instructions question');
  await type('n\r');
  await showing('Pick a number from 1-4', 'the menu');
  await type('11\r');
  const problem = await until(async () => {
    const shown = await screen();
    return shown.match(/What is\s+(\d+)/) && shown.match(/\bx\s+(\d+)/) ? shown : null;
  }, 'the problem');
  product =
      Number(problem.match(/What is\s+(\d+)/)[1]) * Number(problem.match(/\bx\s+(\d+)/)[1]);
  await type(`${product}\r`);
  await showing('practice again', 'the question to practise again');
  await type('n\r');
  await showing('Press the <Enter/Return> Key', 'the results');
  await type('\r');
  await showing('THANK YOU FOR USING', 'the closing screen');
  await page.reload({stall: 60000});
  const runs = await until(() => stored('TBW-QSTP.TSV'), 'the run\'s line after the reload');
  runLine = runs.trimEnd().split('\n').at(-1);
  check(
      /\tMonochrome\tresults\t1\t1\t0\t0\t0(\t0){10}\t[^\t]+\tAnn$/.test(runLine),
      `the run's line is ${JSON.stringify(runLine)}`);
  const problemsLog = await stored('TBW-QSTP-PROBLEMS.TSV');
  const problemLine = (problemsLog || '').trimEnd().split('\n').at(-1);
  check(
      problemLine.startsWith(runLine.split('\t')[18] + '\tAnn\t1\t') &&
          problemLine.includes(`\t1\t${product}\t`),
      `the problem's line is ${JSON.stringify(problemLine)}`);

});

step('the view on the phone', async () => {
  await until(async () => (await screen()).trim() !== '', 'the next visit\'s first screen');
  await tap('#progress-open');
  await until(viewShown, 'the view did not open after the reload');
  const today = runLine.slice(0, 10);
  const month = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
                 'Dec'][Number(today.slice(5, 7)) - 1];
  const seen = await evaluate(`(() => {
    const view = document.getElementById("progress");
    const texts = (selector) => Array.from(view.querySelectorAll(selector), (e) => e.textContent);
    return {
      rows: Array.from(view.querySelectorAll("#progress-table tr"),
          (row) => Array.from(row.cells, (cell) => cell.textContent)),
      values: texts("#progress-chart .progress-value"),
      months: texts("#progress-chart .progress-month"),
      sideways: Math.max(document.documentElement.scrollWidth, view.scrollWidth,
          ...Array.from(view.querySelectorAll(".progress-scroll"), (e) => e.scrollWidth)),
      saves: [document.getElementById("progress-save")?.download,
              document.getElementById("progress-save-problems")?.download,
              !!document.getElementById("progress-save-problems")?.href],
      print: !!document.getElementById("progress-print"),
    };
  })()`);
  check(
      JSON.stringify(seen.rows) ===
          JSON.stringify([['Day', 'Runs', 'Problems', '1st try', 'Never'], [today, '1', '1', '100%', '0%']]),
      `the narrow table holds ${JSON.stringify(seen.rows)}`);
  check(JSON.stringify(seen.values) === '["100%"]', `the bars say ${JSON.stringify(seen.values)}`);
  check(JSON.stringify(seen.months) === JSON.stringify([month]), `the months: ${seen.months}`);
  if (seen.sideways > 390) {
    await page.screenshot(join(shotsDir, 'progress-view-phone-too-wide.png'));
    const wide = await evaluate(`Array.from(document.querySelectorAll("#progress *"))
        .filter((e) => e.getBoundingClientRect().right > 390 || e.scrollWidth > e.clientWidth + 1)
        .slice(0, 8).map((e) => e.tagName + "#" + e.id + "." + e.className.baseVal + e.className + " " +
            Math.round(e.getBoundingClientRect().right) + " " + e.scrollWidth + "/" + e.clientWidth)`);
    throw new Error(`the view is ${seen.sideways} px wide on a 390 px screen: ${wide.join(', ')}`);
  }
  check(
      JSON.stringify(seen.saves) === '["TBW-QSTP.TSV","TBW-QSTP-PROBLEMS.TSV",true]',
      `the files to save: ${JSON.stringify(seen.saves)}`);
  check(seen.print, 'no Print');
  const facts = await until(() => evaluate(`(() => {
    const frame = document.getElementById("progress-facts");
    const body = frame && frame.contentDocument && frame.contentDocument.body;
    return body && body.innerText.includes("Ann") ?
        {text: body.innerText, wide: frame.contentDocument.documentElement.scrollWidth,
         tall: frame.getBoundingClientRect().height >= body.scrollHeight - 1} : null;
  })()`), 'the learner\'s facts');
  check(facts.text.includes('No fact was missed.'), `the facts say ${facts.text}`);
  check(facts.text.includes('Level 1, each fact\'s latest result'), 'no grid of facts');
  check(facts.wide <= 390, `the facts are ${facts.wide} px wide`);
  check(facts.tall, 'the facts\' frame cuts them off');
  // The whole view, as tall as it is, for the eye.
  const tall = await evaluate('document.getElementById("progress").scrollHeight');
  await page.send('Emulation.setDeviceMetricsOverride', {
    width: 390,
    height: Math.min(tall, 4000),
    deviceScaleFactor: 1,
    mobile: true,
    screenOrientation: {type: 'portraitPrimary', angle: 0}
  });
  await page.screenshot(join(shotsDir, 'progress-view-phone.png'));
  check(problems.length === 0, `the page reported: ${problems.join('\n')}`);
});

// SPDX-License-Identifier: MIT
// What the page's tests share beside the browser and the host: their
// assertion, their steps on node:test, the native program's screen after
// the same keys, waiting for a condition, and a screenshot's pixels.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {after, test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';

import {Browser} from './devtools.mjs';
import {SiteHost} from './site_host.mjs';

// What a first visit may bring over the network, gzipped as a host sends
// it (the large icons, which only installing needs, left out). The page
// built for size is just below the limit, which so catches a build that
// loses any of its steps (BENCHMARKS.md, "The page's size"). The Progress
// view (its script, stylesheet and module that sums the logs up) is no part
// of it: the page fetches it after the tutor has started.
export const pageSizeLimitBytes = 90_000;

export function check(condition, message) { assert.ok(condition, message); }

// The built site on a host of its own (at the sub-path, where one is
// given) and a browser, both ended once the file's tests have run.
export async function siteAndBrowser(site, base = '/') {
  const host = await SiteHost.start(site, base);
  const browser = await Browser.launch();
  after(async () => {
    await browser.close();
    host.close();
  });
  return {host, browser};
}

// A tab for the Progress view's tests, on a screen of the metrics given,
// whose stored data of these kinds is cleared. The page's service worker is
// another test's: under virtual time, which here runs hours ahead, it can
// stall a later visit's loading, so the tab goes round it.
export async function progressTab(browser, host, metrics, storageTypes) {
  const page = await browser.page();
  const problems = page.watchProblems({warnings: false});
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', metrics);
  if (metrics.mobile) {
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  }
  await page.send('Network.enable');
  await page.send('Network.setBypassServiceWorker', {bypass: true});
  await page.send('Emulation.setVirtualTimePolicy', {policy: 'advance'});
  await page.send('Storage.clearDataForOrigin', {origin: host.origin, storageTypes});
  return {page, problems};
}

// Steps of one story, run in order: once one fails, those after it are
// skipped, since they would start from where it left the page.
export function story() {
  let broken = null;
  return (name, body) => test(name, async (context) => {
           if (broken) {
             context.skip(`it starts where "${broken}" failed`);
             return;
           }
           try {
             await body(context);
           } catch (error) {
             broken = name;
             throw error;
           }
         });
}

// The native program's 25 rows after the keys, from the same time of day
// and configuration file (null: none).
export function nativeScreen(screenAfterKeys, {timeOfDay, configuration, typed}) {
  const args = [String(timeOfDay)];
  if (configuration !== null) args.push(configuration);
  return execFileSync(screenAfterKeys, args, {input: typed, encoding: 'utf8'});
}

// Polls until the condition holds, and fails saying what did not happen.
export async function until(condition, what, {tries = 200, every = 50} = {}) {
  for (let attempt = 0; attempt < tries; attempt++) {
    const value = await condition();
    if (value) return value;
    await sleep(every);
  }
  throw new Error(`never happened: ${what}`);
}

// A PNG's pixels, through ImageMagick, as [r, g, b] triples.
export function pixelsOf(png) {
  const ppm =
      execFileSync('convert', ['png:-', '-depth', '8', 'ppm:-'], {input: png, maxBuffer: 64 << 20});
  // P6 header: "P6\n<width> <height>\n255\n".
  const header = ppm.toString('latin1', 0, 20).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  const width = Number(header[1]);
  const height = Number(header[2]);
  const data = ppm.subarray(header[0].length);
  return {
    width,
    height,
    at: (x, y) => [...data.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)],
    // Pixels of the rectangle within the distance of the colour.
    count(colour, region = {x: 0, y: 0, width, height}, distance = 24) {
      let found = 0;
      for (let y = region.y; y < region.y + region.height; y++) {
        for (let x = region.x; x < region.x + region.width; x++) {
          const pixel = this.at(x, y);
          if (pixel.every((value, index) => Math.abs(value - colour[index]) <= distance)) found++;
        }
      }
      return found;
    },
    // Whether every pixel is a grey (equal red, green and blue).
    allGrey() {
      for (let index = 0; index < data.length; index += 3) {
        if (data[index] !== data[index + 1] || data[index] !== data[index + 2]) return false;
      }
      return true;
    },
  };
}

// SPDX-License-Identifier: MIT
// A headless Chromium driven through the DevTools protocol over a pipe (no
// port, no WebSocket client): a fresh profile, commands answered by
// promises, events by listeners, one session per page, and what the tests
// do on a page: visit it, press keys as a keyboard does, click, look.
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

export class Browser {
  static async launch(chromium = '/usr/bin/chromium') {
    const profile = mkdtempSync(join(tmpdir(), 'twq-chromium-'));
    const flags = [
      '--headless',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
      '--remote-debugging-pipe',
      'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (process.getuid() === 0) flags.push('--no-sandbox');
    // Chromium reads commands from descriptor 3 and writes to descriptor 4.
    const child = spawn(chromium, flags, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    // A test that fails half-way leaves no browser behind.
    process.on('exit', () => child.kill());
    child.stderr.resume();
    return new Browser(child, profile);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.dispatch(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const {resolve, reject, method} = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error)
        reject(new Error(`${method}: ${message.error.message}`));
      else
        resolve(message.result);
      return;
    }
    for (const listener of this.listeners.get(`${message.sessionId}:${message.method}`) || []) {
      listener(message.params);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method}));
  }

  // A page of its own: the first one the browser opened, or a new tab.
  async page() {
    const {targetInfos} = await this.send('Target.getTargets');
    const unused = targetInfos.find((target) => target.type === 'page' && !target.attached);
    const targetId = unused ?
        unused.targetId :
        (await this.send('Target.createTarget', {url: 'about:blank'})).targetId;
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    return new Page(this, sessionId);
  }

  // A page in a browser context of its own: no cookies, storage, caches or
  // service workers shared with any other page.
  async isolatedPage() {
    const {browserContextId} = await this.send('Target.createBrowserContext');
    const {targetId} =
        await this.send('Target.createTarget', {url: 'about:blank', browserContextId});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    page.targetId = targetId;
    page.browserContextId = browserContextId;
    return page;
  }

  async close() {
    try {
      await this.send('Browser.close');
    } catch { /* already gone */
    }
    await new Promise(
        (resolve) => (this.child.exitCode !== null ? resolve() : this.child.on('exit', resolve)));
    rmSync(this.profile, {recursive: true, force: true});
  }
}

// A key as a keyboard sends it: a character, or "\r" (Enter), "\x1b"
// (Escape), "\t" (Tab) or "\b" (Backspace).
const namedKeys = {
  '\r': {key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r'},
  '\x1b': {key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27},
  '\t': {key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9},
  '\b': {key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8},
  ' ': {key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' '},
};
export function keyEvent(character) {
  return namedKeys[character] || {
    key: character,
    code: /[0-9]/.test(character) ? `Digit${character}` :
        /[a-z]/i.test(character) ? `Key${character.toUpperCase()}` :
                                   '',
    windowsVirtualKeyCode: character.toUpperCase().charCodeAt(0),
    text: character,
  };
}
const shiftModifier = 8;

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  on(method, listener) {
    const key = `${this.sessionId}:${method}`;
    const listeners = this.browser.listeners;
    if (!listeners.has(key)) listeners.set(key, []);
    listeners.get(key).push(listener);
  }

  // What the page throws and logs as errors (and warnings, where asked),
  // as lines in a list kept up to date. Runtime must be enabled.
  watchProblems({warnings = true} = {}) {
    const problems = [];
    this.on(
        'Runtime.exceptionThrown',
        (event) => problems.push(JSON.stringify(event.exceptionDetails)));
    this.on('Runtime.consoleAPICalled', (event) => {
      if (event.type === 'error' || (warnings && event.type === 'warning')) {
        problems.push(event.args.map((arg) => arg.value ?? arg.description).join(' '));
      }
    });
    return problems;
  }

  // Puts a file in the browser's storage as the tutor keeps it (the
  // IndexedDB of Emscripten's file system), given as a JavaScript
  // expression of its record, such as {timestamp: new Date(), mode: 0o40755}.
  storeFile(path, record) {
    return this.evaluate(`new Promise((resolve, reject) => {
      const open = indexedDB.open("/tutor");
      open.onsuccess = () => {
        const change = open.result.transaction("FILE_DATA", "readwrite");
        change.objectStore("FILE_DATA").put(${record}, ${JSON.stringify(path)});
        change.oncomplete = () => { open.result.close(); resolve(); };
        change.onerror = () => reject(change.error);
      };
    })`);
  }

  // A file of the browser's storage as text, as the tutor keeps it; null
  // when there is none.
  storedFile(path) {
    return this.evaluate(`new Promise((resolve) => {
      const open = indexedDB.open("/tutor");
      open.onsuccess = () => {
        const database = open.result;
        if (!database.objectStoreNames.contains("FILE_DATA")) { database.close(); return resolve(null); }
        const read = database.transaction("FILE_DATA").objectStore("FILE_DATA").get(${JSON.stringify(path)});
        read.onsuccess = () => {
          database.close();
          resolve(read.result && read.result.contents ? new TextDecoder().decode(read.result.contents) : null);
        };
      };
      open.onerror = () => resolve(null);
    })`);
  }

  // The value of an expression in the page.
  async evaluate(expression) {
    const result =
        await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (result.exceptionDetails)
      throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }

  // Visits the address; a visit that never finishes loading fails after
  // the stall's milliseconds rather than hold the test.
  async navigate(url, {stall = 0} = {}) {
    return this.untilLoaded(this.send('Page.navigate', {url}), stall);
  }

  async reload({stall = 0} = {}) { return this.untilLoaded(this.send('Page.reload'), stall); }

  async untilLoaded(asked, stall) {
    const loaded = new Promise((resolve) => this.on('Page.loadEventFired', resolve));
    await asked;
    const limit = stall > 0 ?
        new Promise((resolve) => setTimeout(resolve, stall, 'stalled').unref()) :
        new Promise(() => {});
    if ((await Promise.race([loaded, limit])) === 'stalled') {
      throw new Error(`a visit never finished loading in ${stall / 1000} s`);
    }
  }

  // One key as a keyboard sends it, down and up (with Shift held, where
  // asked). A key without a character is a raw key, as Chromium's own.
  async press(character, {shift = false} = {}) {
    const key = keyEvent(character);
    const modifiers = shift ? shiftModifier : 0;
    await this.send(
        'Input.dispatchKeyEvent', {type: key.text ? 'keyDown' : 'rawKeyDown', modifiers, ...key});
    await this.send('Input.dispatchKeyEvent', {
      type: 'keyUp',
      modifiers,
      key: key.key,
      code: key.code,
      windowsVirtualKeyCode: key.windowsVirtualKeyCode
    });
  }

  async type(keys) {
    for (const character of keys) await this.press(character);
  }

  // The element's box, or null while it is not shown.
  rect(selector) {
    return this.evaluate(`(() => {
      const element = document.querySelector(${JSON.stringify(selector)});
      if (!element || element.closest("[hidden]")) return null;
      const {x, y, width, height} = element.getBoundingClientRect();
      return width > 0 && height > 0 ? {x, y, width, height} : null;
    })()`);
  }

  // A mouse's click in the middle of the element.
  async click(selector) {
    const box = await this.rect(selector);
    if (!box) throw new Error(`nothing to click at ${selector}`);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', {
        type,
        x: box.x + box.width / 2,
        y: box.y + box.height / 2,
        button: 'left',
        clickCount: 1
      });
    }
  }

  // The name a screen reader gives the element, as Chromium computes it.
  async accessibleName(selector) {
    const {result} = await this.send(
        'Runtime.evaluate', {expression: `document.querySelector(${JSON.stringify(selector)})`});
    const {nodes} = await this.send(
        'Accessibility.getPartialAXTree', {objectId: result.objectId, fetchRelatives: false});
    return nodes.length > 0 && nodes[0].name ? nodes[0].name.value : '';
  }

  // The page as a PNG, kept in the file where one is named.
  async screenshot(file = null) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    const png = Buffer.from(data, 'base64');
    if (file) writeFileSync(file, png);
    return png;
  }
}

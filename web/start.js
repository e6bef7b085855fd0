// SPDX-License-Identifier: MIT
// The page's start: "Loading…" until the tutor's first picture, a sentence
// that says what went wrong and what to do where the tutor cannot start
// (never a black page with the reason only in the console), and the
// service worker that keeps the page for visits without a network.
'use strict';
(() => {
  const program = 'tablewright-quickstep';
  const status = document.getElementById('starting');
  let pictured = false;

  // Words, with file names and commands set apart ({code: ...} and
  // {command: ...}) so that they never break where they should not.
  const show = (words) => {
    status.replaceChildren(...[].concat(words).map((part) => {
      if (typeof part === 'string') return part;
      const code = document.createElement('code');
      code.textContent = part.code || part.command;
      if (part.command) code.className = 'command';
      return code;
    }));
    status.hidden = false;
  };
  const again = 'Copy the whole folder of the page to the web server again, then reload this page.';
  // The one command that serves the folder this page was opened from.
  function serveSentence() {
    let folder = decodeURIComponent(location.pathname.replace(/[^/]*$/, ''));
    // file:///C:/Users/... on Windows
    if (/^\/[A-Za-z]:\//.test(folder)) folder = folder.slice(1);
    return [
      'This page was opened as a file, and the browser does not run the tutor from a file. ' +
          'Serve the folder instead: in a terminal, run ',
      {command: `python3 -m http.server --bind 127.0.0.1 --directory "${folder}" 8000`},
      ' and open http://127.0.0.1:8000/ in the browser.',
    ];
  }
  const couldNot = 'The tutor could not start: ';
  const sentences = {
    missing: (file, code) =>
        [`${couldNot}the web server has no file `, {code: file}, ` (error ${code}). ${again}`],
    damaged: (file) => [`${couldNot}its file `, {code: file}, ` is damaged. ${again}`],
    unreachable: (file) => location.protocol === 'file:' ?
        serveSentence() :
        [
          couldNot, {code: file},
          ' could not be loaded, because the network or the web server did not answer. ' +
              'Check the connection, then reload this page.'
        ],
    noWebAssembly: () => `${couldNot}this browser cannot run WebAssembly, or it is turned off. ` +
        'Open the page in a current Firefox, Chrome, Edge or Safari.',
    stopped: (what) => `The tutor stopped because of an error inside it (${what}). ` +
        'Reload this page to start again.',
  };
  class Failure extends Error {
    constructor(words) {
      super([].concat(words).map((part) => part.code || part.command || part).join(''));
      this.words = words;
    }
  }
  const fail = (error) => {
    console.error(`${program}: ${error.message}`);
    show(error instanceof Failure ? error.words : sentences.stopped(String(error)));
    status.classList.add('failed');
    status.setAttribute('role', 'alert');
    Module.twqFailed = true;
  };

  // What a failed fetch of one of the tutor's files means to its reader.
  async function fetchOrSay(file) {
    let response;
    try {
      response = await fetch(file, {credentials: 'same-origin'});
    } catch {
      throw new Failure(sentences.unreachable(file));
    }
    if (!response.ok) throw new Failure(sentences.missing(file, response.status));
    return response;
  }

  // The download's progress, where the server says how long the file is
  // (a compressed transfer counts other bytes than it announces).
  function counted(response) {
    const length = response.headers.get('Content-Encoding') ?
        0 :
        Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || typeof TransformStream === 'undefined') return response;
    let loaded = 0;
    const body = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        loaded += chunk.byteLength;
        if (!pictured && !Module.twqFailed) {
          show(
              length > 0 ? `Loading… ${Math.min(99, Math.floor((loaded * 100) / length))} %` :
                           `Loading… ${Math.round(loaded / 1024)} KB`);
        }
        controller.enqueue(chunk);
      },
    }));
    return new Response(body, {headers: {'Content-Type': 'application/wasm'}});
  }

  async function instantiate(imports) {
    const file = `${program}.wasm`;
    const response = counted(await fetchOrSay(file));
    try {
      return WebAssembly.instantiateStreaming ?
          await WebAssembly.instantiateStreaming(response, imports) :
          await WebAssembly.instantiate(await response.arrayBuffer(), imports);
    } catch (error) {
      if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError) {
        throw new Failure(sentences.damaged(file));
      }
      throw new Failure(sentences.unreachable(file));
    }
  }

  Module.instantiateWasm = (imports, receive) => {
    instantiate(imports).then((result) => receive(result.instance, result.module), fail);
    return {};
  };
  Module.onAbort = (what) => fail(new Failure(sentences.stopped(what)));
  Module.onFirstPicture = () => {
    pictured = true;
    if (!Module.twqFailed) status.hidden = true;
    keepForOffline();
  };

  function startProgram() {
    const file = `${program}.js`;
    // A script cut short fails as it is read, before it can say anything.
    addEventListener('error', (event) => {
      if (!Module.calledRun && event.filename && event.filename.endsWith(file)) {
        fail(new Failure(sentences.damaged(file)));
      }
    });
    const script = document.createElement('script');
    script.src = file;
    script.async = true;
    script.onerror = () =>
        fetchOrSay(file).then(() => fail(new Failure(sentences.damaged(file))), fail);
    document.body.appendChild(script);
  }

  // A newer build of the page that waits for this one to close takes over
  // now, before the tutor starts, and the page loads again from it.
  async function newerBuildTakesOver() {
    const workers = navigator.serviceWorker;
    if (!workers || !workers.controller) return false;
    const registration = await workers.getRegistration();
    if (!registration || !registration.waiting) return false;
    workers.addEventListener('controllerchange', () => location.reload());
    registration.waiting.postMessage('take over');
    return true;
  }

  // Kept for visits without a network once it has shown that it works, and
  // after its own downloads, which the worker then takes from the browser's
  // cache rather than the network. Only where the browser allows it (never
  // from a file).
  function keepForOffline() {
    if (!navigator.serviceWorker || location.protocol === 'file:') return;
    navigator.serviceWorker.register('service-worker.js')
        .catch((error) => console.warn(`${program}: the page will not work offline:`, error));
  }

  if (typeof WebAssembly !== 'object') {
    fail(new Failure(sentences.noWebAssembly()));
    return;
  }
  newerBuildTakesOver().then((reloading) => {
    if (!reloading) startProgram();
  }, startProgram);
})();

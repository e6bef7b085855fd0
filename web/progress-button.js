// SPDX-License-Identifier: MIT
// The Progress button, beside the keypad's toggle. The view itself
// (progress.js, its stylesheet and the module that sums the logs up) is no
// part of what a first visit downloads before the tutor plays: it is
// loaded when the button is first pressed, and fetched a while after the
// tutor has started, so that the worker keeps it for a visit without a
// network.
'use strict';
(() => {
  const viewFiles = ['progress.css', 'progress.js', 'tablewright-quickstep-progress.wasm'];
  const loaded = (made) => new Promise((done, failed) => {
    made.onload = done;
    made.onerror = failed;
    document.head.append(made);
  });
  let loading;
  const view = () => loading ??= Promise.all([
    loaded(Object.assign(document.createElement('link'), {rel: 'stylesheet', href: viewFiles[0]})),
    loaded(Object.assign(document.createElement('script'), {src: viewFiles[1]})),
  ]).catch((error) => {
    // Tried again at the next press, the network back perhaps.
    loading = undefined;
    throw error;
  });

  const open = document.createElement('button');
  Object.assign(open, {type: 'button', id: 'progress-open', textContent: 'Progress'});
  // Like the keypad's toggle, a tap or a click leaves the focus where the
  // tutor's keys go; Tab reaches it from the tutor's screen.
  for (const type of ['pointerdown', 'mousedown']) {
    open.addEventListener(type, (event) => event.preventDefault());
  }
  // A press that finds no view says so on the page, where a parent sees it.
  const unfetched = document.getElementById('unfetched');
  open.addEventListener('click', () => view().then(
      () => {
        unfetched.hidden = true;
        window.tutorProgress.show();
      },
      (error) => {
        unfetched.hidden = false;
        console.warn('The Progress view could not be loaded:', error);
      }));
  document.getElementById('keypad-toggle').after(open);
  // The keypad places its toggle by the size of what stands beside it.
  window.tutorKeypad.place();

  // Once the worker keeps the page and the tutor plays, after its own
  // downloads.
  navigator.serviceWorker?.ready.then(() => {
    const later = () => setTimeout(() => {
      if (window.tutorScreenText() === '') {
        later();
      } else {
        for (const file of viewFiles) fetch(file).catch(() => {});
      }
    }, 3000);
    later();
  });
})();

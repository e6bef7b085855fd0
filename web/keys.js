// SPDX-License-Identifier: MIT
// Every key reaches the tutor as a keydown on the window, the keyboard's and
// the page's own buttons' alike, so that one key table reads them all. Until
// the program listens, the keys pressed are kept, in order, for its first
// wait: a learner who types while the page loads loses nothing. A key
// pressed while the focus is on one of the page's own controls (Tab leads
// there from the tutor's screen) is that control's: Enter or Space presses
// the button, and the tutor never sees the key. A view over the tutor
// takes the keys first while it stands (tutorKeys.forPage).
'use strict';
(() => {
  const pageHandlers = [];
  const screen = () => document.getElementById('screen');
  const onPageControl = (event) => event.target instanceof Element && event.target !== screen() &&
      !!event.target.closest('button, a[href], input, select, textarea');
  // The first listener of all, before the tutor's and the one that keeps keys.
  addEventListener('keydown', (event) => {
    if (pageHandlers.some((handler) => handler(event)) || onPageControl(event)) {
      event.stopImmediatePropagation();
    }
  }, true);

  const kept = [];
  const keep = (event) => kept.push({
    key: event.key,
    code: event.code,
    ctrlKey: event.ctrlKey,
    altKey: event.altKey,
    metaKey: event.metaKey,
    cancelable: true,
  });
  addEventListener('keydown', keep, true);

  const press = (key) => dispatchEvent(new KeyboardEvent('keydown', {key, cancelable: true}));

  window.tutorKeys = {
    // The program listens from now on: the kept keys go to it first.
    start() {
      removeEventListener('keydown', keep, true);
      for (const init of kept.splice(0)) dispatchEvent(new KeyboardEvent('keydown', init));
    },
    // The handler sees each keydown first; one that returns true keeps the
    // key from the tutor (its default action, such as Tab's, still happens
    // unless the handler prevents it).
    forPage(handler) { pageHandlers.push(handler); },
  };

  // A button with a data-key is that key. It never takes the focus, so a
  // keyboard's Enter or space goes to the tutor and presses no button too.
  const keyButton = (event) => event.target.closest && event.target.closest('button[data-key]');
  for (const type of ['pointerdown', 'mousedown']) {
    document.addEventListener(type, (event) => {
      if (keyButton(event)) event.preventDefault();
    });
  }
  document.addEventListener('click', (event) => {
    const button = keyButton(event);
    if (button) press(button.dataset.key);
  });
})();

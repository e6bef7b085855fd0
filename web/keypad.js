// SPDX-License-Identifier: MIT
// The on-screen keys, for a learner with a touch screen and no keyboard: the
// keys the tutor asks for, as buttons beside the picture and never on it.
// They show by themselves on a touch screen, and a small button shows or
// hides them anywhere. Each button is a key of web/keys.js. The toggle is
// the one a keyboard's Tab reaches from the tutor's screen; the keys it
// shows never take the focus.
'use strict';
(() => {
  // The label, the key as a keydown names it, and the name read out where
  // the label is a sign (a written label is its own name, as speech input
  // expects).
  const layout = [
    ...Array.from('1234567890', (digit) => [digit, digit]),
    ['Y', 'Y'],
    ['N', 'N'],
    ['\u2190', 'ArrowLeft', 'Left'],
    ['\u2192', 'ArrowRight', 'Right'],
    ['Esc', 'Escape'],
    ['Backspace', 'Backspace'],
    ['Enter', 'Enter'],
  ];
  const button = (label) => {
    const made = document.createElement('button');
    made.type = 'button';
    made.tabIndex = -1;
    made.textContent = label;
    return made;
  };

  const keys = document.createElement('div');
  keys.id = 'keypad-keys';
  keys.setAttribute('role', 'group');
  keys.setAttribute('aria-label', 'On-screen keys');
  for (const [label, key, name] of layout) {
    const made = button(label);
    made.dataset.key = key;
    if (name) made.setAttribute('aria-label', name);
    keys.append(made);
  }
  const toggle = button('');
  toggle.id = 'keypad-toggle';
  toggle.tabIndex = 0;
  toggle.setAttribute('aria-controls', keys.id);
  // Like the keys, a tap or a click leaves the focus where the tutor's keys
  // go.
  for (const type of ['pointerdown', 'mousedown']) {
    toggle.addEventListener(type, (event) => event.preventDefault());
  }
  const panel = document.createElement('div');
  panel.id = 'keypad';
  panel.append(keys, toggle);
  const stage = document.getElementById('stage');
  stage.append(panel);

  // With the keys hidden, the toggle (and any button another script puts
  // beside it, one above the other) floats in a black bar beside the 4:3
  // picture where one is wide enough for it, and otherwise takes a strip of
  // its own, so that it never covers the picture either.
  const place = () => {
    const {width, height} = stage.getBoundingClientRect();
    const pictureWidth = Math.min(width, (height * 4) / 3);
    const style = getComputedStyle(panel);
    const margin = 2 * parseFloat(style.paddingTop);
    const bare = [...panel.children].filter((child) => child !== keys);
    const bareWidth = Math.max(...bare.map((child) => child.offsetWidth));
    const bareHeight = bare.reduce((sum, child) => sum + child.offsetHeight, 0) +
        (bare.length - 1) * parseFloat(style.rowGap);
    const fits = (width - pictureWidth) / 2 >= bareWidth + margin ||
        (height - (pictureWidth * 3) / 4) / 2 >= bareHeight + margin;
    panel.classList.toggle('floating', keys.hidden && fits);
  };
  // For a script that puts a button beside the toggle.
  window.tutorKeypad = {place};
  const show = (shown) => {
    keys.hidden = !shown;
    panel.classList.toggle('bare', !shown);
    toggle.textContent = shown ? 'Hide' : 'Keys';
    toggle.setAttribute('aria-expanded', String(shown));
    place();
  };
  new ResizeObserver(place).observe(stage);

  // The learner's own choice outlasts the guess from the pointer.
  let chosen = false;
  let touched = false;
  const coarse = matchMedia('(pointer: coarse)');
  const guess = () => chosen || show(coarse.matches || touched);
  coarse.addEventListener('change', guess);
  addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' || touched) return;
    touched = true;
    // A first touch on the toggle itself is the learner's choice.
    if (event.target !== toggle) guess();
  }, true);
  toggle.addEventListener('click', () => {
    chosen = true;
    show(keys.hidden);
  });
  show(coarse.matches);
})();

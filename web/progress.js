// SPDX-License-Identifier: MIT
// The Progress view, for the parent or teacher: the results log that every
// run adds its line to, kept in the browser's storage, shown over the
// picture as a table by day and a chart of each level's share right at the
// first try; then each learner's facts missed most, grid and times as the
// tutor's --report page has them; who practises next; a way back, the logs
// to save as files, and the report to print. The tutor sums the logs up
// (Module._twq_progress, _twq_progress_page) as its --progress does; the
// view only lays them out. Its button stands beside the keypad's toggle.
'use strict';
(() => {
  const levels = [1, 2, 3];
  // The tutor's own green, cyan and magenta, one a level.
  const colours = ['#00aa00', '#00aaaa', '#aa00aa'];
  // The days the chart shows at most, the last ones, as in the terminal.
  const chartDays = 21;
  const svgNamespace = 'http://www.w3.org/2000/svg';
  // Where the name of who practises is kept for the tutor's next runs
  // (src/devices/browser/browser_learner.cpp reads it).
  const learnerKey = 'tablewright-quickstep-learner';
  // Narrower than this, the table sums the levels up, so that nothing
  // scrolls sideways on a phone.
  const narrow = matchMedia('(max-width: 40rem)');
  const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov',
                  'Dec'];


  const element = (name, properties = {}, ...children) => {
    const made = Object.assign(document.createElement(name), properties);
    made.append(...children);
    return made;
  };
  const svgElement = (name, attributes = {}, ...children) => {
    const made = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
    made.append(...children);
    return made;
  };
  const answered = (level) => level.first + level.second + level.third + level.never;
  const percentage = (part, whole) => (whole === 0 ? '-' : `${Math.round((100 * part) / whole)}%`);
  const sumOf = (days, index) => days.reduce((total, day) => {
    const level = day.levels[index];
    for (const key of Object.keys(total)) total[key] += level[key];
    return total;
  }, {posed: 0, first: 0, second: 0, third: 0, never: 0});

  // --- The table ---------------------------------------------------------------
  const row = (cellName, texts) =>
      element('tr', {}, ...texts.map((text) => element(cellName, {textContent: text})));
  const countsRow = (name, runs, dayLevels) => row('td', [
    name, String(runs), ...dayLevels.flatMap((level) => {
      const whole = answered(level);
      return [
        whole === 0 ? '-' : String(whole), percentage(level.first, whole),
        percentage(level.never, whole)
      ];
    })
  ]);

  // All levels in one: the day, its runs, the problems answered and the
  // shares.
  function narrowTable(summary) {
    const all = (dayLevels) => dayLevels.reduce((total, level) => {
      for (const key of Object.keys(total)) total[key] += level[key];
      return total;
    }, {posed: 0, first: 0, second: 0, third: 0, never: 0});
    const sums = (dayLevels) => {
      const level = all(dayLevels);
      const whole = answered(level);
      return [
        whole === 0 ? '-' : String(whole), percentage(level.first, whole),
        percentage(level.never, whole)
      ];
    };
    const made = element(
        'table', {id: 'progress-table', className: 'narrow'},
        element('thead', {}, row('th', ['Day', 'Runs', 'Problems', '1st try', 'Never'])),
        element('tbody', {}, ...summary.days.map(
            (day) => row('td', [day.date, String(day.runs), ...sums(day.levels)]))));
    if (summary.days.length > 1) {
      made.append(element(
          'tfoot', {},
          row('td', [
            'All days', String(summary.runs),
            ...sums(levels.map((level) => sumOf(summary.days, level - 1)))
          ])));
    }
    return made;
  }

  function table(summary) {
    if (narrow.matches) return narrowTable(summary);
    const head = element(
        'thead', {},
        element(
            'tr', {}, element('th', {textContent: '', colSpan: 2}),
            ...levels.map(
                (level) =>
                    element('th', {textContent: `Level ${level}`, colSpan: 3, scope: 'colgroup'}))),
        row('th', ['Day', 'Runs', ...levels.flatMap(() => ['Problems', '1st try', 'Never'])]));
    const body = element(
        'tbody', {}, ...summary.days.map((day) => countsRow(day.date, day.runs, day.levels)));
    const made = element('table', {id: 'progress-table'}, head, body);
    if (summary.days.length > 1) {
      made.append(element(
          'tfoot', {},
          countsRow(
              'All days', summary.runs, levels.map((level) => sumOf(summary.days, level - 1)))));
    }
    return made;
  }

  // --- The chart ---------------------------------------------------------------
  // Per level a band of bars, one a day, as high as the day's share right
  // at the first try; none for a day without that level.
  function chart(days) {
    const shown = days.slice(-chartDays);
    const left = 76;
    const step = 28;
    const bar = 20;
    const band = 64;
    const gap = 22;
    // Room for a level's line of no problems, however few the days.
    const width = Math.max(left + shown.length * step + 8, 300);
    // The days' numbers, and under them the month where it changes.
    const height = levels.length * (band + gap) + 34;
    const svg = svgElement('svg', {
      id: 'progress-chart',
      viewBox: `0 0 ${width} ${height}`,
      width: String(width * 1.5),
      role: 'img',
      'aria-label': 'Right at the first try, day by day, level by level',
    });
    levels.forEach((level, index) => {
      // Room above a full bar for its value.
      const top = index * (band + gap) + 14;
      const bottom = top + band;
      const group = svgElement('g', {class: 'progress-level'});
      group.append(
          svgElement(
              'text', {x: 0, y: top + band / 2 + 4, class: 'progress-name'}, `Level ${level}`),
          svgElement('text', {x: left - 6, y: top + 8, 'text-anchor': 'end'}, '100%'),
          svgElement('text', {x: left - 6, y: bottom, 'text-anchor': 'end'}, '0%'),
          svgElement('line', {x1: left, y1: top, x2: width - 4, y2: top, class: 'progress-grid'}),
          svgElement(
              'line', {x1: left, y1: bottom, x2: width - 4, y2: bottom, class: 'progress-axis'}));
      let any = false;
      shown.forEach((day, at) => {
        const counts = day.levels[index];
        const whole = answered(counts);
        if (whole === 0) return;
        any = true;
        // At least a sliver for none right at the first try, so the day shows.
        const high = Math.max(2, (band * counts.first) / whole);
        const share = percentage(counts.first, whole);
        // The value stands on the bar, not only in its title.
        group.append(svgElement(
            'text', {
              x: left + at * step + step / 2,
              y: bottom - high - 3,
              'text-anchor': 'middle',
              class: 'progress-value',
            },
            share));
        group.append(svgElement(
            'rect', {
              x: left + at * step + (step - bar) / 2,
              y: bottom - high,
              width: bar,
              height: high,
              fill: colours[index],
              class: 'progress-bar',
              'data-day': day.date,
            },
            svgElement(
                'title', {},
                `Level ${level}, ${day.date}: ${share} of ${whole} right at the first try`)));
      });
      if (!any) {
        group.append(svgElement(
            'text', {x: left + 8, y: top + band / 2 + 4}, 'no problems answered on these days'));
      }
      svg.append(group);
    });
    shown.forEach((day, at) => {
      const x = left + at * step + step / 2;
      svg.append(svgElement(
          'text', {x, y: height - 14, 'text-anchor': 'middle', class: 'progress-day'},
          day.date.slice(8)));
      if (at === 0 || shown[at - 1].date.slice(0, 7) !== day.date.slice(0, 7)) {
        svg.append(svgElement(
            'text', {x, y: height - 2, 'text-anchor': 'middle', class: 'progress-month'},
            months[Number(day.date.slice(5, 7)) - 1]));
      }
    });
    return svg;
  }

  // --- The view ------------------------------------------------------------------
  const view = element('section', {id: 'progress', hidden: true});
  view.setAttribute('role', 'dialog');
  view.setAttribute('aria-modal', 'true');
  view.setAttribute('aria-labelledby', 'progress-title');
  const back = element('button', {type: 'button', id: 'progress-back', textContent: 'Back'});
  const save =
      element('a', {id: 'progress-save', textContent: 'Save as file', download: 'TBW-QSTP.TSV'});
  // The problems log goes with the results log, as a second download.
  const saveProblems =
      element('a', {id: 'progress-save-problems', download: 'TBW-QSTP-PROBLEMS.TSV', hidden: true});
  save.addEventListener('click', () => {
    if (saveProblems.href) saveProblems.click();
  });
  const print = element('button', {type: 'button', id: 'progress-print', textContent: 'Print'});
  let savedUrls = [];

  // --- Who practises next -----------------------------------------------------
  const keptLearner = () => {
    try {
      return localStorage.getItem(learnerKey) || '';
    } catch {
      return '';
    }
  };
  // As the tutor's --learner takes it: at most 40 characters, none of them
  // a tab or another control character.
  const learnerProblem = (name) => [...name].length > 40 ? 'At most 40 characters.' :
      /[\u0000-\u001f\u007f-\u009f]/.test(name)         ? 'No tabs or other control characters.' :
                                                          '';
  function learnerChooser() {
    const input = element('input', {
      id: 'progress-learner',
      type: 'text',
      value: keptLearner(),
      maxLength: 40,
      autocomplete: 'off',
      placeholder: 'no name',
    });
    const keep = element('button', {type: 'button', id: 'progress-learner-keep', textContent: 'Keep'});
    const said = element('p', {id: 'progress-learner-said', className: 'progress-note'});
    said.setAttribute('aria-live', 'polite');
    const tell = () => {
      const name = keptLearner();
      said.textContent = name === '' ? 'The next runs are kept without a name.' :
                                       `The next runs are kept as ${name}'s.`;
    };
    keep.addEventListener('click', () => {
      const name = input.value;
      const problem = learnerProblem(name);
      if (problem !== '') {
        said.textContent = problem;
        return;
      }
      try {
        if (name === '') {
          localStorage.removeItem(learnerKey);
        } else {
          localStorage.setItem(learnerKey, name);
        }
        tell();
      } catch {
        said.textContent = 'This browser keeps no name.';
      }
    });
    tell();
    return element(
        'div', {className: 'progress-learner'},
        element('label', {htmlFor: 'progress-learner', textContent: 'Who practises next: '}),
        input, keep, said);
  }

  // --- The report's page -------------------------------------------------------
  // The tutor's own page of the facts, in a frame of its own (its style is
  // its own), as tall as its content.
  function factsFrame() {
    // Nothing in it takes a key: Tab passes it by.
    const frame = element(
        'iframe', {id: 'progress-facts', title: 'Facts missed and times', tabIndex: -1});
    frame.srcdoc = read('_twq_progress_page', 0);
    frame.addEventListener('load', () => {
      frame.style.height = `${frame.contentDocument.documentElement.scrollHeight}px`;
    });
    return frame;
  }
  print.addEventListener('click', () => {
    document.getElementById('progress-printed')?.remove();
    const frame = element('iframe', {id: 'progress-printed', title: 'Progress to print'});
    frame.srcdoc = read('_twq_progress_page', 1);
    frame.addEventListener('load', () => frame.contentWindow.print());
    view.append(frame);
  });


  const open = element('button', {type: 'button', id: 'progress-open', textContent: 'Progress'});
  // Like the keypad's toggle, a tap or a click leaves the focus where the
  // tutor's keys go; Tab reaches it from the tutor's screen.
  for (const type of ['pointerdown', 'mousedown']) {
    open.addEventListener(type, (event) => event.preventDefault());
  }

  const read = (name, ...values) => Module.UTF8ToString(Module[name](...values));

  // The log as the browser's storage keeps it, read without the tutor, for
  // a page where it could not start; empty when none is kept. Nothing is
  // created where no database is.
  const storedLog = () => new Promise((resolve) => {
    let opening;
    try {
      opening = indexedDB.open('/tutor');
    } catch {
      resolve('');
      return;
    }
    opening.onupgradeneeded = () => opening.transaction.abort();
    opening.onerror = () => resolve('');
    opening.onsuccess = () => {
      const database = opening.result;
      const done = (text) => {
        database.close();
        resolve(text);
      };
      if (!database.objectStoreNames.contains('FILE_DATA')) return done('');
      const file =
          database.transaction('FILE_DATA').objectStore('FILE_DATA').get('/tutor/TBW-QSTP.TSV');
      file.onsuccess = () => done(
          file.result && file.result.contents ? new TextDecoder().decode(file.result.contents) :
                                                '');
      file.onerror = () => done('');
    };
  });

  // Where the tutor could not start, the view cannot sum the log up; it
  // says so and shows the log's lines as they are kept.
  async function unsummedParts() {
    const log = await storedLog();
    const lines = log.split('\n').filter((line) => line !== '' && !line.startsWith('end time'));
    if (lines.length === 0) {
      return {log, parts: [element('p', {textContent: 'No run is kept in this browser.'})]};
    }
    return {
      log,
      parts: [
        element('p', {
          textContent: 'The tutor could not start, so these records cannot be summed up here. ' +
              `The log keeps ${lines.length} ${lines.length === 1 ? 'line' : 'lines'}:`
        }),
        // Focusable, so that a keyboard can scroll its long lines.
        element(
            'pre',
            {className: 'progress-scroll', id: 'progress-log', textContent: log, tabIndex: 0}),
      ],
    };
  }

  async function show() {
    // The log is read once the tutor shows its first screen: by then the
    // browser's storage has handed over what earlier visits kept.
    const ready = window.Module && Module.calledRun && window.tutorScreenText() !== '';
    const failed = !ready && window.Module && Module.twqFailed;
    const summary = ready ? JSON.parse(read('_twq_progress')) : {days: [], runs: 0, unreadable: 0};
    let log = ready ? read('_twq_results_log') : '';
    const parts = [element('h1', {id: 'progress-title', textContent: 'Progress'})];
    if (failed) {
      const unsummed = await unsummedParts();
      log = unsummed.log;
      parts.push(...unsummed.parts);
    } else if (!ready) {
      parts.push(element('p', {textContent: 'The tutor is still loading.'}));
    } else if (summary.days.length === 0) {
      parts.push(element('p', {
        textContent: summary.unreadable === 0 ? 'No run has been recorded yet in this browser.' :
                                                'No run could be read.'
      }));
    } else {
      parts.push(
          element('p', {
            textContent: `${summary.runs} ${summary.runs === 1 ? 'run' : 'runs'} on ${
                summary.days.length} ${summary.days.length === 1 ? 'day' : 'days'}.`
          }),
          element('div', {className: 'progress-scroll'}, table(summary)), element('p', {
            className: 'progress-note',
            textContent: 'Runs: the runs that posed a problem. Problems: those answered. ' +
                '1st try: the share right at the first try. Never: the share not right in ' +
                'three tries.'
          }),
          element('h2', {
            textContent: summary.days.length > chartDays ?
                `Right at the first try, the last ${chartDays} days of practice` :
                'Right at the first try, day by day'
          }),
          element('div', {className: 'progress-scroll'}, chart(summary.days)),
          element('h2', {textContent: 'What each learner misses'}), factsFrame());
    }
    if (ready) parts.push(element('h2', {textContent: 'Who practises'}), learnerChooser());
    if (summary.unreadable > 0) {
      parts.push(element('p', {
        className: 'progress-note',
        textContent: summary.unreadable === 1 ?
            '1 line of the log could not be read and was left out.' :
            `${summary.unreadable} lines of the log could not be read and were left out.`
      }));
    }
    const actions = element('p', {className: 'progress-actions'}, back);
    const file = (text) => {
      const url = URL.createObjectURL(new Blob([text], {type: 'text/tab-separated-values'}));
      savedUrls.push(url);
      return url;
    };
    if (log !== '') {
      save.href = file(log);
      // Where the tutor could not start, only the log read from the storage.
      const problemsLog = ready ? read('_twq_problems_log') : '';
      saveProblems.removeAttribute('href');
      if (problemsLog !== '') saveProblems.href = file(problemsLog);
      actions.append(save, saveProblems);
      if (ready) actions.append(print);
    }

    // Under the title, where Back stands without scrolling past the rest.
    parts.splice(1, 0, actions);
    view.replaceChildren(...parts);
    view.hidden = false;
    // A modal view: the rest of the page can be neither reached nor read
    // while it stands.
    for (const other of outside()) other.inert = true;
    view.scrollTop = 0;
    back.focus({preventScroll: true});
  }

  function hide() {
    view.hidden = true;
    for (const other of outside()) other.inert = false;
    for (const url of savedUrls) URL.revokeObjectURL(url);
    savedUrls = [];
    document.getElementById('screen').focus();
  }

  // The rest of the page: the stage's other parts and what stands under it.
  const outside = () => [...document.body.children, ...view.parentElement.children].filter(
      (other) => other !== view && !other.contains(view) && other.tagName !== 'SCRIPT');

  // Tab and Shift+Tab go round the view's own controls.
  function keepFocusIn(event) {
    const controls = [...view.querySelectorAll('button, a[href]:not([hidden]), input, [tabindex="0"]')];
    const first = controls[0];
    const last = controls[controls.length - 1];
    const at = document.activeElement;
    if (event.shiftKey ? at === first || !view.contains(at) : at === last) {
      event.preventDefault();
      (event.shiftKey ? last : first).focus();
    }
  }

  open.addEventListener('click', show);
  back.addEventListener('click', hide);
  // While the view stands, the keys are the view's, not the tutor's.
  window.tutorKeys.forPage((event) => {
    if (view.hidden) return false;
    if (event.key === 'Escape') hide();
    if (event.key === 'Tab') keepFocusIn(event);
    return true;
  });

  const stage = document.getElementById('stage');
  stage.append(view);
  const toggle = document.getElementById('keypad-toggle');
  toggle.after(open);
  // The keypad places its toggle by the size of what stands beside it.
  window.tutorKeypad.place();
})();

// SPDX-License-Identifier: MIT
// How the page's tests report under node:test: a line for each test as it
// ends, what a failed one found, and a closing line that counts them,
// named after the file ("page test: 12 passed, 0 failed").
//
//   node --test-reporter=./tests/web/reporter.mjs tests/web/page_test.mjs ...
import {basename} from 'node:path';

export default async function* report(events) {
  const counts = {passed: 0, failed: 0, skipped: 0};
  // The test file run, not the module whose test() call made a test.
  const file = process.argv[1] || 'test';
  for await (const {type, data} of events) {
    if (type === 'test:pass' && data.skip !== undefined) {
      counts.skipped++;
      yield `skipped: ${data.name} (${data.skip})\n`;
    } else if (type === 'test:pass') {
      counts.passed++;
      yield `ok: ${data.name}\n`;
    } else if (type === 'test:fail') {
      counts.failed++;
      const error = data.details.error.cause ?? data.details.error;
      // An assertion's message says what was wrong; anything else needs
      // the place it was thrown from.
      const said = error.code === 'ERR_ASSERTION' ? error.message : error.stack ?? String(error);
      yield `FAILED: ${data.name}\n  ${String(said).replaceAll('\n', '\n  ')}\n`;
    }
  }
  const name = basename(file, '.mjs').replace(/_test$/, '').replaceAll('_', ' ');
  yield `${name} test: ${counts.passed} passed, ${counts.failed} failed` +
      (counts.skipped > 0 ? `, ${counts.skipped} skipped` : '') + '\n';
}

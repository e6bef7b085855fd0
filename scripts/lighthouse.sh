#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scores the built page with Lighthouse 12.2.3 (from the npm registry, kept
# outside the repository) in Debian's Chromium: accessibility, best
# practices and SEO, each out of 1, with every audit that fell short. A
# developer's check, not part of CI (it needs the npm registry once).
#
# Usage: scripts/lighthouse.sh [REPORT.json]   (default build-web/lighthouse.json)
set -euo pipefail
cd "$(dirname "$0")/.."

report=${1:-build-web/lighthouse.json}
tools=${TWQ_LIGHTHOUSE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tablewright-quickstep/lighthouse-12.2.3}
lighthouse=$tools/node_modules/.bin/lighthouse
if [[ ! -x $lighthouse ]]; then
  mkdir -p "$tools"
  (cd "$tools" && npm install --no-audit --no-fund -E lighthouse@12.2.3 >/dev/null)
fi
[[ -f build-web/site/service-worker.js ]] || scripts/build-web.sh

# The site as a static host serves it, on a port of its own.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
for _ in $(seq 50); do
  curl -fs -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done

chrome_flags="--headless --disable-gpu"
# Chromium's sandbox refuses to start as root.
[[ $(id -u) -eq 0 ]] && chrome_flags+=" --no-sandbox"
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} "$lighthouse" "http://127.0.0.1:$port/" \
  --only-categories=accessibility,best-practices,seo --chrome-flags="$chrome_flags" \
  --output=json --output-path="$report" --quiet

node - "$report" <<'SCRIPT'
const report = JSON.parse(require('node:fs').readFileSync(process.argv[2], 'utf8'));
console.log(`Lighthouse ${report.lighthouseVersion}, ${report.environment.hostUserAgent}`);
let short = false;
for (const category of Object.values(report.categories)) {
  console.log(`${category.title}: ${category.score}`);
  for (const {id} of category.auditRefs) {
    const audit = report.audits[id];
    if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative') {
      console.log(`  ${id}: ${audit.title} (${audit.score})`);
      short = true;
    }
  }
}
process.exit(short ? 1 : 0);
SCRIPT

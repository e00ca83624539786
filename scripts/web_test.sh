#!/usr/bin/env bash
# The web build's tests: the headless scripts on the Node build against the native simulator, and
# the page in headless Chromium. Expects `make build` and `make web` done.
set -euo pipefail
cd "$(dirname "$0")/.."
node --test --test-concurrency=1 tests/web/script_suite_test.mjs tests/web/browser_test.mjs tests/web/a11y_test.mjs \
  tests/web/browser_page_test.mjs

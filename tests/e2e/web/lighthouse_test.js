// Lighthouse's mobile audit of the served page, over Debian's Chromium: layout shift,
// accessibility and best practices checked, the performance score and its figures in the log
// (its blocking time is the machine's own time scaled up, and moves with the machine's load).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const url = require('node:url');

test('Lighthouse on a phone', async () => {
  // Both are ES modules, which NODE_PATH does not find: by their paths.
  const module = (name) => import(url.pathToFileURL(path.join(process.env.NODE_PATH, name)).href);
  const {default: lighthouse} = await module('lighthouse/core/index.js');
  const chromeLauncher = await module('chrome-launcher/dist/index.js');
  const flags = ['--headless', '--disable-gpu', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({chromePath: process.env.VORN_CHROMIUM, chromeFlags: flags});
  try {
    const result = await lighthouse(`${process.env.VORN_WEB_URL}/index.html`, {
      port: chrome.port, output: 'json', logLevel: 'error', formFactor: 'mobile',
      onlyCategories: ['performance', 'accessibility', 'best-practices'],
    });
    const {categories, audits} = result.lhr;
    const score = (name) => Math.round(categories[name].score * 100);
    const cls = audits['cumulative-layout-shift'].numericValue;
    console.log(`Lighthouse mobile: performance ${score('performance')}, accessibility ` +
                `${score('accessibility')}, best practices ${score('best-practices')}; ` +
                ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
                 'cumulative-layout-shift', 'speed-index']
                    .map((a) => `${audits[a].title} ${audits[a].displayValue}`).join(', '));
    const failed = Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
        ['binary'].includes(a.scoreDisplayMode)).map((a) => a.id);
    assert.ok(cls <= 0.05, `layout shift ${cls}`);
    assert.strictEqual(score('accessibility'), 100, failed.join(' '));
    assert.strictEqual(score('best-practices'), 100, failed.join(' '));
  } finally {
    await chrome.kill();
  }
});

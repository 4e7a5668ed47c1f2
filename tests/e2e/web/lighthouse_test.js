// Lighthouse's mobile audit of the served page, over Debian's Chromium: performance, layout
// shift, accessibility and best practices, with the figures in the log.
'use strict';
const test = require('node:test');
const assert = require('node:assert');

test('Lighthouse on a phone', async () => {
  const {default: lighthouse} = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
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
    assert.ok(score('performance') >= 95, `performance ${score('performance')}`);
  } finally {
    await chrome.kill();
  }
});

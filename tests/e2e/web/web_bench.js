// Measures the served page (not a test): the first frame over five fresh loads (at normal speed
// and with the processor four times slower), and the main thread's wake-ups and busy share while
// the page waits for Play, while the title plays its music, during a game with a key every
// 200 ms, and while it is paused.
'use strict';
const d = require('./page_driver.js');

const LOADS = 5, SECONDS = 5;

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `min ${sorted[0].toFixed(0)} / median ${sorted[sorted.length >> 1].toFixed(0)} / ` +
         `max ${sorted[sorted.length - 1].toFixed(0)} ms`;
}

// Every timer callback that runs is one wake of the main thread.
function countWakes() {
  window.benchWakes = 0;
  const plain = window.setTimeout;
  window.setTimeout = function (f, ...rest) {
    return plain.call(this, function () {
      window.benchWakes++;
      return f.apply(this, arguments);
    }, ...rest);
  };
}

async function measure(page, label, during = () => page.waitForTimeout(SECONDS * 1000)) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries(
      (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metrics(), w0 = await page.evaluate(() => window.benchWakes);
  await during();
  const m1 = await metrics(), w1 = await page.evaluate(() => window.benchWakes);
  const busy = (m1.TaskDuration - m0.TaskDuration) / (m1.Timestamp - m0.Timestamp);
  console.log(`${label}: ${((w1 - w0) / SECONDS).toFixed(1)} wakes/s, main thread ` +
              `${(busy * 100).toFixed(2)} % busy`);
}

(async () => {
  const browser = await d.launch();
  // A phone's processor is about four times slower than a desktop's.
  for (const slowdown of [1, 4]) {
    const times = [];
    for (let i = 0; i < LOADS; i++) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
      await page.goto(`${d.URL_BASE}/index.html?follow-text&no-offline`);
      await d.firstFrame(page);
      times.push(await d.state(page, 'firstFrameMs'));
      await context.close();
    }
    console.log(`first frame over ${LOADS} loads, processor ${slowdown}x slower: ${spread(times)}`);
  }

  const context = await browser.newContext();
  const {page} = await d.openPage(context, '&no-offline', countWakes);
  await d.firstFrame(page);
  await page.waitForTimeout(1000);
  await measure(page, 'waiting for Play');
  await page.keyboard.press('Enter');
  await d.waitForText(page, 'Project');
  await page.waitForTimeout(2000);
  await measure(page, 'title with its music');
  await page.keyboard.press('Enter');
  await d.waitForText(page, d.LISTING);
  for (let i = 0; i < 60 && !(await d.text(page)).includes('Next:'); i++) {
    await page.keyboard.press('Enter');
    await page.waitForTimeout(250);
  }
  await measure(page, 'playing', async () => {
    for (let i = 0; i < SECONDS * 5; i++) {
      await page.keyboard.press(i % 4 === 0 ? 'ArrowUp' : 'ArrowDown');
      await page.waitForTimeout(200);
    }
  });
  await page.keyboard.press('F9');
  await page.waitForTimeout(500);
  await measure(page, 'paused');
  await browser.close();
})();

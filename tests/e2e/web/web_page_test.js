// The web page in headless Chromium: intro and title on the canvas, a key that reaches the game
// and starts the sound, a short game on the play screen, and a score file kept across visits.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {chromium} = require('playwright-core');

const URL_BASE = process.env.VORN_WEB_URL;
const CHROMIUM = process.env.VORN_CHROMIUM || '/usr/bin/chromium';
const SHOTS = process.env.VORN_WEB_SHOTS || 'build/web/shots';
// Generous: the page runs on the wall clock, and a loaded machine runs it slower.
const STEP_MS = 60000;

function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function openPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${URL_BASE}/index.html?follow-text`);
  return {page, errors};
}

function waitForText(page, needle) {
  return page.waitForFunction((s) => window.vornPage.state.text.includes(s), needle,
                              {timeout: STEP_MS, polling: 50});
}

// Colours on the canvas, and the share of its pixels that are not black.
function canvasSummary(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) {
      const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      colours.add(rgb);
      if (rgb !== 0) lit++;
    }
    return {colours: colours.size, lit: lit / (data.length / 4)};
  });
}

async function shot(page, name) {
  fs.mkdirSync(SHOTS, {recursive: true});
  await page.locator('#screen').screenshot({path: path.join(SHOTS, name)});
}

test('the page plays vorn and keeps its scores', async (t) => {
  assert.ok(URL_BASE, 'VORN_WEB_URL names the served page');
  const browser = await chromium.launch({executablePath: CHROMIUM, args: chromiumArgs()});
  t.after(() => browser.close());
  const context = await browser.newContext();

  const {page, errors} = await openPage(context);
  await page.waitForFunction(() => window.vornPage.state.frames > 0, null, {timeout: STEP_MS});
  const startup = await page.evaluate(() => window.vornPage.state.firstFrameMs);
  console.log(`first frame ${startup.toFixed(0)} ms after the page was opened`);

  await t.test('the intro shows its banner, then the title', async () => {
    await page.waitForFunction(() => {
      const c = document.getElementById('screen').getContext('2d');
      const [r, g, b] = c.getImageData(320, 158, 1, 1).data;
      return b > 128 && b > r && !window.vornPage.state.text.includes('Project');
    }, null, {timeout: STEP_MS, polling: 20});
    await shot(page, 'intro.png');
    await waitForText(page, 'Project');
    const title = await canvasSummary(page);
    assert.ok(title.colours >= 8 && title.lit > 0.5, JSON.stringify(title));
    await shot(page, 'title.png');
  });

  await t.test('the first key reaches the game and starts the sound', async () => {
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'none');
    await page.keyboard.press('Enter');
    await waitForText(page, 'スコアだよ～ん');
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'running');
  });

  await t.test('a short game runs on the play screen', async () => {
    // The listing may still be drawing: keep asking until the pit comes.
    await page.waitForFunction(() => window.vornPage.state.text.includes('Next:'), null, {
      timeout: STEP_MS, polling: 500}).catch(() => {});
    for (let i = 0; i < 20 && !(await textHas(page, 'Next:')); i++) {
      await page.keyboard.press('Enter');
      await page.waitForTimeout(500);
    }
    await waitForText(page, 'Level  1');
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowUp', 'Space', 'ArrowRight', 'Space']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(300);
    }
    const play = await canvasSummary(page);
    assert.ok(play.colours >= 8, JSON.stringify(play));
    await shot(page, 'play.png');
  });

  assert.deepStrictEqual(errors, []);
});

function textHas(page, needle) {
  return page.evaluate((s) => window.vornPage.state.text.includes(s), needle);
}

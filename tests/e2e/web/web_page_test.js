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
const CREATED = 'スコアファイルを作成しました';
const CREATED_EN = 'Made a brand-new score file';
// The page follows the browser's language: the main profile is a Japanese browser's.
const JAPANESE = {locale: 'ja-JP'};
const LISTING = 'スコアだよ～ん';

function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function openPage(context, before, query = '') {
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`${URL_BASE}/index.html?follow-text${query}`);
  await page.waitForFunction(() => window.vornPage.state.frames > 0, null, {timeout: STEP_MS});
  return {page, errors};
}

function waitFor(page, predicate, arg) {
  return page.waitForFunction(predicate, arg, {timeout: STEP_MS, polling: 20});
}

function waitForText(page, needle) {
  return waitFor(page, (s) => window.vornPage.state.text.includes(s), needle);
}

function text(page) {
  return page.evaluate(() => window.vornPage.state.text);
}

function seen(page, line) {
  return page.evaluate((s) => [...window.vornPage.state.seen].some((l) => l.includes(s)), line);
}

// The user glyphs (blocks) that follow "Next:" on its line: the piece that comes next.
function preview(screen) {
  const line = screen.split('\n').find((l) => l.includes('Next:')) || '';
  return [...line.slice(line.indexOf('Next:'))]
      .filter((c) => c.codePointAt(0) >= 0xE000 && c.codePointAt(0) < 0xE100)
      .join('');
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

function scoreFile(page) {
  return page.evaluate(() => Array.from(window.Module.FS.readFile('/vorn/vorn.scr')));
}

async function shot(page, name) {
  fs.mkdirSync(SHOTS, {recursive: true});
  await page.locator('#screen').screenshot({path: path.join(SHOTS, name)});
}

test('the page plays vorn and keeps its scores', async (t) => {
  assert.ok(URL_BASE, 'VORN_WEB_URL names the served page');
  const browser = await chromium.launch({executablePath: CHROMIUM, args: chromiumArgs()});
  t.after(() => browser.close());
  const context = await browser.newContext(JAPANESE);
  const {page, errors} = await openPage(context);
  const startup = await page.evaluate(() => window.vornPage.state.firstFrameMs);
  console.log(`first frame ${startup.toFixed(0)} ms after the page was opened`);
  let kept;

  await t.test('the intro shows its banner, then the title', async () => {
    await waitFor(page, () => {
      const c = document.getElementById('screen').getContext('2d');
      const [r, , b] = c.getImageData(320, 158, 1, 1).data;
      return b > 128 && b > r && !window.vornPage.state.text.includes('Project');
    });
    await shot(page, 'intro.png');
    await waitForText(page, 'Project');
    const title = await canvasSummary(page);
    assert.ok(title.colours >= 8 && title.lit > 0.5, JSON.stringify(title));
    await shot(page, 'title.png');
  });

  await t.test('a first visit creates the score file and keeps it', async () => {
    assert.ok(await seen(page, CREATED));
    await waitFor(page, () => window.vornPage.state.persists > 0);
    assert.strictEqual(await page.evaluate(() => window.vornPage.state.storage), 'ready');
    kept = await scoreFile(page);
    assert.ok(kept.length > 0);
  });

  await t.test('the first key reaches the game and starts the sound', async () => {
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'none');
    await page.keyboard.press('Enter');
    await waitForText(page, LISTING);
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'running');
  });

  await t.test('a short game runs on the play screen', async () => {
    // The listing takes its key once it is drawn whole.
    for (let i = 0; i < 40 && !(await text(page)).includes('Next:'); i++) {
      await page.keyboard.press('Enter');
      await page.waitForTimeout(250);
    }
    await waitForText(page, 'Level  1');
    await waitFor(page, () => /Next:.*[\uE000-\uE0FF]/.test(window.vornPage.state.text));
    // Steer each piece aside and step it down until it lands; a landed piece brings the next.
    const previews = new Set([preview(await text(page))]);
    for (let k = 0; k < 200 && previews.size < 3; k++) {
      await page.keyboard.press(k % 25 === 0 ? 'ArrowLeft' : 'ArrowDown');
      await page.waitForTimeout(20);
      previews.add(preview(await text(page)));
    }
    assert.ok(previews.size >= 3, `pieces seen: ${[...previews].join(' ')}`);
    await waitFor(page, () => window.vornPage.state.soundPeak > 1000);
    const play = await canvasSummary(page);
    assert.ok(play.colours >= 8, JSON.stringify(play));
    await shot(page, 'play.png');
  });

  await t.test('the STOP key ends the program and the page says so', async () => {
    await page.keyboard.press('F10');
    await waitFor(page, () => window.vornPage.state.ended !== null);
    assert.match(await page.locator('#status').textContent(), /ended/);
  });

  assert.deepStrictEqual(errors, []);
  await page.close();

  await t.test('the next visit reads the kept score file', async () => {
    const again = await openPage(context);
    await waitForText(again.page, 'Project');
    assert.ok(!(await seen(again.page, CREATED)));
    assert.deepStrictEqual(await scoreFile(again.page), kept);
    assert.deepStrictEqual(again.errors, []);
    await again.page.close();
  });

  await t.test('another browser profile starts without it, in its browser\'s language',
               async () => {
    const other = await browser.newContext({locale: 'en-US'});
    const fresh = await openPage(other);
    await waitFor(fresh.page, (s) => [...window.vornPage.state.seen].some((l) => l.includes(s)),
                  CREATED_EN);
    await other.close();
  });

  await t.test('?lang= on the address wins over the browser\'s language', async () => {
    const other = await browser.newContext(JAPANESE);
    const english = await openPage(other, null, '&lang=en');
    await waitFor(english.page,
                  (s) => [...window.vornPage.state.seen].some((l) => l.includes(s)), CREATED_EN);
    assert.deepStrictEqual(english.errors, []);
    await other.close();
  });

  await t.test('without the browser\'s storage the game plays and says its scores are not kept',
               async () => {
    const other = await browser.newContext();
    const bare = await openPage(other, () => delete window.indexedDB);
    await waitForText(bare.page, 'Project');
    assert.strictEqual(await bare.page.evaluate(() => window.vornPage.state.storage), 'unavailable');
    assert.match(await bare.page.locator('#storage').textContent(), /not kept/);
    assert.deepStrictEqual(bare.errors, []);
    await other.close();
  });
});

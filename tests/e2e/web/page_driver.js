// What the page's browser tests share: Chromium, the served page, and reading the game's text
// screen, canvas and kept score table.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {chromium} = require('playwright-core');

const URL_BASE = process.env.VORN_WEB_URL;
const CHROMIUM = process.env.VORN_CHROMIUM || '/usr/bin/chromium';
const SHOTS = process.env.VORN_WEB_SHOTS || 'build/web/shots';
// Generous: the page runs on the wall clock, and a loaded machine runs it slower.
const STEP_MS = 60000;
const CREATED = 'スコアファイルを作成しました';
const LISTING = 'スコアだよ～ん';
const CREATED_EN = 'Made a brand-new score file';

// The page's own words as the build wrote them from the table of languages, by language code.
const WORDS = (() => {
  const window = {};
  new Function('window', fs.readFileSync(path.join(process.env.VORN_WEB_SITE, 'vorn_word_table.js'),
                                         'utf8'))(window);
  return window.vornWordTable.words;
})();

// A word of the page in a language, its {0}, {1} ... filled in; a dotted key ("refusals.busy")
// names a word of a group.
function wordIn(lang, key, ...args) {
  const [group, name] = key.includes('.') ? key.split('.') : [null, key];
  const words = group === null ? WORDS[lang] : WORDS[lang][group];
  return words[name].replace(/\{(\d)\}/g, (m, i) => String(args[i]));
}

// A word of the page as a Japanese browser shows it.
const word = (key, ...args) => wordIn('ja', key, ...args);

// The page speaks its browser's language; the tests read the game's Japanese texts, so every
// context is a Japanese browser's unless it names another locale.
async function launch() {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath: CHROMIUM, args});
  const newContext = browser.newContext.bind(browser);
  browser.newContext = (options = {}) => newContext({locale: 'ja-JP', ...options});
  return browser;
}

async function openPage(context, query = '', before) {
  return openAt(context, `${URL_BASE}/index.html?follow-text${query}`, before);
}

// The page at an address of its own, with the errors it throws.
async function openAt(context, url, before) {
  const page = await context.newPage();
  if (before) await page.addInitScript(before);
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  return {page, errors};
}

function waitFor(page, predicate, arg, timeout = STEP_MS) {
  return page.waitForFunction(predicate, arg, {timeout, polling: 20});
}

const firstFrame = (page) => waitFor(page, () => window.vornPage.state.frames > 0);
const waitForText = (page, needle) =>
  waitFor(page, (s) => window.vornPage.state.text.includes(s), needle);
const text = (page) => page.evaluate(() => window.vornPage.state.text);
const state = (page, key) => page.evaluate((k) => window.vornPage.state[k], key);
const seen = (page, line) =>
  page.evaluate((s) => [...window.vornPage.state.seen].some((l) => l.includes(s)), line);
const waitForSeen = (page, line) =>
  waitFor(page, (s) => [...window.vornPage.state.seen].some((l) => l.includes(s)), line);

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

// The score table as the browser keeps it, decoded from Shift JIS.
function storedTable(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/vorn', 21);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
          .get('/vorn/vorn.scr');
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? new TextDecoder('shift_jis').decode(get.result.contents) : null);
      };
    };
  }));
}

// Until the kept table holds `needle`.
async function waitForStored(page, needle) {
  for (const until = Date.now() + STEP_MS; Date.now() < until; await page.waitForTimeout(100)) {
    const table = await storedTable(page);
    if (table && table.includes(needle)) return table;
  }
  throw new Error(`the kept table never held ${needle}`);
}

// Makes every kept line worth 0 points, so that any finished game takes a place in the table.
async function zeroTable(page) {
  await page.evaluate(async () => {
    const store = window.vornStore;
    const open = await new Promise((resolve) => {
      const r = indexedDB.open('/vorn', 21);
      r.onsuccess = () => resolve(r.result);
    });
    const record = await new Promise((resolve) => {
      const g = open.transaction('FILE_DATA').objectStore('FILE_DATA').get('/vorn/vorn.scr');
      g.onsuccess = () => resolve(g.result);
    });
    open.close();
    const contents = record.contents.slice();
    // Each line's score field starts 18 bytes in.
    let start = 0;
    for (let i = 0; i <= contents.length; i++) {
      if (i < contents.length && contents[i] !== 0x0A) continue;
      for (let k = start + 18; k < start + 26 && k < contents.length; k++) {
        if (contents[k] >= 0x30 && contents[k] <= 0x39) contents[k] = 0x30;
      }
      start = i + 1;
    }
    await store.remove('/vorn', 'vorn.scr');
    await store.write('/vorn', 'vorn.scr', contents);
  });
}

// A whole game by keys from the title, to its end, and a name in the table.
async function wholeGame(page, name) {
  await intoPlay(page);
  await finishGame(page, name);
}

// From the title into the first level's play.
async function intoPlay(page) {
  await waitForText(page, 'Project');
  await page.keyboard.press('Enter');
  await waitForText(page, LISTING);
  for (let i = 0; i < 60 && !(await text(page)).includes('Next:'); i++) {
    await page.keyboard.press('Enter');
    await page.waitForTimeout(250);
  }
  await waitForText(page, 'Level  1');
}

// From play to the game's end, and a name in the table.
async function finishGame(page, name) {
  for (let i = 0; i < 3000 && (await text(page)).includes('Next:'); i++) {
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(15);
  }
  await page.waitForTimeout(1500);
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitFor(page, (n) => window.vornPage.state.text.includes(n), name);
}

// Holds a finger on a touch control for `ms`.
async function hold(page, selector, ms) {
  const b = await page.locator(selector).boundingBox();
  const point = {x: b.x + b.width / 2, y: b.y + b.height / 2, id: 1};
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function shot(page, name, whole = true) {
  fs.mkdirSync(SHOTS, {recursive: true});
  const file = path.join(SHOTS, name);
  if (whole) await page.screenshot({path: file});
  else await page.locator('#screen').screenshot({path: file});
}

module.exports = {URL_BASE, STEP_MS, CREATED, CREATED_EN, LISTING, launch, openPage, openAt, waitFor, firstFrame,
                  waitForText, text, state, seen, waitForSeen, canvasSummary, storedTable, waitForStored, zeroTable,
                  wholeGame, intoPlay, finishGame, hold, shot, word, wordIn};

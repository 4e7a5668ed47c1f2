// The page served by vorn-hall: a short game played to the name entry is shown to the player
// and sent, the hall's page lists it, and watching its replay, fast-forwarded, ends on the
// screen the headless replay of that recording ends on.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const d = require('./page_driver.js');

const HALL = process.env.VORN_HALL_BINARY;
const VORN = process.env.VORN_BINARY;
const DATA = process.env.VORN_GAME_DATA;
const SITE = process.env.VORN_WEB_SITE || 'build/web/site';
const NAME = 'Hallie';

// vorn-hall on a free loopback port over a scratch SQLite file; its address once it listens.
function startHall(t, scratch) {
  const hall = spawn(HALL, ['--listen', '127.0.0.1:0', '--db', path.join(scratch, 'hall.sqlite'),
                            '--site', SITE, '--data', DATA, '--rate', '0',
                            '--wall-budget', '120000'], {stdio: ['ignore', 'pipe', 'pipe']});
  t.after(() => hall.kill('SIGTERM'));
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error('vorn-hall did not start: ' + output)), 30000);
    const read = (chunk) => {
      output += chunk;
      const m = output.match(/listening on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (!m) return;
      clearTimeout(timer);
      resolve(m[1]);
    };
    hall.stdout.on('data', read);
    hall.stderr.on('data', read);
    hall.on('exit', (code) => reject(new Error(`vorn-hall exited (${code}): ${output}`)));
  });
}

// The text screen the headless program ends a replay of `recording` on.
function headlessEnd(recording, scratch) {
  fs.writeFileSync(path.join(scratch, 'run.rec'), recording);
  try {
    execFileSync(VORN, ['--headless', '--dir', DATA, '--replay', path.join(scratch, 'run.rec'),
                        '--run-for', '900', '--dump-text', path.join(scratch, 'end.txt')],
                 {stdio: 'ignore', timeout: 120000});
  } catch (e) {
    // The program ends with its own code, 1.
    if (e.status !== 1) throw e;
  }
  return fs.readFileSync(path.join(scratch, 'end.txt'), 'utf8');
}

const screen = (text) => text.split('\n').map((l) => l.trimEnd()).join('\n').trimEnd();

test('the page served by the hall sends a game and watches its replay', async (t) => {
  for (const [what, value] of [['VORN_HALL_BINARY', HALL], ['VORN_BINARY', VORN],
                               ['VORN_GAME_DATA', DATA]]) {
    assert.ok(value, `${what} names what the test runs`);
  }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorn-hall-web-'));
  t.after(() => fs.rmSync(scratch, {recursive: true, force: true}));
  const hall = await startHall(t, scratch);
  const browser = await d.launch();
  t.after(() => browser.close());
  const context = await browser.newContext({viewport: {width: 1366, height: 768}});
  let sent;

  // A page stays open until its test ends, passed or not: an open page holds the game's lock.
  // Whatever the hall's Content-Security-Policy blocks is thrown as one of the page's errors.
  const cspWatch = () => document.addEventListener('securitypolicyviolation', (e) =>
    setTimeout(() => { throw new Error(`blocked by ${e.violatedDirective}: ${e.blockedURI}`); }));
  const open = async (st, url) => {
    const opened = await d.openAt(context, url, cspWatch);
    st.after(() => opened.page.close());
    return opened;
  };

  await t.test('a game that entered the table is shown, then sent, and gets its place', async (st) => {
    const first = await open(st, `${hall}/?follow-text`);
    await d.firstFrame(first.page);
    await d.waitFor(first.page, () => window.vornPage.state.persists > 0);
    await d.zeroTable(first.page);
    await first.page.close();
    const {page, errors} = await open(st, `${hall}/?follow-text`);
    await d.firstFrame(page);
    await d.waitFor(page, () => document.getElementById('daily-button') !== null);
    assert.ok(await page.locator('#send-button').isHidden());
    await page.keyboard.press('Enter');
    await d.wholeGame(page, NAME);
    // The table shows until a key ends the program.
    for (let i = 0; i < 40 && (await d.state(page, 'ended')) === null; i++) {
      await page.keyboard.press('Enter');
      await page.waitForTimeout(500);
    }
    await d.waitFor(page, () => !document.getElementById('send-button').hidden);
    await page.click('#send-button');
    await d.waitFor(page, () => document.getElementById('send-dialog').open);
    assert.strictEqual(await page.locator('#send-name').textContent(), NAME);
    const recording = await page.locator('#send-recording').textContent();
    assert.match(recording, /^# vorn --headless --time \d\d:\d\d:\d\d --date \d{4}-\d\d-\d\d/m);
    assert.match(recording, /^# vorn-score-file base64 /m);
    assert.match(recording, /^[\d.]+ DOWN$/m);
    assert.match(recording, new RegExp(`^[\\d.]+ TEXT ${NAME}$|^[\\d.]+ H$`, 'm'));
    const keys = recording.split('\n').filter((l) => /^\d/.test(l)).length;
    assert.ok(Number(await page.locator('#send-keys').textContent()) >= keys);
    await d.shot(page, 'hall-send.png');
    await page.click('#send-yes');
    sent = await (await d.waitFor(page, () => window.vornHall.state.sent)).jsonValue();
    // The hall played the recording again and found the game the player played.
    assert.strictEqual(sent.name, NAME);
    assert.strictEqual(sent.score, Number(await page.locator('#send-score').textContent()));
    const said = await page.locator('#status-text').textContent();
    assert.ok(said.startsWith(d.word('hallPlaced', sent.place, sent.board_place, sent.board,
                                     sent.score)), said);
    assert.ok(said.includes(d.word('hallNameHeld', NAME)), said);
    assert.match(await page.evaluate(() => localStorage.getItem('vorn-hall-name-key')),
                 /^[0-9a-f]{64}$/);
    const stored = await (await fetch(`${hall}/api/runs/${sent.id}/replay`)).text();
    assert.strictEqual(stored, recording);
    assert.deepStrictEqual(errors, []);
  });

  await t.test('the hall\'s page lists it, with a row that opens its replay', async () => {
    const html = await (await fetch(`${hall}/hall`)).text();
    assert.ok(html.includes(NAME));
    assert.ok(html.includes(`?replay=${sent.id}`));
  });

  await t.test('watching the replay, fast-forwarded, ends on the headless replay\'s screen',
               async (st) => {
    const recording = await (await fetch(`${hall}/api/runs/${sent.id}/replay`)).text();
    const expected = headlessEnd(recording, scratch);
    const {page, errors} = await open(st, `${hall}/?follow-text&replay=${sent.id}`);
    await d.firstFrame(page);
    await page.keyboard.press('Enter');
    await page.click('#fast-button');
    assert.strictEqual(await page.locator('#fast-button').getAttribute('aria-pressed'), 'true');
    await d.waitFor(page, () => window.vornPage.state.ended !== null, undefined, 180000);
    assert.ok(await d.seen(page, NAME), 'the replay showed the name in the table');
    assert.strictEqual(screen(await d.text(page)), screen(expected));
    assert.match(await page.locator('#status-text').textContent(), /リプレイが終わりました/);
    await d.shot(page, 'hall-replay-end.png');
    assert.deepStrictEqual(errors, []);
  });

  await t.test('the daily challenge starts a run with the day\'s start', async (st) => {
    const daily = await (await fetch(`${hall}/api/daily`)).json();
    const {page, errors} = await open(st, `${hall}/?follow-text`);
    await d.firstFrame(page);
    await d.waitFor(page, () => document.getElementById('daily-button') !== null);
    // the Play overlay covers the page until it is taken
    if (await page.locator('#overlay-button').isVisible()) await page.click('#overlay-button');
    await page.click('#daily-button');
    await page.waitForURL(/[?&]daily/);
    await d.firstFrame(page);
    assert.strictEqual(await page.locator('#status-text').textContent(),
                       d.word('hallDailyOf', daily.date, daily.seed));
    assert.deepStrictEqual(errors, []);
  });
});

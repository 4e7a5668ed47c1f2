// The page served by vorn-hall: a short game played to the name entry is shown to the player
// and sent, the hall's page lists it, and watching its replay, fast-forwarded, ends on the
// screen the headless replay of that recording ends on; the hall's refusals in the player's words.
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
function startHall(t, scratch, db = 'hall.sqlite', rate = '0') {
  const hall = spawn(HALL, ['--listen', '127.0.0.1:0', '--db', path.join(scratch, db),
                            '--site', SITE, '--data', DATA, '--rate', rate,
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

// The recording with another name typed after its pit filled: the same run, claimed by another.
function renamed(recording) {
  const other = recording.replace(new RegExp(`^([\\d.]+) TEXT ${NAME}$`, 'm'), '$1 TEXT Thief')
      .replace(/^([\d.]+) H$/m, '$1 T');
  assert.notStrictEqual(other, recording);
  return other;
}

// Offers `recording` as the page's finished game and sends it as the player does; the words the
// status line shows once the hall has answered.
async function sendAs(page, recording, name) {
  await page.evaluate(([r, n]) => window.vornHall.offer({recording: r, name: n, score: 0, keys: 1}),
                      [recording, name]);
  await page.locator('#send-button').dispatchEvent('click');
  await d.waitFor(page, () => document.getElementById('send-dialog').open);
  await page.click('#send-yes');
  await d.waitFor(page, () => window.vornHall.state.refused !== null ||
                             window.vornHall.state.sent !== null);
  return page.locator('#status-text').textContent();
}

// Whether the status line lies inside the viewport, as the player sees it.
const statusInside = (page) => page.evaluate(() => {
  const r = document.getElementById('status-text').getBoundingClientRect();
  return r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth &&
      r.bottom <= innerHeight;
});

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
    assert.ok(said.startsWith(d.word('hallPlaced', sent.place, sent.board_place,
                                     d.word('boards.seed', sent.seed), sent.score)), said);
    assert.ok(said.includes(`コース ${sent.seed} で`), said);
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
  // The same game under another name, sent from a phone and a desktop in either language: the
  // hall refuses it as a duplicate, and the player reads why in the page's words.
  await t.test('a refusal of the hall is shown in the player\'s language', async (st) => {
    const other = renamed(await (await fetch(`${hall}/api/runs/${sent.id}/replay`)).text());
    const cases = [
      ['ja-JP', 'ja', {viewport: {width: 360, height: 640}, hasTouch: true, isMobile: true},
       'このゲームはもう殿堂にあります。'],
      ['ja-JP', 'ja', {viewport: {width: 640, height: 360}, hasTouch: true, isMobile: true},
       'このゲームはもう殿堂にあります。'],
      ['ja-JP', 'ja', {viewport: {width: 1366, height: 768}}, 'このゲームはもう殿堂にあります。'],
      ['en-US', 'en', {viewport: {width: 1366, height: 768}}, 'This game is in the hall already.'],
    ];
    for (const [locale, lang, options, reads] of cases) {
      const where = `${locale} ${options.viewport.width}x${options.viewport.height}`;
      const phone = await browser.newContext({locale, ...options});
      st.after(() => phone.close());
      const {page, errors} = await d.openAt(phone, `${hall}/?follow-text`, cspWatch);
      await d.firstFrame(page);
      await d.waitFor(page, () => document.getElementById('daily-button') !== null);
      await page.click('#overlay-button');
      const said = await sendAs(page, other, 'Thief');
      assert.strictEqual(said, d.wordIn(lang, 'hallRefused', reads), where);
      assert.strictEqual(await page.evaluate(() => window.vornHall.state.refused.code),
                         'duplicate');
      assert.ok(await statusInside(page), where);
      await d.shot(page, `hall-refused-${lang}-${options.viewport.width}.png`);
      assert.deepStrictEqual(errors, []);
    }
  });

  // A hall that takes one run a minute: what it says of when to try again is shown in words.
  await t.test('a refusal\'s wait is shown in words', async (st) => {
    const strict = await startHall(st, scratch, 'strict.sqlite', '1');
    // The burst, spent on recordings that are not.
    for (let i = 0; i < 10; i++) {
      const r = await fetch(`${strict}/api/runs`, {method: 'POST', body: 'x',
                                                    headers: {'Content-Type': 'text/plain'}});
      assert.strictEqual(r.status, 400);
    }
    const {page, errors} = await open(st, `${strict}/?follow-text`);
    await d.firstFrame(page);
    await d.waitFor(page, () => document.getElementById('daily-button') !== null);
    const said = await sendAs(page, 'x', NAME);
    const wait = Number((said.match(/(\d+) 秒/) || [])[1]);
    assert.ok(wait > 0 && wait <= 60, said);
    assert.strictEqual(said, d.word('hallRefused', d.word('hallRetrySeconds',
                                                          d.word('refusals.rate_limited'), wait)));
    assert.deepStrictEqual(errors, []);
  });

  // What the page says for answers its hall does not give today: a code it does not know, one
  // that is a name of every JavaScript object, a proxy's page, a wait in minutes, a taken name
  // (with the name the player typed), no answer at all; each inside the smallest phone held
  // sideways, where the status line is narrowest.
  await t.test('refusals the page does not know, and the facts of those it does', async (st) => {
    const phone = await browser.newContext({viewport: {width: 568, height: 320}, hasTouch: true,
                                            isMobile: true});
    st.after(() => phone.close());
    const {page, errors} = await d.openAt(phone, `${hall}/?follow-text`, cspWatch);
    await d.firstFrame(page);
    await d.waitFor(page, () => document.getElementById('daily-button') !== null);
    await page.click('#overlay-button');
    const json = (status, error, headers = {}) => ({status, headers, contentType: 'application/json',
        body: JSON.stringify({error, message: `the hall's own ${error}`})});
    const refused = (w) => d.word('hallRefused', w);
    const cases = [
      [json(418, 'new_reason'), refused('the hall\'s own new_reason')],
      [json(409, 'constructor'), refused('the hall\'s own constructor')],
      [{status: 502, contentType: 'text/html', body: '<h1>Bad Gateway</h1>'}, refused('HTTP 502')],
      [json(429, 'over_cost_budget', {'Retry-After': '150'}),
       refused(d.word('hallRetryMinutes', d.word('refusals.over_cost_budget'), 3))],
      [json(409, 'name_taken'), refused(d.word('refusals.name_taken', 'Mallory'))],
      [null, d.word('hallNoAnswer')],
    ];
    for (const [answer, reads] of cases) {
      await page.unrouteAll();
      await page.route('**/api/runs', (route) => (answer ? route.fulfill(answer) : route.abort()));
      assert.strictEqual(await sendAs(page, 'x', 'Mallory'), reads);
      assert.ok(await statusInside(page), reads);
      if (answer && answer.status === 429) await d.shot(page, 'hall-refused-ja-568.png');
    }
    assert.deepStrictEqual(errors, []);
  });
  // A retry of a send whose answer was lost: the hall answers with the entry it made, and the
  // page shows its place as it would have the first time, whole in a small phone held sideways.
  await t.test('the very same recording sent again is shown with its place', async (st) => {
    const again = await browser.newContext({viewport: {width: 568, height: 320}, hasTouch: true,
                                            isMobile: true});
    st.after(() => again.close());
    const recording = await (await fetch(`${hall}/api/runs/${sent.id}/replay`)).text();
    const {page, errors} = await d.openAt(again, `${hall}/?follow-text`, cspWatch);
    await d.firstFrame(page);
    await d.waitFor(page, () => document.getElementById('daily-button') !== null);
    await page.click('#overlay-button');
    const said = await sendAs(page, recording, NAME);
    assert.strictEqual((await page.evaluate(() => window.vornHall.state.sent)).id, sent.id);
    assert.ok(said.startsWith(d.word('hallPlaced', sent.place, sent.board_place,
                                     d.word('boards.seed', sent.seed), sent.score)), said);
    assert.ok(await statusInside(page), said);
    await d.shot(page, 'hall-placed-ja-568.png');
    assert.deepStrictEqual(errors, []);
  });

  await t.test('a replay the hall does not have is said so in words', async (st) => {
    const {page, errors} = await open(st, `${hall}/?follow-text&replay=987654`);
    const reads = d.word('cannotStart', d.word('hallReplayFetch', 987654,
                                               d.word('refusals.no_such_run', 987654)));
    await d.waitFor(page, (w) => document.getElementById('status-text').textContent === w, reads);
    assert.deepStrictEqual(errors, []);
  });
});

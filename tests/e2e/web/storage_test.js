// The kept files: a write merges with what another tab stored meanwhile, a broken record is
// replaced by a new table once, and after one visit the page starts offline.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

// The page past its first tap, as a player starts it.
async function play(page) {
  await page.keyboard.press('Enter');
  await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
}

async function started(context) {
  const opened = await d.openPage(context);
  await d.firstFrame(opened.page);
  await play(opened.page);
  return opened;
}

// A kept table whose every line a finished game beats.
async function zeroedTable(context) {
  const {page} = await d.openPage(context);
  await d.firstFrame(page);
  await d.waitFor(page, () => window.vornPage.state.persists > 0);
  await d.zeroTable(page);
  await page.close();
}

test('storage and offline', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());

  await t.test('a write keeps the stored copy\'s lines as well as its own', async () => {
    const context = await browser.newContext();
    const {page} = await d.openPage(context);
    await d.firstFrame(page);
    const table = await page.evaluate(async () => {
      const line = (name, score) => name.padEnd(17) + ' ' + String(score).padStart(8, '0') +
          ' 010 01 0050 1994/11/12 00:00:00 MWT';
      const file = (lines) => new TextEncoder().encode(lines.join('\r\n') + '\r\n');
      const base = Array.from({length: 9}, () => line('Zorq', 1000));
      await window.vornStore.remove('/vorn', 'vorn.scr');
      await window.vornStore.write('/vorn', 'vorn.scr', file([line('Alice', 5000), ...base]));
      // Written from a copy read before Alice's line was there.
      await window.vornStore.write('/vorn', 'vorn.scr', file([line('Bob', 3000), ...base]));
      const {files} = await window.vornStore.load('/vorn', []);
      return new TextDecoder().decode(files.get('vorn.scr'));
    });
    const lines = table.split('\r\n').filter((l) => l);
    assert.strictEqual(lines.length, 10);
    assert.match(lines[0], /^Alice/);
    assert.match(lines[1], /^Bob/);
    await context.close();
  });

  await t.test('a broken record is replaced by a new table, once, and said so', async () => {
    const context = await browser.newContext();
    const first = await d.openPage(context);
    await d.firstFrame(first.page);
    await d.waitFor(first.page, () => window.vornPage.state.persists > 0);
    await first.page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/vorn', 21);
      open.onsuccess = () => {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 0o40755}, '/vorn/vorn.scr');
        tx.oncomplete = () => { open.result.close(); resolve(); };
      };
    }));
    await first.page.close();
    const second = await d.openPage(context);
    await d.firstFrame(second.page);
    assert.strictEqual(await d.state(second.page, 'storage'), 'repaired');
    assert.strictEqual(await second.page.locator('#storage').textContent(),
                       d.word('storageRepaired'));
    // A loaded machine may show its first picture before the message; Play lets it go on.
    await second.page.locator('#overlay-button').click();
    await d.waitForSeen(second.page, d.CREATED);
    await d.waitFor(second.page, () => window.vornPage.state.persists > 0);
    await second.page.close();
    const third = await d.openPage(context);
    await d.firstFrame(third.page);
    assert.strictEqual(await d.state(third.page, 'storage'), 'ready');
    assert.strictEqual((await third.page.locator('#storage').textContent()).trim(), '');
    assert.deepStrictEqual(second.errors.concat(third.errors), []);
    await context.close();
  });

  await t.test('a connection closed during a game is opened again and the line is kept',
      async () => {
    const context = await browser.newContext();
    await zeroedTable(context);
    const {page, errors} = await started(context);
    await d.intoPlay(page);
    // As the browser does when storage is cleared or a page in the background loses it.
    await page.evaluate(async () => (await window.vornStore.open()).close());
    await d.finishGame(page, 'idb');
    await d.waitForStored(page, 'idb');
    assert.notStrictEqual(await d.state(page, 'storage'), 'failed');
    assert.deepStrictEqual(errors, []);
    await context.close();
  });

  await t.test('a line the storage refuses is said so, kept and stored once it takes it',
      async () => {
    const context = await browser.newContext();
    await zeroedTable(context);
    const {page, errors} = await started(context);
    await d.intoPlay(page);
    await page.evaluate(() => {
      const write = window.vornStore.write;
      window.refusing = true;
      window.vornStore.write = (...args) => window.refusing
          ? Promise.reject(new Error('QuotaExceededError')) : write(...args);
    });
    await d.finishGame(page, 'later');
    await d.waitFor(page, () => window.vornPage.state.storage === 'failed');
    assert.match(await page.locator('#storage').textContent(), /得点をまだブラウザに保存できません/);
    await page.evaluate(() => { window.refusing = false; });
    await d.waitForStored(page, 'later');
    await d.waitFor(page, () => window.vornPage.state.storage === 'ready');
    assert.strictEqual((await page.locator('#storage').textContent()).trim(), '');
    assert.deepStrictEqual(errors, []);
    await context.close();
  });

  await t.test('two tabs taking the game back and forth keep both games', async () => {
    const context = await browser.newContext();
    await zeroedTable(context);
    const first = await started(context);
    await d.intoPlay(first.page);
    const second = await d.openPage(context);
    await d.waitFor(second.page, () => window.vornPage.state.holds.includes('lock'));
    await second.page.locator('#overlay-button').click();
    await d.waitFor(first.page, () => window.vornPage.state.holds.includes('lock'));
    await d.firstFrame(second.page);
    await play(second.page);
    await d.intoPlay(second.page);
    // Back to the first: its game goes on where it stood, in play, not at the title.
    await first.page.locator('#overlay-button').click();
    await d.waitFor(first.page, () => !window.vornPage.state.holds.includes('lock'));
    assert.match(await d.text(first.page), /Next:/);
    await d.finishGame(first.page, 'tab1');
    await d.waitForStored(first.page, 'tab1');
    await second.page.locator('#overlay-button').click();
    await d.waitFor(second.page, () => !window.vornPage.state.holds.includes('lock'));
    assert.match(await d.text(second.page), /Next:/);
    await d.finishGame(second.page, 'tab2');
    const table = await d.waitForStored(second.page, 'tab2');
    assert.match(table, /tab1/);
    assert.deepStrictEqual(first.errors.concat(second.errors), []);
    await context.close();
  });

  await t.test('after one visit the page starts offline from its service worker', async () => {
    const context = await browser.newContext();
    const {page} = await d.openPage(context);
    await d.firstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await d.waitFor(page, () => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await d.firstFrame(page);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
    await page.keyboard.press('Enter');
    await d.waitForText(page, 'Project');
    await context.close();
  });
});

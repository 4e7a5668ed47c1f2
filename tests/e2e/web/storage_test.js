// The kept files: a write merges with what another tab stored meanwhile, a broken record is
// replaced by a new table once, and after one visit the page starts offline.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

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

// Holds: a hidden tab stops machine time and the sound until the player comes back; only one
// tab plays, another takes over, and the scores of both stay in the table.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

async function started(context) {
  const opened = await d.openPage(context);
  await d.firstFrame(opened.page);
  return opened;
}

async function play(page) {
  await page.keyboard.press('Enter');
  await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
}

test('holds', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());

  await t.test('a hidden tab finds machine time stopped and silent; a key resumes', async () => {
    const context = await browser.newContext();
    const {page, errors} = await started(context);
    await play(page);
    await d.waitForText(page, 'Project');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await d.waitFor(page, () => window.vornPage.audioState() === 'suspended');
    const t0 = await d.state(page, 'machineMs');
    await page.waitForTimeout(2000);
    assert.strictEqual(await d.state(page, 'machineMs'), t0);
    assert.match(await page.locator('#overlay-text').textContent(), /^ポーズ中 — タップするか F9/);
    await page.evaluate(() => delete document.hidden);
    await page.keyboard.press('F9');
    await d.waitFor(page, (t) => window.vornPage.state.machineMs > t + 500, t0);
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'running');
    assert.deepStrictEqual(errors, []);
    await context.close();
  });

  await t.test('two tabs: one plays, the other takes over, and both entries stay', async () => {
    const context = await browser.newContext();
    const a = await started(context);
    await d.waitFor(a.page, () => window.vornPage.state.persists > 0);
    await d.zeroTable(a.page);
    await a.page.close();
    const first = await started(context);
    await play(first.page);
    await d.wholeGame(first.page, 'Alice');
    await d.waitForStored(first.page, 'Alice');

    const second = await d.openPage(context);
    await d.waitFor(second.page, () => window.vornPage.state.holds.includes('lock'));
    assert.match(await second.page.locator('#overlay-text').textContent(),
                 /別のタブで開いています/);
    await d.shot(second.page, 'second-tab.png');
    await second.page.click('#overlay-button');
    await d.waitFor(first.page, () => window.vornPage.state.holds.includes('lock'));
    assert.match(await first.page.locator('#overlay-text').textContent(), /別のタブで開かれました/);
    await d.firstFrame(second.page);
    await play(second.page);
    await d.wholeGame(second.page, 'Bob');
    const table = await d.waitForStored(second.page, 'Bob');
    assert.match(table, /Alice/);
    assert.match(table, /Bob/);
    assert.deepStrictEqual(first.errors.concat(second.errors), []);
    await context.close();
  });
});

// The page by keyboard alone at a desktop size: Tab reaches the toolbar, Enter opens the Keys
// dialog and Escape closes it, and the arrows then steer the game even after a click on the
// volume slider; F9 pauses from there too.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

test('the page by keyboard alone', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const {page, errors} = await d.openPage(context);
  await d.firstFrame(page);
  // The first key starts, and Tab still moves to the first control.
  await page.keyboard.press('Tab');
  await d.waitFor(page, () => window.vornPage.audioState() === 'running');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'pause-button');
  for (let i = 0; i < 10 && await page.evaluate(() => document.activeElement.id) !== 'help-button'; i++)
    await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.ok(await page.locator('#help').isVisible());
  const keys = await page.locator('#help-keys').textContent();
  assert.match(keys, /Left arrow|左矢印/);
  assert.doesNotMatch(keys, /ArrowLeft|dpleft|Space bar, Space bar|スペースバー, スペースバー/);
  await page.keyboard.press('Escape');
  assert.ok(!(await page.locator('#help').isVisible()));

  await d.waitForText(page, 'Project');
  await page.keyboard.press('Enter');
  await d.waitForText(page, d.LISTING);
  for (let i = 0; i < 60 && !(await d.text(page)).includes('Next:'); i++) {
    await page.keyboard.press('Enter');
    await page.waitForTimeout(250);
  }
  await d.waitForText(page, 'Level  1');
  await page.click('#volume');
  const volume = await page.inputValue('#volume');
  const before = await d.text(page);
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowLeft');
  await d.waitFor(page, (b) => window.vornPage.state.text !== b, before);
  assert.strictEqual(await page.inputValue('#volume'), volume, 'the slider kept its value');
  await page.keyboard.press('F9');
  await d.waitFor(page, () => window.vornPage.state.holds.includes('pause'));
  assert.deepStrictEqual(errors, []);
});

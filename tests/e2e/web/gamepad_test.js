// A gamepad with the window's default buttons: start is Return (and the first gesture), the
// d-pad moves, guide pauses. The browser's gamepad list is stood in for by a fake pad.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

// A pad in the standard layout whose buttons the test presses through window.testPad.
function fakePad() {
  const buttons = Array.from({length: 17}, () => ({pressed: false, value: 0}));
  const pad = {index: 0, id: 'test pad', connected: true, mapping: 'standard', buttons,
               axes: [0, 0, 0, 0]};
  navigator.getGamepads = () => [pad];
  window.testPad = {
    set(index, pressed) { buttons[index] = {pressed, value: pressed ? 1 : 0}; },
    connect() { window.dispatchEvent(new Event('gamepadconnected')); },
  };
}

async function press(page, index) {
  await page.evaluate((i) => window.testPad.set(i, true), index);
  await page.waitForTimeout(100);
  await page.evaluate((i) => window.testPad.set(i, false), index);
  await page.waitForTimeout(100);
}

const START = 9, GUIDE = 16;

test('a gamepad plays with the window\'s default buttons', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  const context = await browser.newContext();
  const {page, errors} = await d.openPage(context, '', fakePad);
  await d.firstFrame(page);
  await page.evaluate(() => window.testPad.connect());
  await press(page, START);
  await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
  await d.waitForText(page, 'Project');
  await press(page, START);
  await d.waitForText(page, d.LISTING);
  await press(page, GUIDE);
  await d.waitFor(page, () => window.vornPage.state.holds.includes('pause'));
  await press(page, GUIDE);
  await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
  assert.deepStrictEqual(errors, []);
});

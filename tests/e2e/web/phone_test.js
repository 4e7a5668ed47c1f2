// The page on a phone (390x844, touch): the picture fits without sideways scrolling, and a whole
// game is played by taps to the score table with a name typed in the name box; play again keeps
// that entry. Then the same page turned to landscape.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

const PHONE = {viewport: {width: 390, height: 844}, hasTouch: true, isMobile: true,
               deviceScaleFactor: 3};

// The picture and the page stay inside the viewport: nothing to scroll sideways.
function fits(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const inside = document.documentElement.scrollWidth <= innerWidth && r.left >= 0 &&
        r.right <= innerWidth + 0.5 && r.top >= 0 && r.bottom <= innerHeight + 0.5;
    return inside && (r.width > innerWidth * 0.9 || r.height > innerHeight * 0.5);
  });
}

async function tap(page, action) {
  await page.tap(`[data-action="${action}"]`);
}

// Holds a finger on a touch button for `ms`: it repeats as a held key does.
async function hold(page, action, ms) {
  const box = await page.locator(`[data-action="${action}"]`).boundingBox();
  const point = {x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1};
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function toPlayScreen(page) {
  await d.waitForText(page, 'Project');
  await tap(page, 'return');
  await d.waitForText(page, d.LISTING);
  for (let i = 0; i < 60 && !(await d.text(page)).includes('Next:'); i++) {
    await tap(page, 'return');
    await page.waitForTimeout(250);
  }
  await d.waitForText(page, 'Level  1');
}

test('a phone plays a whole game by taps', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  const context = await browser.newContext(PHONE);
  // Every kept line worth nothing: any finished game takes a place.
  const first = await d.openPage(context);
  await d.firstFrame(first.page);
  await d.waitFor(first.page, () => window.vornPage.state.persists > 0);
  await d.zeroTable(first.page);
  await first.page.close();
  const {page, errors} = await d.openPage(context);

  await t.test('the picture fits the phone, with touch controls under it', async () => {
    await d.firstFrame(page);
    assert.ok(await fits(page));
    assert.ok(await page.locator('[data-action="down"]').isVisible());
    await d.shot(page, 'phone-390x844-overlay.png');
  });

  await t.test('a tap on Play starts the sound and the game', async () => {
    await page.tap('#overlay');
    await d.waitFor(page, () => window.vornPage.audioState() === 'running');
    await toPlayScreen(page);
    await d.shot(page, 'phone-390x844-touch-controls.png');
  });

  await t.test('held taps on down play the game to its end, and a typed name enters the table',
               async () => {
    for (let i = 0; i < 200 && (await d.text(page)).includes('Next:'); i++) {
      if (i % 3 === 1) await tap(page, 'up');
      if (i % 5 === 2) await tap(page, 'left');
      await hold(page, 'down', 1200);
    }
    assert.ok(!(await d.text(page)).includes('Next:'));
    await page.waitForTimeout(1500);
    await page.tap('#name');
    await page.keyboard.type('Taro');
    await tap(page, 'backspace');
    await page.keyboard.type('o');
    await tap(page, 'return');
    await d.waitFor(page, () => window.vornPage.state.text.includes('Taro') &&
                                window.vornPage.state.text.includes('スコアだよ～ん'));
    await d.waitForStored(page, 'Taro');
    await d.shot(page, 'phone-390x844-table.png');
  });

  await t.test('STOP by a tap ends the run; play again keeps the first run\'s entry', async () => {
    await tap(page, 'stop');
    await d.waitFor(page, () => !document.getElementById('again').hidden);
    assert.match(await d.text(page), /遊んでくれてありがとう/);
    await d.shot(page, 'phone-390x844-play-again.png');
    await page.tap('#again-button');
    await d.waitFor(page, () => window.vornPage.state.runs === 2);
    await toPlayScreen(page).catch(() => {});
    assert.ok([...(await page.evaluate(() => [...window.vornPage.state.seen]))]
                  .some((l) => l.includes('Taro')), 'the listing of the new run shows Taro');
  });

  await t.test('turned to landscape the picture and the controls still fit', async () => {
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForTimeout(300);
    assert.ok(await fits(page));
    assert.ok(await page.locator('[data-action="down"]').isVisible());
    await d.shot(page, 'phone-844x390-touch-controls.png');
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await d.waitFor(page, () => window.vornPage.state.holds.includes('pause'));
    await d.shot(page, 'phone-844x390-pause.png');
    await page.tap('#overlay');
    await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
  });

  assert.deepStrictEqual(errors, []);
});

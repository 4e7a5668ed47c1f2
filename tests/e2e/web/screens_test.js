// The page at four sizes, looked at: the Play overlay, the touch controls where they show, the
// pause sign, and the play-again line under the last picture.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

const SIZES = [
  {name: 'phone-390x844', viewport: {width: 390, height: 844}, touch: true, scale: 3},
  {name: 'phone-844x390', viewport: {width: 844, height: 390}, touch: true, scale: 3},
  {name: 'desktop-1366x768', viewport: {width: 1366, height: 768}, touch: false, scale: 1},
  {name: 'desktop-1920x1080', viewport: {width: 1920, height: 1080}, touch: false, scale: 1},
];

test('the page at phone and desktop sizes', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  for (const size of SIZES) {
    await t.test(size.name, async () => {
      const context = await browser.newContext({viewport: size.viewport, hasTouch: size.touch,
                                                isMobile: size.touch,
                                                deviceScaleFactor: size.scale});
      const {page, errors} = await d.openPage(context);
      await d.firstFrame(page);
      const box = await page.locator('#screen').boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= size.viewport.width + 0.5, JSON.stringify(box));
      assert.ok(box.y >= 0 && box.y + box.height <= size.viewport.height + 0.5, JSON.stringify(box));
      assert.strictEqual(await page.evaluate(() => document.documentElement.scrollWidth),
                         size.viewport.width);
      assert.strictEqual(await page.locator('[data-action="down"]').isVisible(), size.touch);
      await d.shot(page, `${size.name}-overlay.png`);
      if (size.touch) await page.tap('#overlay');
      else await page.click('#overlay');
      await d.waitForText(page, 'Project');
      // On a touch screen the toolbar is behind the Menu button.
      if (size.touch) await page.tap('#menu-button');
      if (size.touch) await page.tap('#pause-button');
      else await page.click('#pause-button');
      await d.waitFor(page, () => window.vornPage.state.holds.includes('pause'));
      await d.shot(page, `${size.name}-pause.png`);
      // Touch screens resume by a tap and stop by a hold, so that their controls stay in the picture.
      if (size.touch) await page.tap('#overlay');
      else await page.keyboard.press('F9');
      await d.waitFor(page, () => window.vornPage.state.holds.length === 0);
      if (size.touch) await d.hold(page, '[data-action="stop"]', 1000);
      else await page.keyboard.press('F10');
      await d.waitFor(page, () => !document.getElementById('again').hidden);
      await d.shot(page, `${size.name}-play-again.png`);
      assert.deepStrictEqual(errors, []);
      await context.close();
    });
  }
});

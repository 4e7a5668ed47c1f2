// The page on phones as players hold them (touch): every control inside the viewport at each
// size and orientation, with the keyboard up too and no sideways shift; the first-visit card
// once; the picture large in landscape; a whole game played by taps with a name typed; STOP
// only by a hold; touch Return playing again.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

const phone = (width, height) => ({viewport: {width, height}, hasTouch: true, isMobile: true,
                                   deviceScaleFactor: 2});

// What lies outside the viewport (a control, the picture), and how far the page has moved.
function outside(page) {
  return page.evaluate(() => {
    const out = [];
    const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    for (const e of document.querySelectorAll('#play button, #play input, #view')) {
      if (!visible(e)) continue;
      const r = e.getBoundingClientRect();
      if (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5)
        out.push(`${e.id || e.dataset.action || e.tagName} ${JSON.stringify(r)}`);
    }
    const shift = [scrollX, scrollY, document.documentElement.scrollLeft, document.body.scrollLeft,
                   visualViewport.offsetLeft, document.documentElement.scrollWidth - innerWidth];
    return {out, shift: shift.filter((v) => v > 0.5)};
  });
}

const box = (page, selector) => page.locator(selector).boundingBox();

async function tap(page, action) {
  await page.tap(`[data-action="${action}"]`);
}

const hold = (page, action, ms) => d.hold(page, `[data-action="${action}"]`, ms);

// Taps on the picture pass the title and the listings, as keys do.
async function toPlayScreen(page) {
  await d.waitForText(page, 'Project');
  await page.tap('#stage');
  await d.waitForText(page, d.LISTING);
  for (let i = 0; i < 60 && !(await d.text(page)).includes('Next:'); i++) {
    await page.tap('#stage');
    await page.waitForTimeout(250);
  }
  await d.waitForText(page, 'Level  1');
}

test('phones', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());

  const sizes = [[320, 568], [360, 640], [390, 844]];
  for (const [w, h] of sizes) {
    for (const [width, height] of [[w, h], [h, w]]) {
      await t.test(`${width}x${height}: nothing cut, the keyboard up shifts nothing`, async () => {
        const context = await browser.newContext(phone(width, height));
        const {page, errors} = await d.openPage(context);
        await d.firstFrame(page);
        assert.ok(await page.locator('#card').isVisible(), 'the first visit shows the card');
        await page.tap('#overlay-button');
        await d.waitForText(page, 'Project');
        assert.deepStrictEqual(await outside(page), {out: [], shift: []});
        await d.shot(page, `phone-${width}x${height}.png`);
        // The phone's keyboard takes about 40 % of the height; the name typed shows large.
        await page.tap('#name');
        await page.setViewportSize({width, height: Math.round(height * 0.6)});
        await page.keyboard.type('Kei');
        assert.strictEqual(await page.inputValue('#name'), 'Kei');
        assert.deepStrictEqual(await outside(page), {out: [], shift: []});
        await d.shot(page, `phone-${width}x${height}-keyboard.png`);
        assert.deepStrictEqual(errors, []);
        await context.close();
      });
    }
  }

  await t.test('844x390: the picture as tall as the screen, at least 600 px wide', async () => {
    const context = await browser.newContext(phone(844, 390));
    const {page} = await d.openPage(context);
    await d.firstFrame(page);
    const view = await box(page, '#view');
    assert.ok(view.width >= 600 && view.height >= 375, JSON.stringify(view));
    const left = await box(page, '[data-action="left"]'), stop = await box(page, '[data-action="stop"]');
    assert.ok(left.x + left.width <= view.x && stop.x >= view.x + view.width, 'pads at the sides');
    for (const b of [left, stop]) assert.ok(b.width >= 44 && b.height >= 44);
    await context.close();
  });

  await t.test('390x844: a whole game by taps, STOP by a hold, touch Return plays again',
               async (t) => {
    const context = await browser.newContext(phone(390, 844));
    const first = await d.openPage(context);
    await d.firstFrame(first.page);
    await d.waitFor(first.page, () => window.vornPage.state.persists > 0);
    await first.page.tap('#overlay-button');
    // Every kept line worth nothing: any finished game takes a place.
    await d.zeroTable(first.page);
    await first.page.close();
    const {page, errors} = await d.openPage(context);
    await d.firstFrame(page);

    await t.test('the card shows on the first visit only', async () => {
      assert.ok(!(await page.locator('#card').isVisible()));
      await page.tap('#overlay');
      await d.waitFor(page, () => window.vornPage.audioState() === 'running');
    });

    await t.test('in a game the picture shows its own part, wider than the whole screen would be',
                 async () => {
      await toPlayScreen(page);
      const view = await box(page, '#view'), left = await box(page, '[data-action="left"]');
      assert.ok(view.width >= 389 && view.height >= 330, JSON.stringify(view));
      assert.ok(left.y >= view.y + view.height, 'the pads are below the picture');
      await d.shot(page, 'phone-390x844-game.png');
    });

    await t.test('held taps on down play the game to its end; a typed name enters the table',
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
      assert.strictEqual(await page.inputValue('#name'), 'Taro', 'the box shows the name as typed');
      await tap(page, 'return');
      await d.waitFor(page, () => window.vornPage.state.text.includes('Taro') &&
                                  window.vornPage.state.text.includes('スコアだよ～ん'));
      await d.waitForStored(page, 'Taro');
      await d.shot(page, 'phone-390x844-table.png');
    });

    await t.test('a tap on STOP does not end the run; a hold does; touch Return plays again',
                 async () => {
      await tap(page, 'stop');
      await d.waitFor(page, () => document.getElementById('status-text').textContent !== '');
      assert.strictEqual(await d.state(page, 'ended'), null);
      await hold(page, 'stop', 1000);
      await d.waitFor(page, () => !document.getElementById('again').hidden);
      assert.match(await d.text(page), /遊んでくれてありがとう/);
      await d.shot(page, 'phone-390x844-play-again.png');
      await tap(page, 'return');
      await d.waitFor(page, () => window.vornPage.state.runs === 2);
      await toPlayScreen(page).catch(() => {});
      assert.ok((await page.evaluate(() => [...window.vornPage.state.seen]))
                    .some((l) => l.includes('Taro')), 'the listing of the new run shows Taro');
    });
    assert.deepStrictEqual(errors, []);
    await context.close();
  });
});

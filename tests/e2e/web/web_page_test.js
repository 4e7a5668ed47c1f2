// The web page in headless Chromium at a desktop size: the Play overlay and the sound, the intro
// and title, a short game, STOP with its last picture, play again, and the kept score file.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

test('the page plays vorn and keeps its scores', async (t) => {
  assert.ok(d.URL_BASE, 'VORN_WEB_URL names the served page');
  const browser = await d.launch();
  t.after(() => browser.close());
  const context = await browser.newContext({viewport: {width: 1366, height: 768}});
  const {page, errors} = await d.openPage(context);
  let kept;

  await t.test('the first picture waits under a Play overlay, silent', async () => {
    await d.firstFrame(page);
    console.log(`first frame ${(await d.state(page, 'firstFrameMs')).toFixed(0)} ms after opening`);
    await d.waitFor(page, () => !document.getElementById('overlay').hidden);
    assert.strictEqual(await page.locator('#overlay-button').textContent(), 'プレイ');
    const t0 = await d.state(page, 'machineMs');
    await page.waitForTimeout(500);
    assert.strictEqual(await d.state(page, 'machineMs'), t0);
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'none');
  });

  await t.test('a key starts the sound, the intro shows its banner, then the title', async () => {
    await page.keyboard.press('Enter');
    await d.waitFor(page, () => document.getElementById('overlay').hidden);
    assert.strictEqual(await page.evaluate(() => window.vornPage.audioState()), 'running');
    assert.strictEqual((await page.locator('#status-text').textContent()).trim(), '');
    await d.waitFor(page, () => {
      const c = document.getElementById('screen').getContext('2d');
      const [r, , b] = c.getImageData(320, 158, 1, 1).data;
      return b > 128 && b > r && !window.vornPage.state.text.includes('Project');
    });
    await d.waitForText(page, 'Project');
    const title = await d.canvasSummary(page);
    assert.ok(title.colours >= 8 && title.lit > 0.5, JSON.stringify(title));
    await d.shot(page, 'title.png', false);
  });

  await t.test('a first visit creates the score file and keeps it', async () => {
    assert.ok(await d.seen(page, d.CREATED));
    await d.waitFor(page, () => window.vornPage.state.persists > 0);
    assert.strictEqual(await d.state(page, 'storage'), 'ready');
    kept = await d.storedTable(page);
    assert.ok(kept && kept.includes('Zorq'));
  });

  await t.test('a short game runs on the play screen with sound', async () => {
    await page.keyboard.press('Enter');
    await d.waitForText(page, d.LISTING);
    // The listing takes its key once it is drawn whole.
    for (let i = 0; i < 40 && !(await d.text(page)).includes('Next:'); i++) {
      await page.keyboard.press('Enter');
      await page.waitForTimeout(250);
    }
    await d.waitForText(page, 'Level  1');
    for (let k = 0; k < 60; k++) {
      await page.keyboard.press(k % 25 === 0 ? 'ArrowLeft' : 'ArrowDown');
      await page.waitForTimeout(20);
    }
    await d.waitFor(page, () => window.vornPage.sound.peak > 1000);
    assert.ok((await d.canvasSummary(page)).colours >= 8);
  });

  await t.test('STOP ends the program, its last picture stays and play again is offered',
               async () => {
    await page.keyboard.press('F10');
    await d.waitFor(page, () => window.vornPage.state.ended !== null);
    await d.waitFor(page, () => !document.getElementById('again').hidden);
    const screen = await d.text(page);
    assert.match(screen, /強制終了します/);
    assert.match(screen, /遊んでくれてありがとう。またね！/);
    assert.match(await page.locator('#status').textContent(), /ゲームが終わりました/);
  });

  await t.test('play again starts a new run in the page', async () => {
    await page.keyboard.press('Enter');
    await d.waitFor(page, () => window.vornPage.state.runs === 2 &&
                                window.vornPage.state.ended === null);
    await d.waitForText(page, 'Project');
    assert.ok(await page.locator('#again').isHidden());
  });

  await t.test('the mute key and the volume are remembered for the next visit', async () => {
    await page.evaluate(() => {
      const slider = document.getElementById('volume');
      slider.value = '40';
      slider.dispatchEvent(new Event('input'));
    });
    await page.keyboard.press('F8');
    assert.strictEqual(await page.locator('#sound-button').textContent(), '音なし');
  });

  assert.deepStrictEqual(errors, []);
  await page.close();

  await t.test('the next visit reads the kept score file', async () => {
    const again = await d.openPage(context);
    await d.firstFrame(again.page);
    await again.page.keyboard.press('Enter');
    await d.waitForText(again.page, 'Project');
    assert.ok(!(await d.seen(again.page, d.CREATED)));
    assert.strictEqual(await d.storedTable(again.page), kept);
    assert.strictEqual(await again.page.locator('#sound-button').textContent(), '音なし');
    assert.strictEqual(await again.page.inputValue('#volume'), '40');
    assert.deepStrictEqual(again.errors, []);
    await again.page.close();
  });

  await t.test('without the browser\'s storage the game plays and says its scores are not kept',
               async () => {
    const other = await browser.newContext();
    const bare = await d.openPage(other, '', () => delete window.indexedDB);
    await d.firstFrame(bare.page);
    assert.strictEqual(await d.state(bare.page, 'storage'), 'unavailable');
    assert.strictEqual(await bare.page.locator('#storage').textContent(),
                       d.word('noIndexedDb'));
    assert.deepStrictEqual(bare.errors, []);
    await other.close();
  });

  await t.test('opened as a file, the page says it must be served', async () => {
    const other = await browser.newContext();
    const file = await other.newPage();
    const path = require('node:path');
    const site = process.env.VORN_WEB_SITE || 'build/web/site';
    await file.goto('file://' + path.resolve(site, 'index.html'));
    await d.waitFor(file, (w) => document.getElementById('status').textContent.includes(w),
                    d.word('unserved'));
    await other.close();
  });
});

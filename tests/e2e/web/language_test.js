// The page speaks its browser's language, and ?lang= on its address wins over it; its own words
// speak the same language.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

test('the page\'s language', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  // The page's own words (its toolbar, <html lang>) follow the game's.
  const cases = [
    ['en-US', '', d.CREATED_EN, 'en', 'Pause'],
    ['ja-JP', '&lang=en', d.CREATED_EN, 'en', 'Pause'],
    ['en-US', '&lang=ja', d.CREATED, 'ja', 'ポーズ'],
    ['ja-JP', '', d.CREATED, 'ja', 'ポーズ'],
  ];
  for (const [locale, query, expected, lang, pause] of cases) {
    await t.test(`a ${locale} browser${query ? ' with ' + query.slice(1) : ''} shows "${expected}"`,
                 async () => {
      const context = await browser.newContext({locale});
      const {page, errors} = await d.openPage(context, query);
      await d.firstFrame(page);
      // A loaded machine may show its first picture before the message; Play lets it go on.
      await page.locator('#overlay-button').click();
      await d.waitForSeen(page, expected);
      assert.strictEqual(await page.evaluate(() => document.documentElement.lang), lang);
      assert.strictEqual(await page.locator('#pause-button').textContent(), pause);
      assert.deepStrictEqual(errors, []);
      await context.close();
    });
  }

  await t.test('a Japanese browser shows the page\'s own words in Japanese', async () => {
    const context = await browser.newContext({locale: 'ja-JP', hasTouch: true, isMobile: true,
                                              viewport: {width: 390, height: 844}});
    const {page} = await d.openPage(context);
    await d.firstFrame(page);
    assert.strictEqual(await page.getAttribute('html', 'lang'), 'ja');
    assert.strictEqual(await page.locator('#overlay-button').textContent(), 'プレイ');
    assert.match(await page.locator('#card').textContent(), /遊び方.*11/s);
    assert.strictEqual(await page.locator('[data-action="left"]').textContent(), '◀左');
    assert.match(await page.locator('#turn-hint').textContent(), /横向き/);
    await d.shot(page, 'phone-390x844-ja.png');
    await context.close();
  });

  // The page is built with the kana and the game's own kanji; the rest comes when a table has it.
  await t.test('the whole character ROM is fetched only for a table with other kanji', async () => {
    const context = await browser.newContext();
    const fetched = (page) => page.evaluate(() => window.vornPage.state.kanji === true ||
        performance.getEntriesByType('resource').some((e) => e.name.includes('vorn_kanji')));
    const first = await d.openPage(context, '&no-offline');
    await d.firstFrame(first.page);
    await d.waitFor(first.page, () => window.vornPage.state.persists > 0);
    assert.strictEqual(await fetched(first.page), false);
    await first.page.evaluate(async () => {
      // 漢字 in Shift JIS, then the rest of a line of the table.
      const name = [0x8A, 0xBF, 0x8E, 0x9A, ...new TextEncoder().encode(' '.repeat(13))];
      const rest = new TextEncoder().encode(' 00005000 010 01 0050 1994/11/12 00:00:00 MWT\r\n');
      await window.vornStore.remove('/vorn', 'vorn.scr');
      await window.vornStore.write('/vorn', 'vorn.scr', new Uint8Array([...name, ...rest]));
    });
    await first.page.close();
    const {page, errors} = await d.openPage(context, '&no-offline');
    await d.firstFrame(page);
    await page.locator('#overlay-button').click();
    await d.waitFor(page, () => window.vornPage.state.kanji === true);
    assert.deepStrictEqual(errors, []);
    await context.close();
  });
});

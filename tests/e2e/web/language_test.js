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
});

// The page speaks its browser's language, and ?lang= on its address wins over it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const d = require('./page_driver.js');

test('the page\'s language', async (t) => {
  const browser = await d.launch();
  t.after(() => browser.close());
  const cases = [
    ['en-US', '', d.CREATED_EN],
    ['ja-JP', '&lang=en', d.CREATED_EN],
    ['en-US', '&lang=ja', d.CREATED],
  ];
  for (const [locale, query, expected] of cases) {
    await t.test(`a ${locale} browser${query ? ' with ' + query.slice(1) : ''} shows "${expected}"`,
                 async () => {
      const context = await browser.newContext({locale});
      const {page, errors} = await d.openPage(context, query);
      await d.firstFrame(page);
      // A loaded machine may show its first picture before the message; Play lets it go on.
      await page.locator('#overlay-button').click();
      await d.waitForSeen(page, expected);
      assert.deepStrictEqual(errors, []);
      await context.close();
    });
  }
});

// The page's own words in the language the program speaks; the words themselves are the table of
// languages' (vorn_word_table.js, loaded before this). Elements name their word with data-word
// (text) or data-word-label (aria-label); the rest is asked for by key. Run where the page's first
// screen has been read (not deferred), so that it is drawn in its words.
'use strict';

window.vornWords = (() => {
  // Made at build time from the table of languages (src/texts/languages), one record each.
  const TABLE = window.vornWordTable, WORDS = TABLE.words, FALLBACK = TABLE.fallback;
  let words = WORDS[FALLBACK];

  // `{0}`, `{1}` … in a word take the arguments in order.
  function fill(word, args) { return word.replace(/\{(\d)\}/g, (m, i) => args[i] ?? ''); }

  function t(key, ...args) { return fill(words[key] ?? key, args); }

  // A word of a group ("refusals", "boards") named by what another program sent, or null where
  // the page has none for it.
  function known(group, key, ...args) {
    const all = words[group];
    return all && Object.hasOwn(all, key) ? fill(all[key], args) : null;
  }

  function use(lang) {
    words = WORDS[lang] || WORDS[FALLBACK];
    document.documentElement.lang = WORDS[lang] ? lang : FALLBACK;
    document.title = t('pageTitle');
    for (const e of document.querySelectorAll('[data-word]')) e.textContent = t(e.dataset.word);
    for (const e of document.querySelectorAll('[data-word-label]'))
      e.setAttribute('aria-label', t(e.dataset.wordLabel));
  }

  // A key of the program's table, or a gamepad binding such as "back+start", as a player reads it.
  function keyName(key) {
    return words.keyNames[key] ?? (key.length === 1 ? key.toUpperCase() : key);
  }

  function padName(binding) {
    return t('pad') + ': ' + binding.split('+').map((b) => words.padNames[b] ?? b).join(' + ');
  }

  // ?lang= or the player's choice where the program speaks it, else the browser tag's language
  // ("ja-JP" is ja), as the program reads a locale; else the fallback.
  function language() {
    let asked = new URLSearchParams(location.search).get('lang');
    try {
      asked = asked || localStorage.getItem('vorn.lang');
    } catch (e) {
      // Nothing kept: the address or the browser decides.
    }
    const codes = TABLE.languages.map((l) => l.code);
    if (codes.includes(asked)) return asked;
    const tag = navigator.language || '';
    return codes.find((c) => tag === c || (tag.startsWith(c) && '_-.@'.includes(tag[c.length])))
        || FALLBACK;
  }

  use(language());
  return {t, known, use, language, keyName, padName, action: (a) => words.actions[a] ?? a,
          languages: TABLE.languages};
})();

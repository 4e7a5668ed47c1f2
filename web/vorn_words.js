// The page's own words in each language the program speaks, in one place. Elements name their
// word with data-word (text) or data-word-label (aria-label); the rest is asked for by key. Run
// where the page's first screen has been read (not deferred), so that it is drawn in its words.
'use strict';

window.vornWords = (() => {
  const WORDS = {
    en: {
      play: 'Play', resume: 'Resume', playHere: 'Play here', paused: 'PAUSED',
      notKept: 'This game\'s score could not be saved in the browser yet; the page keeps it and ' +
               'tries again.',
      pausedHint: 'Paused — tap or press {0} to resume', aKey: 'a key',
      otherTab: 'vorn is open in another tab.', otherTabNow: 'vorn is now open in another tab.',
      ended: 'The game has ended. Return: play again',
      replayEnded: 'The replay has ended. Return: watch again',
      playAgain: 'Play again', watchAgain: 'Watch again',
      pause: 'Pause', soundOn: 'Sound on', soundOff: 'Sound off', volume: 'Volume',
      touch: 'Touch controls', fullscreen: 'Fullscreen', keys: 'Keys', language: 'Language',
      menu: 'Menu', close: 'Close', toolbar: 'Game controls', typeName: 'Type a name',
      screen: 'The vorn game screen: the falling pieces, the score and the messages',
      cycle: 'Cycle', left: 'Left', down: 'Down', right: 'Right', return: 'Return',
      space: 'Space', back: 'Back', stop: 'STOP', hold: 'hold',
      stopHold: 'Hold STOP to end the game', turn: 'Turn the phone for a larger picture',
      directionPad: 'Direction pad', keyPad: 'Keys',
      cardTitle: 'How to play',
      cardMove: 'A row of three numbered blocks falls into the pit. ◀ ▶ move it, ⟳ cycles ' +
                'its three blocks, ▼ pushes it down.',
      cardClear: 'Two blocks side by side or one on the other clear when their numbers add ' +
                 'up to 11 (5 and 6, 2 and 9 …); two 1s on each other clear too.',
      cardEnd: 'The game ends when the blocks reach the top.',
      cardPause: 'Pause: the Pause button or {0}. STOP ends the game without a score: hold ' +
                 'the STOP button, or press {1}.',
      helpTitle: 'Keys', action: 'Action', keyboard: 'Keys', gamepad: 'Gamepad',
      helpTouch: 'Touch: the arrows move and cycle the piece; hold STOP to end the game; the ' +
                 'name box brings up the phone\'s keyboard.',
      actions: {left: 'Move left', right: 'Move right', up: 'Cycle the piece', down: 'Move down',
                space: 'Space', return: 'Return', backspace: 'Backspace', escape: 'Escape',
                stop: 'STOP (end the game)', pause: 'Pause', fullscreen: 'Fullscreen',
                mute: 'Sound on or off', quieter: 'Quieter', louder: 'Louder'},
      keyNames: {ArrowLeft: 'Left arrow', ArrowRight: 'Right arrow', ArrowUp: 'Up arrow',
                 ArrowDown: 'Down arrow', ' ': 'Space bar', Enter: 'Return', Escape: 'Esc',
                 Backspace: 'Backspace', Cancel: 'Break', Pause: 'Pause'},
      pad: 'Pad', padNames: {dpleft: 'left', dpright: 'right', dpup: 'up', dpdown: 'down',
                             a: 'A', b: 'B', x: 'X', y: 'Y', back: 'Back', start: 'Start',
                             leftshoulder: 'L', rightshoulder: 'R', guide: 'Home',
                             leftstick: 'left stick', rightstick: 'right stick'},
    },
    ja: {
      play: 'プレイ', resume: '再開', playHere: 'ここでプレイ', paused: 'ポーズ',
      notKept: 'この回の得点をまだブラウザに保存できません。ページが預かって、保存を試し続けます。',
      pausedHint: 'ポーズ中 — タップするか {0} で再開', aKey: 'キー',
      otherTab: 'vorn は別のタブで開いています。', otherTabNow: 'vorn は別のタブで開かれました。',
      ended: 'ゲームが終わりました。リターンでもう一度',
      replayEnded: 'リプレイが終わりました。リターンでもう一度見る',
      playAgain: 'もう一度', watchAgain: 'もう一度見る',
      pause: 'ポーズ', soundOn: '音あり', soundOff: '音なし', volume: '音量',
      touch: 'タッチ操作', fullscreen: '全画面', keys: 'キー', language: '言語',
      menu: 'メニュー', close: '閉じる', toolbar: 'ゲームの操作', typeName: '名前を入力',
      screen: 'vorn のゲーム画面: 落ちるブロック、得点、メッセージ',
      cycle: '入替', left: '左', down: '下', right: '右', return: 'リターン',
      space: 'スペース', back: '消す', stop: 'STOP', hold: '長押し',
      stopHold: 'STOP を長押しでゲーム終了', turn: '横向きにすると画面が大きくなります',
      directionPad: '方向パッド', keyPad: 'キー',
      cardTitle: '遊び方',
      cardMove: '数字のブロック三つの列が落ちてきます。◀ ▶ で動かし、⟳ で三つを入れ替え、▼ で' +
                '落とします。',
      cardClear: '横か縦に並んだ二つのブロックの数の和が 11 になると消えます（5 と 6、2 と 9 …）。' +
                 '縦に並んだ 1 と 1 も消えます。',
      cardEnd: 'ブロックが一番上まで積もるとゲーム終了です。',
      cardPause: 'ポーズ: ポーズのボタンか {0}。STOP は得点なしでゲームを終えます: STOP の' +
                 'ボタンを長押しするか {1}。',
      helpTitle: 'キー', action: '操作', keyboard: 'キー', gamepad: 'ゲームパッド',
      helpTouch: 'タッチ: 矢印でブロックを動かし入れ替えます。STOP は長押しで終了。名前の欄で' +
                 '電話のキーボードが出ます。',
      actions: {left: '左へ', right: '右へ', up: 'ブロックの入れ替え', down: '下へ',
                space: 'スペース', return: 'リターン', backspace: '一字消す', escape: 'エスケープ',
                stop: 'STOP（ゲーム終了）', pause: 'ポーズ', fullscreen: '全画面',
                mute: '音あり・なし', quieter: '音を小さく', louder: '音を大きく'},
      keyNames: {ArrowLeft: '左矢印', ArrowRight: '右矢印', ArrowUp: '上矢印',
                 ArrowDown: '下矢印', ' ': 'スペースバー', Enter: 'リターン', Escape: 'Esc',
                 Backspace: 'バックスペース', Cancel: 'Break', Pause: 'Pause キー'},
      pad: 'パッド', padNames: {dpleft: '左', dpright: '右', dpup: '上', dpdown: '下',
                               a: 'A', b: 'B', x: 'X', y: 'Y', back: 'Back', start: 'Start',
                               leftshoulder: 'L', rightshoulder: 'R', guide: 'Home',
                               leftstick: '左スティック', rightstick: '右スティック'},
    },
  };
  let words = WORDS.en;

  // `{0}`, `{1}` … in a word take the arguments in order.
  function t(key, ...args) {
    const word = words[key] ?? WORDS.en[key] ?? key;
    return word.replace(/\{(\d)\}/g, (m, i) => args[i] ?? '');
  }

  function use(lang) {
    words = WORDS[lang] || WORDS.en;
    document.documentElement.lang = WORDS[lang] ? lang : 'en';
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

  // ?lang=, the player's choice, or the browser's language.
  function language() {
    let asked = new URLSearchParams(location.search).get('lang');
    try {
      asked = asked || localStorage.getItem('vorn.lang');
    } catch (e) {
      // Nothing kept: the address or the browser decides.
    }
    if (asked === 'ja' || asked === 'en') return asked;
    return (navigator.language || '').toLowerCase().startsWith('ja') ? 'ja' : 'en';
  }

  use(language());
  return {t, use, language, keyName, padName, action: (a) => words.actions[a] ?? a};
})();

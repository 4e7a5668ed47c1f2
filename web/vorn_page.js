// The page around vorn: runs of the program, the canvas and its fit, the holds (the first tap,
// a pause, another tab), the page's clock, the kept game directory, and the page's buttons and
// lines.
'use strict';

window.vornPage = (() => {
  const WIDTH = 640, HEIGHT = 400;
  const GAME_DIR = '/vorn', DATA_DIR = '/data';
  const DATA_FILES = ['vorn.fnt', 'vorn.gp0', 'vorn.bgm'];
  const MAX_QUEUED_INPUTS = 64;
  const LOCK = 'vorn-play';
  const $ = (id) => document.getElementById(id);
  const words = window.vornWords, t = words.t;
  // The part of the picture that holds the pit, its panel and the next piece: shown alone where
  // the width is what limits the picture. A game is on the screen when the pit's left border and
  // the panel's top border show their colours at these points.
  const GAME_LEFT = 172, GAME_WIDTH = 464;
  const PIT_BORDER = [185, 100, 0x00, 0xFF, 0xFF], PANEL_BORDER = [500, 25, 0x55, 0x22, 0x77];
  const canvas = $('screen'), context = canvas.getContext('2d', {alpha: false});
  const image = context.createImageData(WIDTH, HEIGHT);
  const params = new URLSearchParams(location.search);
  // What the page's tests read.
  const state = {firstFrameMs: null, frames: 0, text: '', seen: new Set(), ended: null,
                 storage: 'pending', persists: 0, machineMs: 0, runs: 0, holds: []};
  const holds = new Set();
  let run = null, compiled = null, writes = Promise.resolve(), tableRead = false;

  function say(text) { $('status-text').textContent = text; }

  // ---- The page's clock: the wall clock, running faster while a replay is fast-forwarded.
  const clock = {speed: 1, at: 0, wallAt: 0};
  function now() { return clock.at + (performance.now() - clock.wallAt) * clock.speed; }

  function setSpeed(speed) {
    clock.at = now();
    clock.wallAt = performance.now();
    clock.speed = speed;
    // A wait measured at the old speed ends now, to be measured again.
    if (run && run.wake && !run.wake.held) run.wake.finish();
  }
  function sayStorage(text) { $('storage').textContent = text; }

  // ---- Holds: while any stands, no machine time passes and the speaker is silent.
  function held() { return holds.size > 0; }

  function hold(reason) {
    holds.add(reason);
    state.holds = [...holds];
    if (run && run.wake) {
      run.wake.held = true;
      clearTimeout(run.wake.timer);
    }
    window.vornSound.hold(true);
    showOverlay();
  }

  function release(reason) {
    holds.delete(reason);
    state.holds = [...holds];
    showOverlay();
    if (held()) return;
    window.vornSound.hold(false);
    if (run && run.wake) run.wake.finish();
  }

  function keyName(action) { return window.vornControls.keysOf(action)[0] || ''; }

  function showOverlay() {
    const overlay = $('overlay');
    const [kind, text, button] = holds.has('lock')
        ? ['tab', t(run ? 'otherTabNow' : 'otherTab'), t('playHere')]
        : holds.has('gesture') || !welcomed ? ['play', '', t('play')]
        : holds.has('pause') ? ['pause', t('pausedHint', keyName('pause') || t('aKey')), t('resume')]
        : [null];
    overlay.hidden = kind === null;
    overlay.dataset.kind = kind || '';
    $('overlay-text').textContent = text || '';
    $('overlay-button').textContent = button || '';
    $('pause-button').setAttribute('aria-pressed', String(holds.has('pause')));
  }

  function overlayAction() {
    if (holds.has('lock')) return takeOver();
    if (holds.has('gesture') || !welcomed) return startPlaying();
    if (holds.has('pause')) release('pause');
  }

  // The first gesture starts the sound; the game goes on from its first picture.
  let welcomed = false;
  function startPlaying() {
    welcomed = true;
    document.body.classList.remove('first-visit');
    try {
      localStorage.setItem('vorn.card', 'seen');
    } catch (e) {
      // The card shows again on the next visit.
    }
    window.vornSound.start().then(() => release('gesture'));
  }

  function togglePause() {
    if (holds.has('pause')) release('pause');
    else if (run && state.ended === null) hold('pause');
  }

  // ---- Waiting: the program's turn ends on its time, on input, or when a hold ends.
  function wait(ms) {
    return new Promise((resolve) => {
      const wake = {held: held(), timer: null};
      wake.finish = () => {
        clearTimeout(wake.timer);
        if (run && run.wake === wake) run.wake = null;
        resolve(wake.held ? 1 : 0);
      };
      run.wake = wake;
      if (!wake.held) wake.timer = setTimeout(wake.finish, ms / clock.speed);
    });
  }

  function queue(input) {
    if (!run || run.watching || state.ended !== null || held() ||
        run.inputs.length >= MAX_QUEUED_INPUTS) {
      return;
    }
    if (input.kind === 2 && RARE.test(input.text)) giveKanji(run);
    run.inputs.push(input);
    if (run.wake) run.wake.finish();
  }

  // ---- The picture fitted to its room, the scale chosen in device pixels: on a coarse screen
  // whole multiples where they fit well, else the largest that fits; below one machine pixel to a device pixel
  // the browser's smooth downscale keeps every line. Where the width limits it, a game shows
  // only its own part of the screen, larger.
  let gameShown = false;
  function fit() {
    const room = $('stage');
    const dpr = window.devicePixelRatio || 1;
    const w = room.clientWidth * dpr, h = room.clientHeight * dpr;
    const full = Math.min(w / WIDTH, h / HEIGHT);
    if (!(full > 0)) return;
    const crop = gameShown && Math.min(w / GAME_WIDTH, h / HEIGHT) > full * 1.02;
    const shown = crop ? GAME_WIDTH : WIDTH;
    const most = Math.min(w / shown, h / HEIGHT);
    const whole = Math.floor(most);
    // Where device pixels are fine (a phone's), uneven ones do not show: the largest fits.
    const k = dpr < 1.5 && whole >= 1 && whole / most >= 0.75 ? whole : most;
    const px = (n) => Math.floor(n * k) / dpr + 'px';
    const view = $('view').style;
    view.aspectRatio = 'auto';
    view.width = px(shown);
    view.height = px(HEIGHT);
    canvas.style.width = px(WIDTH);
    canvas.style.height = px(HEIGHT);
    canvas.style.marginLeft = crop ? '-' + px(GAME_LEFT) : '0';
    canvas.classList.toggle('smooth', k < 1);
    document.body.classList.toggle('cropped', crop);
  }

  function showsGame(rgba) {
    const is = ([x, y, r, g, b]) => {
      const i = (y * WIDTH + x) * 4;
      return rgba[i] === r && rgba[i + 1] === g && rgba[i + 2] === b;
    };
    return is(PIT_BORDER) && is(PANEL_BORDER);
  }

  function layout() {
    document.body.classList.toggle('portrait', window.innerHeight > window.innerWidth);
    fit();
  }

  // ---- Touch controls: on touch devices until a keyboard is used, and as the player says.
  function touchSetting() {
    try {
      return localStorage.getItem('vorn.touch');
    } catch (e) {
      return null;
    }
  }

  function showTouch(on, remember) {
    document.body.classList.toggle('touch-on', on);
    $('touch-button').setAttribute('aria-pressed', String(on));
    if (remember) {
      try {
        localStorage.setItem('vorn.touch', on ? 'on' : 'off');
      } catch (e) {
        // Not remembered: the next visit chooses by the device again.
      }
    }
    layout();
  }

  // ---- The kept game directory.
  async function loadKept() {
    if (!window.vornStore.available()) {
      state.storage = 'unavailable';
      sayStorage(t('noIndexedDb'));
      return new Map();
    }
    try {
      const kept = await window.vornStore.load(GAME_DIR, DATA_FILES);
      state.storage = 'ready';
      if (kept.repaired.length > 0) {
        state.storage = 'repaired';
        sayStorage(t('storageRepaired'));
      }
      window.vornStore.persist();
      return withUnkept(kept.files);
    } catch (e) {
      state.storage = 'unavailable';
      sayStorage(t('storageUnavailable', e && e.message || e));
      return new Map();
    }
  }

  function inGameDir(path) {
    return typeof path === 'string' && path.startsWith(GAME_DIR + '/') &&
        !path.slice(GAME_DIR.length + 1).includes('/');
  }

  // A replacing write renames its temporary over the file: each path is kept once the program
  // gives the page its turn, as it then stands.
  function keepSoon(r, path) {
    if (state.storage === 'unavailable' || r.quiet || r.watching) return;
    if (r.keep.size === 0) setTimeout(() => keepNow(r), 0);
    r.keep.add(path);
  }

  function keepNow(r) {
    const paths = [...r.keep];
    r.keep.clear();
    for (const path of paths) writes = writes.then(() => keepFile(r, path));
  }

  async function keepFile(r, path) {
    if (r !== run) return;
    const FS = r.module.FS, name = path.slice(GAME_DIR.length + 1);
    try {
      if (!FS.analyzePath(path).exists) return await window.vornStore.remove(GAME_DIR, name);
      const bytes = FS.readFile(path);
      const kept = await window.vornStore.write(GAME_DIR, name, bytes);
      // The stored copy held lines this one lacked: the game reads them from here on.
      if (kept !== bytes && r === run && equal(FS.readFile(path), bytes)) {
        r.quiet = true;
        FS.writeFile(path, kept);
        r.quiet = false;
      }
      state.persists++;
    } catch (e) {
      // Kept here until a later try stores it, also for the next run's table.
      unkept.set(name, FS.readFile(path));
      notKept();
    }
  }

  // ---- Files the storage refused: kept by the page, tried again every few seconds.
  const unkept = new Map();
  const RETRY_MS = 5000;
  let retryTimer = null;

  function notKept() {
    state.storage = 'failed';
    sayStorage(t('notKept'));
    if (retryTimer === null) retryTimer = setTimeout(retryUnkept, RETRY_MS);
  }

  function retryUnkept() {
    retryTimer = null;
    writes = writes.then(async () => {
      for (const [name, bytes] of [...unkept]) {
        try {
          await window.vornStore.write(GAME_DIR, name, bytes);
          if (unkept.get(name) === bytes) unkept.delete(name);
        } catch (e) {
          return notKept();
        }
      }
      state.storage = 'ready';
      state.persists++;
      sayStorage('');
    });
  }

  // What a new run starts from: the stored files with what the storage has not taken yet.
  function withUnkept(files) {
    for (const [name, bytes] of unkept) {
      const stored = files.get(name);
      files.set(name, stored && name.toLowerCase() === 'vorn.scr'
          ? window.vornScoreMerge(bytes, stored) : bytes);
    }
    return files;
  }

  function equal(a, b) {
    return a.length === b.length && a.every((v, i) => v === b[i]);
  }

  function watchWrites(r) {
    const FS = r.module.FS;
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0 && inGameDir(stream.path);
      const result = close.apply(this, arguments);
      if (wrote) keepSoon(r, stream.path);
      return result;
    };
    for (const [name, at] of [['rename', 1], ['unlink', 0]]) {
      const op = FS[name];
      FS[name] = function () {
        const result = op.apply(this, arguments);
        if (inGameDir(arguments[at])) keepSoon(r, arguments[at]);
        if (name === 'rename' && inGameDir(arguments[0])) keepSoon(r, arguments[0]);
        return result;
      };
    }
  }

  function mountGameDir(r, kept, plan) {
    const FS = r.module.FS;
    if (plan.file) FS.writeFile(plan.file[0], plan.file[1]);
    FS.mkdir(GAME_DIR);
    for (const [name, bytes] of kept) FS.writeFile(GAME_DIR + '/' + name, bytes);
    // The data files of this build replace whatever an earlier visit left.
    for (const name of DATA_FILES)
      FS.writeFile(GAME_DIR + '/' + name, FS.readFile(DATA_DIR + '/' + name));
    watchWrites(r);
  }

  // ---- The whole character ROM, fetched only when a name or a table needs a shape the program
  // was built without (kanji beyond the game's own words), and given to the run that needs it.
  const KANJI_FILE = 'vorn_kanji.bin', KANJI_PATH = '/data/kanji.rom';
  let kanji = null;
  function fetchKanji() {
    if (!kanji) {
      kanji = fetch(KANJI_FILE).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(r.status)))
          .then((b) => new Uint8Array(b));
      kanji.catch(() => { kanji = null; });
    }
    return kanji;
  }

  // Shift JIS bytes with a double-byte code from the kanji rows.
  function needsKanji(bytes) {
    for (let i = 0; i < bytes.length; i++) {
      const b = bytes[i];
      if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
        if (b >= 0x88) return true;
        i++;
      }
    }
    return false;
  }

  // The score table a recording carries, as its bytes.
  function recordedTable(text) {
    const m = /^# vorn-score-file base64 (\S+)/m.exec(text);
    try {
      return m ? Uint8Array.from(atob(m[1]), (c) => c.charCodeAt(0)) : new Uint8Array(0);
    } catch (e) {
      return new Uint8Array(0);
    }
  }

  const RARE = /[\u3400-\u9fff\uf900-\ufaff]/;
  function giveKanji(r) {
    if (r.kanji) return;
    r.kanji = 'asked';
    fetchKanji().then((bytes) => {
      if (r !== run || !r.module || r.kanji === 'given') return;
      r.module.FS.writeFile(KANJI_PATH, bytes);
      r.kanji = 'given';
      r.kanjiNew = true;
      if (r.wake && !r.wake.held) r.wake.finish();
    }).catch(() => { r.kanji = null; });
  }

  // ---- Runs of the program.
  function compile() {
    if (!compiled) {
      const response = fetch('vorn.wasm');
      compiled = (WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(response).catch(() => response.then((r) => r.arrayBuffer())
              .then((b) => WebAssembly.compile(b)))
          : response.then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
    }
    return compiled;
  }

  // The language the program is asked to speak, the page's own.
  const language = words.language;

  // The program's command line: the one place the page tells the program how to run.
  function programArguments(plan) {
    return ['--lang=' + language(), ...plan.args];
  }

  async function startRun() {
    const r = {inputs: [], wake: null, keep: new Set(), quiet: false, firstFrame: true,
               gesture: window.vornSound.state() !== 'running', watching: false};
    run = r;
    state.ended = null;
    state.runs++;
    $('again').hidden = true;
    say('');
    window.vornHall.clear();
    let plan;
    try {
      plan = await window.vornHall.plan();
    } catch (e) {
      return say(t('cannotStart', e && e.message || e));
    }
    r.watching = plan.watching;
    say(plan.says);
    // A replay plays over the table it began with and keeps nothing.
    const [kept, wasm] = await Promise.all([
      plan.watching ? new Map() : writes.then(loadKept), compile()]);
    const tables = [...kept.values(), ...(plan.file ? [recordedTable(plan.file[1])] : [])];
    const rom = tables.some(needsKanji) ? await fetchKanji().catch(() => null) : null;
    r.module = await window.vornProgram({
      arguments: programArguments(plan),
      instantiateWasm(imports, ready) {
        WebAssembly.instantiate(wasm, imports).then((instance) => ready(instance, wasm));
        return {};
      },
      preRun: [(module) => {
        r.module = module;
        mountGameDir(r, kept, plan);
        if (rom) {
          module.FS.writeFile(KANJI_PATH, rom);
          r.kanji = 'given';
          r.kanjiNew = true;
        }
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => say(t('stopped', what)),
    });
  }

  function ended(code) {
    state.ended = code;
    writes.then(() => {
      if (state.ended === null) return;
      // As the window says it.
      if (run && run.watching) {
        say(t('replayEnded'));
        $('again-button').textContent = t('watchAgain');
      } else {
        say(t('ended'));
        $('again-button').textContent = t('playAgain');
      }
      $('again').hidden = false;
      $('again-button').focus({preventScroll: true});
    });
  }

  function playAgain() {
    if (state.ended === null || holds.has('lock')) return;
    startRun();
  }

  // ---- One tab plays at a time. Another tab may take over, and this one then stands still;
  // a tab that waits starts by itself once the playing tab is closed.
  let lockWanted = 0;

  function onLock(lock) {
    if (lock === null) return null;
    release('lock');
    // A game held here when another tab took over goes on where it stood; the other tab's
    // lines reach this one's table when it is next written, which merges with the stored copy.
    if (!run) startRun();
    // Kept until the page goes, or until another tab takes it.
    return new Promise(() => {});
  }

  function lockLost(e) {
    if (e && e.name === 'AbortError') hold('lock');
  }

  function requestLock(options) {
    const wanted = ++lockWanted;
    return navigator.locks.request(LOCK, options, (lock) => {
      if (wanted !== lockWanted && lock !== null) return null;
      return onLock(lock);
    });
  }

  function claimLock() {
    // Watching keeps nothing, so it needs no turn of its own.
    if (!navigator.locks || window.vornHall.watching()) return startRun();
    navigator.locks.request(LOCK, {ifAvailable: true}, (lock) => {
      if (lock !== null) return onLock(lock);
      say('');
      hold('lock');
      requestLock({}).catch(lockLost);
      return null;
    }).catch(lockLost);
  }

  function takeOver() {
    requestLock({steal: true}).catch(lockLost);
  }

  // ---- Help, built from the program's key table, in the words a player reads.
  const ACTIONS = ['left', 'right', 'up', 'down', 'space', 'return', 'backspace', 'escape', 'stop',
                   'pause', 'fullscreen', 'mute', 'quieter', 'louder'];
  function buildHelp() {
    const rows = $('help-keys');
    rows.textContent = '';
    for (const action of ACTIONS) {
      const keys = new Set(window.vornControls.keysOf(action).map(words.keyName));
      if (action === 'space') keys.add(words.keyName(' '));
      const tr = rows.insertRow();
      tr.insertCell().textContent = words.action(action);
      tr.insertCell().textContent = [...keys].join(', ');
      tr.insertCell().textContent =
          [...new Set(window.vornControls.padOf(action).map(words.padName))].join(', ');
    }
    $('card-pause').textContent = t('cardPause', words.keyName(keyName('pause')),
                                    words.keyName(keyName('stop')));
  }

  function onSwitch(action) {
    if (action === 'pause') togglePause();
    else if (action === 'fullscreen') toggleFullscreen();
    else if (action === 'mute') window.vornSound.toggleMute();
    else if (action === 'quieter') window.vornSound.step(-1);
    else if (action === 'louder') window.vornSound.step(1);
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen?.().catch(() => {});
  }

  // A key while the page is held is the player coming back: a key the game would take does only
  // that, any other (Tab ...) also does its own work. Return after the end plays again.
  function onKey(e, gameKey) {
    if (e.repeat) return held();
    if (holds.has('lock')) return false;
    if (holds.has('gesture') || !welcomed) { startPlaying(); return gameKey; }
    if (holds.has('pause')) { release('pause'); return gameKey; }
    if (state.ended !== null && e.key === 'Enter') { playAgain(); return true; }
    return false;
  }

  // A tap or a button is the player coming back too; after the end, touch Return or Space plays
  // again. True when the press did that and is not the game's.
  function comeBack(action) {
    if (holds.has('gesture') || !welcomed) startPlaying();
    else if (holds.has('pause')) release('pause');
    else if (state.ended !== null && (action === 'return' || action === 'space')) playAgain();
    else return false;
    return true;
  }

  // A tap on the title or a listing is the key it asks for; a game on the screen keeps its keys.
  function tapPicture() {
    if (comeBack('return') || gameShown || !run || run.watching) return;
    queue({kind: 1, text: keyName('return'), modifiers: 0});
  }

  let hintTimer = null;
  function stopLetGo() {
    if ($('status-text').textContent !== '' || state.ended !== null) return;
    say(t('stopHold'));
    clearTimeout(hintTimer);
    hintTimer = setTimeout(() => {
      if ($('status-text').textContent === t('stopHold')) say('');
    }, 2500);
  }

  function soundButton() {
    const muted = window.vornSound.muted();
    $('sound-button').setAttribute('aria-pressed', String(!muted));
    $('sound-button').textContent = t(muted ? 'soundOff' : 'soundOn');
    $('volume').value = String(Math.round(window.vornSound.volume() * 100));
  }

  function wire() {
    $('overlay').addEventListener('click', overlayAction);
    $('stage').addEventListener('click', tapPicture);
    $('menu-button').addEventListener('click', () => menu(!document.body.classList.contains('menu-open')));
    for (const id of ['pause-button', 'touch-button', 'fullscreen-button', 'help-button'])
      $(id).addEventListener('click', () => menu(false));
    $('pause-button').addEventListener('click', togglePause);
    $('sound-button').addEventListener('click', () => window.vornSound.toggleMute());
    $('volume').addEventListener('input', (e) => window.vornSound.setVolume(e.target.value / 100));
    $('fullscreen-button').addEventListener('click', toggleFullscreen);
    $('touch-button').addEventListener('click',
        () => showTouch(!document.body.classList.contains('touch-on'), true));
    $('help-button').addEventListener('click', () => $('help').showModal());
    $('help-close').addEventListener('click', () => $('help').close());
    // Closed, the keys are the game's again, Return and Space included.
    $('help').addEventListener('close', () => document.activeElement?.blur());
    $('again-button').addEventListener('click', playAgain);
    $('language').addEventListener('change', (e) => {
      try {
        localStorage.setItem('vorn.lang', e.target.value);
      } catch (err) {
        // Only this visit speaks it.
      }
    });
    window.vornSound.onChange(soundButton);
    soundButton();
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) pauseAway();
    });
    window.addEventListener('blur', pauseAway);
    window.addEventListener('resize', layout);
    new ResizeObserver(fit).observe($('stage'));
    // A phone scrolls a focused box into view; everything already is, and the page stays put.
    window.addEventListener('scroll', () => window.scrollTo(0, 0));
    for (const e of [document.documentElement, document.body])
      e.addEventListener('scroll', () => { e.scrollTop = 0; e.scrollLeft = 0; });
    // The page's first lines chose the controls; the button shows that choice.
    showTouch(document.body.classList.contains('touch-on'), false);
  }

  function menu(open) {
    document.body.classList.toggle('menu-open', open);
    $('menu-button').setAttribute('aria-expanded', String(open));
  }

  // Away from the page the game stands still, and only the player resumes it.
  function pauseAway() {
    if (run && state.ended === null && !holds.has('gesture') && !holds.has('lock')) hold('pause');
  }

  async function boot() {
    words.use(language());
    if (location.protocol === 'file:') {
      say(t('unserved'));
      $('stage').classList.add('unserved');
      return;
    }
    $('name').placeholder = t('typeName');
    for (const l of words.languages)
      $('language').add(new Option(l.name, l.code, false, l.code === language()));
    showOverlay();
    wire();
    if ('serviceWorker' in navigator && !params.has('no-offline'))
      navigator.serviceWorker.register('service_worker.js').catch(() => {});
    compile();
    // The storage opens while the lock is sought; what it holds is read once the lock is held.
    if (window.vornStore.available()) window.vornStore.open().catch(() => {});
    claimLock();
  }

  boot();

  return {
    state,
    audioState: () => window.vornSound.state(),
    sound: window.vornSound.stats,
    wait,
    takeInput: () => (run ? run.inputs.shift() : undefined),
    keyTable(text) {
      if (tableRead) return;
      tableRead = true;
      window.vornControls.init(text, {
        send: (key, modifiers) => queue({kind: 1, text: key, modifiers}),
        sendText: (text) => queue({kind: 2, text, modifiers: 0}),
        onSwitch,
        onKey,
        onHardwareKey: () => {
          if (!touchSetting() && document.body.classList.contains('touch-on')) {
            showTouch(false, false);
          }
        },
        onTouch: comeBack,
        onPad: () => comeBack(null),
        onStopLetGo: stopLetGo,
      });
      buildHelp();
      // A change of language takes effect from the next game (play again, or a reload).
      window.vornPage.offerLanguages(words.languages.map((l) => [l.code, l.name]));
    },
    machineTime(ms) { state.machineMs = ms; },
    kanjiArrived() {
      if (!run || !run.kanjiNew) return false;
      run.kanjiNew = false;
      state.kanji = true;
      return true;
    },
    followsText: () => params.has('follow-text'),
    // ?lang=, else the player's saved choice; without either the browser's language decides.
    languageChoice: () => language(),
    browserLanguage: () => navigator.language || '',
    publishText(text) {
      state.text = text;
      for (const line of text.split('\n')) if (line.trim()) state.seen.add(line.trim());
    },
    showFrame(rgba) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
      if (showsGame(rgba) !== gameShown) {
        gameShown = !gameShown;
        fit();
      }
      state.frames++;
      if (run && run.firstFrame) {
        run.firstFrame = false;
        // Played before the picture came: the sound has started already.
        if (run.gesture && window.vornSound.state() !== 'running') hold('gesture');
        else showOverlay();
      }
    },
    // A fast-forwarded replay is silent.
    playSound: (pcm) => {
      if (clock.speed === 1) window.vornSound.play(pcm);
    },
    ended,
    failed: (why) => say(t('cannotStart', why)),
    saveFailed: (why) => say(t('saveFailed', why)),
    submission: (s) => window.vornHall.offer(s),
    now,
    setSpeed,
    say,
    // The program names the languages it speaks once it can; then the switch shows.
    offerLanguages(names) {
      const select = $('language');
      select.textContent = '';
      for (const [value, label] of names) select.add(new Option(label, value, false,
                                                               value === language()));
      $('language-label').hidden = false;
    },
  };
})();

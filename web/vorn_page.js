// The page around vorn: the canvas, the keyboard, the speaker and the kept game directory.
'use strict';

window.vornPage = (() => {
  const WIDTH = 640, HEIGHT = 400, RATE = 48000;
  const GAME_DIR = '/vorn', DATA_DIR = '/data';
  const DATA_FILES = ['vorn.fnt', 'vorn.gp0', 'vorn.bgm'];
  // Sound is scheduled this far ahead of what plays: a cushion for the page's timer jitter.
  const SOUND_START_S = 0.05, SOUND_MIN_S = 0.005, SOUND_MAX_S = 0.12;
  const MAX_QUEUED_INPUTS = 64;
  const PRESS_A_KEY = 'Press a key to start the sound.';
  // The named keys the game takes: the program hands them over as it starts.
  const NAMED_KEYS = new Set();

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const image = context.createImageData(WIDTH, HEIGHT);
  const statusLine = document.getElementById('status');
  const storageLine = document.getElementById('storage');
  const params = new URLSearchParams(location.search);
  const inputs = [];
  // What the page's tests read.
  const state = {firstFrameMs: null, frames: 0, text: '', seen: new Set(), ended: null,
                 storage: 'pending', persists: 0, soundPeak: 0,
                 soundGaps: 0};
  let audio = null, soundAt = 0, persisting = false, persistAgain = false;

  function say(text) { statusLine.textContent = text; }

  // Without storage the game still plays; only its scores are not kept.
  function storageTrouble(storage, why) {
    state.storage = storage;
    storageLine.textContent = 'Scores are not kept in this browser (' + why + ').';
  }

  function storageAvailable() {
    try {
      return !!window.indexedDB;
    } catch (e) {
      return false;
    }
  }

  // The largest whole scale that fits, so that every machine pixel stays square and sharp.
  function fit() {
    const room = window.innerHeight - statusLine.offsetHeight - 16;
    const k = Math.max(1, Math.floor(Math.min(window.innerWidth / WIDTH, room / HEIGHT)));
    canvas.style.width = WIDTH * k + 'px';
    canvas.style.height = HEIGHT * k + 'px';
  }

  // Browsers let sound start only from a user's gesture: the first key press is that.
  function startAudio() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context({sampleRate: RATE, latencyHint: 'interactive'});
    }
    if (audio.state === 'suspended') {
      audio.resume().then(() => {
        if (statusLine.textContent === PRESS_A_KEY) say('');
      });
    }
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
  }

  // Keys the game may want; the browser keeps its shortcuts (Ctrl+R, F5, F12 ...).
  function claims(e) {
    if (e.metaKey || e.altKey) return false;
    if (e.ctrlKey) return e.key === 'c' || e.key === 'C' || e.key === 'Cancel';
    return NAMED_KEYS.has(e.key) || [...e.key].length === 1;
  }

  function queue(input) {
    if (state.ended === null && inputs.length < MAX_QUEUED_INPUTS) inputs.push(input);
  }

  document.addEventListener('keydown', (e) => {
    startAudio();
    if (e.isComposing || !claims(e)) return;
    e.preventDefault();
    queue({kind: 1, text: e.key, modifiers: modifiers(e)});
  });
  document.addEventListener('compositionend', (e) => {
    if (e.data) queue({kind: 2, text: e.data, modifiers: 0});
  });
  window.addEventListener('resize', fit);
  fit();

  function inGameDir(path) { return typeof path === 'string' && path.startsWith(GAME_DIR + '/'); }

  // The game directory goes back to the browser's storage once the program gives the page its
  // turn, so a replacing write's rename is in before the copy is taken; IndexedDB stores it in
  // one transaction.
  function persistSoon() {
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    setTimeout(() => Module.FS.syncfs(false, (err) => {
      persisting = false;
      if (err) {
        storageTrouble('failed', err);
      } else {
        state.persists++;
      }
      if (persistAgain) { persistAgain = false; persistSoon(); }
    }), 0);
  }

  // After a written file is closed, renamed or removed in the game directory, keep it.
  function watchWrites(FS) {
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = (stream.flags & 3) !== 0 && inGameDir(stream.path);
      const result = close.apply(this, arguments);
      if (wrote) persistSoon();
      return result;
    };
    for (const name of ['rename', 'unlink']) {
      const op = FS[name];
      FS[name] = function (path) {
        const result = op.apply(this, arguments);
        if (inGameDir(path)) persistSoon();
        return result;
      };
    }
  }

  // The data files of this build replace whatever an earlier visit left.
  function putDataFiles(FS) {
    for (const name of DATA_FILES)
      FS.writeFile(GAME_DIR + '/' + name, FS.readFile(DATA_DIR + '/' + name));
  }

  function mountGameDir() {
    const FS = Module.FS;
    FS.mkdir(GAME_DIR);
    if (!storageAvailable()) {
      storageTrouble('unavailable', 'no IndexedDB');
      putDataFiles(FS);
      return;
    }
    FS.mount(FS.filesystems.IDBFS, {}, GAME_DIR);
    Module.addRunDependency('game-dir');
    FS.syncfs(true, (err) => {
      // What could not be read is not written back either: kept scores stay as they are.
      if (err) storageTrouble('unavailable', err);
      else state.storage = 'ready';
      putDataFiles(FS);
      if (!err) watchWrites(FS);
      Module.removeRunDependency('game-dir');
    });
  }

  window.Module = {
    preRun: [mountGameDir],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => say(audio && audio.state === 'running' ? '' : PRESS_A_KEY),
    onAbort: (what) => say('vorn stopped: ' + what),
  };

  return {
    state,
    audioState: () => (audio ? audio.state : 'none'),

    takeInput: () => inputs.shift(),
    claimKeys(names) {
      for (const name of names) NAMED_KEYS.add(name);
    },
    followsText: () => params.has('follow-text'),
    // ?lang=ja or ?lang=en; without it (or with auto) the browser's language decides.
    languageChoice: () => params.get('lang') || '',
    browserLanguage: () => navigator.language || '',
    publishText(text) {
      state.text = text;
      for (const line of text.split('\n')) if (line.trim()) state.seen.add(line.trim());
    },

    showFrame(rgba) {
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
      if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
      state.frames++;
    },

    playSound(pcm) {
      if (!audio || audio.state !== 'running') return;
      const now = audio.currentTime;
      if (soundAt < now + SOUND_MIN_S) {
        // Ran dry (the page was busy or hidden): start again from the cushion.
        if (soundAt > 0) state.soundGaps++;
        soundAt = now + SOUND_START_S;
      }
      // Too far ahead (the page's clock runs faster than the sound's): drop this piece.
      if (soundAt > now + SOUND_MAX_S) return;
      const buffer = audio.createBuffer(1, pcm.length, RATE);
      const samples = buffer.getChannelData(0);
      for (let i = 0; i < pcm.length; i++) {
        samples[i] = pcm[i] / 32768;
        state.soundPeak = Math.max(state.soundPeak, Math.abs(pcm[i]));
      }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start(soundAt);
      soundAt += pcm.length / RATE;
    },

    ended(code) {
      state.ended = code;
      say('vorn has ended. Reload the page to play again.');
    },
  };
})();

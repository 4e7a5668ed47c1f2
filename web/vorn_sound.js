// The page's speaker: one AudioContext started from the player's gesture, a volume and a mute
// that the browser remembers, and the program's PCM scheduled back to back.
'use strict';

window.vornSound = (() => {
  const RATE = 48000;
  // Sound is scheduled this far ahead of what plays: a cushion for the page's timer jitter and
  // for the machine running a little ahead of the page's clock.
  const START_S = 0.06, MIN_S = 0.005, MAX_S = 0.15;
  const VOLUME_STEP = 0.1;
  const stats = {peak: 0, gaps: 0};
  let audio = null, gain = null, at = 0;
  let volume = Number(read('vorn.volume', '0.8'));
  let muted = read('vorn.muted', '0') === '1';
  if (!(volume >= 0 && volume <= 1)) volume = 0.8;
  const listeners = [];

  function read(key, fallback) {
    try {
      return localStorage.getItem(key) ?? fallback;
    } catch (e) {
      return fallback;
    }
  }

  function remember() {
    try {
      localStorage.setItem('vorn.volume', String(volume));
      localStorage.setItem('vorn.muted', muted ? '1' : '0');
    } catch (e) {
      // A browser that keeps nothing plays at the default next time.
    }
  }

  function apply() {
    if (gain) gain.gain.value = muted ? 0 : volume;
    remember();
    for (const f of listeners) f();
  }

  // Only from a gesture (a tap, a click or a key): browsers let sound start no other way.
  function start() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return Promise.resolve();
      audio = new Context({sampleRate: RATE, latencyHint: 'interactive'});
      gain = audio.createGain();
      gain.connect(audio.destination);
      apply();
    }
    return audio.state === 'suspended' ? audio.resume().catch(() => {}) : Promise.resolve();
  }

  // Held pages are silent; the music goes on where it stopped.
  function hold(held) {
    if (!audio) return;
    if (held && audio.state === 'running') audio.suspend();
    if (!held && audio.state === 'suspended') audio.resume().catch(() => {});
  }

  function play(pcm) {
    if (!audio || audio.state !== 'running') return;
    const now = audio.currentTime;
    if (at < now + MIN_S) {
      // Ran dry (the page was busy): start again from the cushion.
      if (at > 0) stats.gaps++;
      at = now + START_S;
    }
    // Too far ahead (the page's clock runs faster than the sound's): drop this piece.
    if (at > now + MAX_S) return;
    const buffer = audio.createBuffer(1, pcm.length, RATE);
    const samples = buffer.getChannelData(0);
    for (let i = 0; i < pcm.length; i++) {
      samples[i] = pcm[i] / 32768;
      if (Math.abs(pcm[i]) > stats.peak) stats.peak = Math.abs(pcm[i]);
    }
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.start(at);
    at += pcm.length / RATE;
  }

  return {
    stats,
    start,
    hold,
    play,
    state: () => (audio ? audio.state : 'none'),
    muted: () => muted,
    volume: () => volume,
    toggleMute() { muted = !muted; apply(); },
    setVolume(v) { volume = Math.min(1, Math.max(0, v)); muted = false; apply(); },
    step(direction) { this.setVolume(Math.round((volume + direction * VOLUME_STEP) * 10) / 10); },
    onChange: (f) => listeners.push(f),
  };
})();

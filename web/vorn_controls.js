// The player's hands: the keyboard, the page's touch controls and name box, and gamepads, all
// read through the program's key table. What enters the machine goes to `send` as a key name
// (KeyboardEvent.key) or as text; the page's own switches go to `onSwitch`.
'use strict';

window.vornControls = (() => {
  const SWITCHES = new Set(['pause', 'fullscreen', 'mute', 'quieter', 'louder']);
  // A held direction repeats as a held key does, as the window's gamepad does.
  const REPEAT_DELAY_MS = 400, REPEAT_MS = 50;
  const REPEATS = new Set(['left', 'right', 'down']);
  // The standard gamepad layout's button numbers, by the window's button names.
  const PAD_BUTTONS = {a: 0, b: 1, x: 2, y: 3, leftshoulder: 4, rightshoulder: 5, back: 8,
                       start: 9, leftstick: 10, rightstick: 11, dpup: 12, dpdown: 13,
                       dpleft: 14, dpright: 15, guide: 16};
  const keyActions = new Map(), actionKeys = new Map(), padBindings = [];
  let hooks = null;

  function readTable(text) {
    for (const line of text.split('\n')) {
      const [device, name, action] = line.split('\t');
      if (!action) continue;
      if (device === 'key') {
        keyActions.set(name, action);
        if (!actionKeys.has(action)) actionKeys.set(action, []);
        actionKeys.get(action).push(name);
      } else {
        padBindings.push({name, buttons: name.split('+').map((b) => PAD_BUTTONS[b]), action});
      }
    }
  }

  // An action as the machine gets it: the first key the table names, or the space bar's text.
  // The name box shows what Backspace and Return do to the name, from any button.
  function enter(action) {
    if (SWITCHES.has(action)) return hooks.onSwitch(action);
    if (nameBox && action === 'backspace') nameBox.value = [...nameBox.value].slice(0, -1).join('');
    if (nameBox && action === 'return') nameBox.value = '';
    if (action === 'space') return hooks.sendText(' ');
    const keys = actionKeys.get(action);
    if (keys) hooks.send(keys[0], 0);
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
  }

  // Keys the game may want; the browser keeps its shortcuts (Ctrl+R, F5, F12 ...).
  function claims(e) {
    if (e.metaKey || e.altKey) return false;
    if (e.ctrlKey) return e.key === 'c' || e.key === 'C' || e.key === 'Cancel';
    return keyActions.has(e.key) || [...e.key].length === 1;
  }

  // A text field or an open dialog keeps its keys; a focused button or link keeps Enter and
  // Space (and Tab moves on); every other key, arrows and F9 included, is the game's.
  function pageKeeps(e) {
    const target = e.target;
    if (target === nameBox || target.closest?.('dialog')) return true;
    if (target.matches?.('input[type="text"], textarea')) return true;
    return (e.key === 'Enter' || e.key === ' ') && target.matches?.('button, a, select');
  }

  function onKeydown(e) {
    if (pageKeeps(e)) return;
    hooks.onHardwareKey();
    if (hooks.onKey(e, claims(e))) return e.preventDefault();
    if (e.isComposing || !claims(e)) return;
    e.preventDefault();
    const action = keyActions.get(e.key);
    if (action && SWITCHES.has(action)) {
      if (!e.repeat) hooks.onSwitch(action);
      return;
    }
    hooks.send(e.key, modifiers(e));
  }

  // Touch buttons: a press enters at once; a held direction repeats until it is let go. STOP
  // enters only once held for STOP_HOLD_MS, its fill showing how long is left.
  const STOP_HOLD_MS = 800;
  function holdable(button) {
    const action = button.dataset.action;
    let timer = null;
    const stop = () => {
      if (timer && action === 'stop') hooks.onStopLetGo();
      clearTimeout(timer);
      timer = null;
      button.classList.remove('down', 'filling');
    };
    const again = () => { enter(action); timer = setTimeout(again, REPEAT_MS); };
    button.style.setProperty('--hold', STOP_HOLD_MS + 'ms');
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      try {
        button.setPointerCapture(e.pointerId);
      } catch (err) {
        // Without the capture a finger sliding off still lets go through pointercancel.
      }
      button.classList.add('down');
      if (hooks.onTouch(action)) return;
      if (action === 'stop') {
        button.classList.add('filling');
        timer = setTimeout(() => { timer = null; enter(action); stop(); }, STOP_HOLD_MS);
        return;
      }
      enter(action);
      if (REPEATS.has(action)) timer = setTimeout(again, REPEAT_DELAY_MS);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, stop);
    }
    button.addEventListener('contextmenu', (e) => e.preventDefault());
    // A keyboard or a screen reader's activation (no pointer) enters it once, STOP included:
    // that is a deliberate act.
    button.addEventListener('click', (e) => {
      if (e.detail === 0 && !hooks.onTouch(action)) enter(action);
    });
  }

  // The name box brings up the phone's keyboard and its input method; what it types goes to the
  // game as text, and the box shows it large as the game takes it, until Return.
  let nameBox = null;
  function nameInput(box) {
    nameBox = box;
    const typed = (text) => { hooks.sendText(text); box.value += text; };
    const erase = () => enter('backspace');
    const done = () => enter('return');
    box.addEventListener('beforeinput', (e) => {
      if (e.isComposing || e.inputType === 'insertCompositionText') return;
      e.preventDefault();
      if (e.inputType === 'insertText' && e.data) typed(e.data);
      else if (e.inputType.startsWith('deleteContent')) erase();
      else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') done();
    });
    let before = '';
    box.addEventListener('compositionstart', () => { before = box.value; });
    box.addEventListener('compositionend', (e) => {
      box.value = before;
      if (e.data) typed(e.data);
    });
    box.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      if (e.key === 'Enter') { e.preventDefault(); done(); }
      if (e.key === 'Backspace') { e.preventDefault(); erase(); }
    });
  }

  // Gamepads are read once a frame, and only while one is connected.
  const held = new Map();
  let padRepeat = null, polling = false;
  function pollPads(now) {
    const pads = [...(navigator.getGamepads?.() || [])].filter((p) => p && p.connected);
    if (pads.length === 0) { polling = false; held.clear(); padRepeat = null; return; }
    pads.forEach((pad) => padButtons(pad, now));
    if (padRepeat && now >= padRepeat.due) {
      enter(padRepeat.action);
      padRepeat.due = Math.max(padRepeat.due + REPEAT_MS, now);
    }
    requestAnimationFrame(pollPads);
  }

  function padButtons(pad, now) {
    pad.buttons.forEach((button, index) => {
      const id = pad.index + ':' + index, was = held.get(id) || false;
      held.set(id, button.pressed);
      if (button.pressed === was) return;
      if (!button.pressed) {
        if (padRepeat && padRepeat.id === id) padRepeat = null;
        return;
      }
      const isHeld = (b) => pad.buttons[b] && pad.buttons[b].pressed;
      const chord = padBindings.find((p) => p.buttons.length > 1 &&
          p.buttons[p.buttons.length - 1] === index && p.buttons.slice(0, -1).every(isHeld));
      const single = padBindings.find((p) => p.buttons.length === 1 && p.buttons[0] === index);
      const binding = chord || single;
      if (!binding) return;
      if (!SWITCHES.has(binding.action)) hooks.onPad();
      enter(binding.action);
      if (REPEATS.has(binding.action))
        padRepeat = {id, action: binding.action, due: now + REPEAT_DELAY_MS};
    });
  }

  function init(table, page) {
    hooks = page;
    readTable(table);
    document.addEventListener('keydown', onKeydown);
    document.addEventListener('compositionend', (e) => {
      if (e.target !== nameBox && e.data) hooks.sendText(e.data);
    });
    for (const button of document.querySelectorAll('.touch [data-action]')) holdable(button);
    nameInput(document.getElementById('name'));
    window.addEventListener('gamepadconnected', () => {
      if (!polling) { polling = true; requestAnimationFrame(pollPads); }
    });
  }

  return {init, keysOf: (action) => actionKeys.get(action) || [],
          padOf: (action) => padBindings.filter((p) => p.action === action).map((p) => p.name)};
})();

// The page and the hall of fame that serves it: whether a hall answers at the page's own origin,
// what the program is asked to run (a game, the day's challenge, a replay to watch), and the
// sending of a finished game, shown to the player before it first goes.
'use strict';

window.vornHall = (() => {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const REPLAY_FILE = '/replay.rec';
  // Fast enough to skip through a game, slow enough for the page to keep showing it.
  const FAST = 8;
  // What the page's tests read.
  const state = {hall: null, sent: null, refused: null, dailyRefused: null};
  let pending = null;  // the finished game that may be sent: {recording, name, score, keys, seen}
  let probed = null;
  const t = window.vornWords.t, known = window.vornWords.known;

  // What the hall said, or null for an answer that is not JSON (a proxy's page, a static server).
  const answerOf = (r) => r.json().catch(() => null);

  // A refusal of the hall in the page's words: its code's, `facts` filling it in, and when to try
  // again where the hall says; the hall's own message for a code the page does not know, and the
  // status for an answer without one.
  function refusalWords(r, body, ...facts) {
    const code = body && typeof body.error === 'string' ? body.error : null;
    const own = code === null ? null : known('refusals', code, ...facts);
    const message = body && typeof body.message === 'string' && body.message ? body.message : null;
    const said = own ?? message ?? `HTTP ${r.status}`;
    const after = r.headers.get('Retry-After') ?? '';
    if (!/^\d{1,9}$/.test(after)) return said;
    const seconds = Number(after);
    return seconds < 120 ? t('hallRetrySeconds', said, seconds)
                         : t('hallRetryMinutes', said, Math.ceil(seconds / 60));
  }

  // A board as the hall names it ("seed/12", "daily/2027-01-03") in the page's words.
  function boardWords(board) {
    const [kind, which] = String(board).split('/');
    return (which === undefined ? null : known('boards', kind, which)) ?? String(board);
  }

  // A hall names today's challenge at /api/daily. It marks the pages it serves with a
  // Server-Timing entry; a page from a plain web server, which has no such thing, does not ask.
  function servedByHall() {
    const page = performance.getEntriesByType?.('navigation')[0];
    return !page || !page.serverTiming || page.serverTiming.some((e) => e.name === 'vorn-hall');
  }

  function probe() {
    if (!probed) {
      const asked = !servedByHall() ? Promise.resolve(null)
          : fetch('/api/daily', {cache: 'no-store', headers: {Accept: 'application/json'}})
              .then(async (r) => {
                const daily = await answerOf(r);
                if (!r.ok) state.dailyRefused = refusalWords(r, daily);
                return r.ok && daily && typeof daily.date === 'string' &&
                    /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(daily.start) ? daily : null;
              })
              .catch(() => null);
      probed = asked.then((daily) => {
        state.hall = daily;
        showActions();
        return daily;
      });
    }
    return probed;
  }

  function watching() { return params.has('replay'); }

  function button(id, text, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = text;
    b.addEventListener('click', onClick);
    return b;
  }

  function showActions() {
    const bar = $('hall-actions');
    bar.textContent = '';
    if (watching()) {
      const ff = button('fast-button', t('hallFast'), () => {
        const on = ff.getAttribute('aria-pressed') !== 'true';
        ff.setAttribute('aria-pressed', String(on));
        window.vornPage.setSpeed(on ? FAST : 1);
      });
      ff.setAttribute('aria-pressed', 'false');
      bar.append(ff);
    }
    if (!state.hall) return;
    const send = button('send-button', t('hallSend'), sendClicked);
    send.hidden = pending === null;
    bar.append(send,
               button('daily-button', t('hallDaily'), () => location.assign(pageWith('daily'))),
               link(t('hallLink'), '/hall'));
  }

  function link(text, href) {
    const a = document.createElement('a');
    a.textContent = text;
    a.href = href;
    a.style.color = '#9bf';
    return a;
  }

  // This page's address asking for `what` instead of a replay or a challenge.
  function pageWith(what) {
    const next = new URLSearchParams(params);
    next.delete('replay');
    next.delete('daily');
    next.set(what, '');
    return '/?' + next.toString().replace(/=(&|$)/g, '$1');
  }

  // What the program is asked to run, as its command line and the files it reads.
  async function plan() {
    if (watching()) {
      const id = params.get('replay');
      if (!/^\d{1,18}$/.test(id)) throw new Error(t('hallReplayName', id));
      const r = await fetch(`/api/runs/${id}/replay`, {cache: 'no-store'});
      if (!r.ok) throw new Error(t('hallReplayFetch', id, refusalWords(r, await answerOf(r), id)));
      return {args: ['--replay', REPLAY_FILE], file: [REPLAY_FILE, await r.text()],
              watching: true, says: t('hallWatching', id)};
    }
    if (!params.has('daily')) return {args: [], watching: false, says: ''};
    const daily = await probe();
    if (!daily) {
      return {args: [], watching: false, says: state.dailyRefused === null ? t('hallNoDaily')
                                                 : t('hallDailyRefused', state.dailyRefused)};
    }
    const [date, time] = daily.start.split(' ');
    return {args: ['--daily', '--date', date, '--time', time], watching: false,
            says: t('hallDailyOf', daily.date, daily.seed)};
  }

  // ---- Sending a finished game.
  function offer(submission) {
    pending = {...submission, seen: false};
    state.sent = null;
    state.refused = null;
    showActions();
  }

  function clear() {
    pending = null;
    showActions();
  }

  function sendClicked() {
    if (!pending) return;
    if (pending.seen) return send();
    const dialog = $('send-dialog');
    $('send-name').textContent = pending.name;
    $('send-score').textContent = String(pending.score);
    $('send-keys').textContent = String(pending.keys);
    $('send-about').textContent = t('sendAbout', location.origin);
    $('send-recording').textContent = pending.recording;
    dialog.showModal();
  }

  function answered(yes) {
    $('send-dialog').close();
    if (!yes || !pending) return;
    pending.seen = true;
    send();
  }

  // This browser's secret for its names in this hall: made at the first send, kept in the
  // page's storage; the hall keeps only its hash, and a name sent first with it stays ours.
  function nameKey() {
    const KEY = 'vorn-hall-name-key';
    try {
      let key = localStorage.getItem(KEY);
      if (!key) {
        const bytes = crypto.getRandomValues(new Uint8Array(32));
        key = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
        localStorage.setItem(KEY, key);
      }
      return key;
    } catch (e) {
      return '';  // no storage: the run goes without a claim on its name
    }
  }

  async function send() {
    const game = pending;
    $('send-button').disabled = true;
    window.vornPage.say(t('hallSending'));
    const headers = {'Content-Type': 'text/plain; charset=utf-8'};
    const key = nameKey();
    if (key) headers['X-Vorn-Name-Key'] = key;
    const r = await fetch('/api/runs', {method: 'POST', body: game.recording, headers})
        .catch(() => null);
    const body = r && await answerOf(r);
    if ($('send-button')) $('send-button').disabled = false;
    if (!r) return refused(null, t('hallNoAnswer'));
    // 200: a run sent before, whose first answer did not arrive
    if ((r.status === 201 || r.status === 200) && body) return placed(body);
    refused(body && typeof body.error === 'string' ? body.error : null,
            t('hallRefused', refusalWords(r, body, game.name)));
  }

  function placed(run) {
    state.sent = run;
    pending = null;
    showActions();
    const board = boardWords(run.board);
    window.vornPage.say(t('hallPlaced', run.place, run.board_place, board, run.score) +
                        (run.name_held ? ' ' + t('hallNameHeld', run.name) : ''));
    const status = $('status-text');
    status.append(' ', link(t('hallWatch'), run.watch), ' ', link(t('hallLink'), '/hall'));
  }

  // `said` in the status line, and for the page's tests the hall's code of it.
  function refused(code, said) {
    state.refused = {code, said};
    window.vornPage.say(said);
  }

  function wire() {
    $('send-yes').addEventListener('click', () => answered(true));
    $('send-no').addEventListener('click', () => answered(false));
    $('send-dialog').addEventListener('cancel', () => answered(false));
  }

  wire();
  probe();

  return {state, watching, plan, offer, clear};
})();

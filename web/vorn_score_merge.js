// Merging two copies of the score file: the lines of both, each kept once as often as either
// copy holds it, best score first, ten in all. Another tab may have written its copy since this
// one was read; neither loses a line it entered.
'use strict';

(function (root) {
  const LINES = 10, SCORE_COLUMN = 18, SCORE_CHARS = 9, EOF_MARK = 0x1A;

  // Lines without their CR LF, and whether the copy ended with an unended line or an EOF mark.
  function split(bytes) {
    const end = bytes.indexOf(EOF_MARK);
    const body = end < 0 ? bytes : bytes.subarray(0, end);
    const lines = [];
    let start = 0;
    for (let i = 0; i < body.length; i++) {
      if (body[i] !== 0x0A) continue;
      const stop = i > start && body[i - 1] === 0x0D ? i - 1 : i;
      lines.push(body.slice(start, stop));
      start = i + 1;
    }
    const open = start < body.length;
    if (open) lines.push(body.slice(start));
    return {lines, open, eof: end >= 0};
  }

  // The score field as the game reads it: blanks, one sign, digits up to a non-digit.
  function score(line) {
    let i = SCORE_COLUMN;
    const stop = Math.min(line.length, SCORE_COLUMN + SCORE_CHARS);
    while (i < stop && (line[i] === 0x20 || (line[i] >= 9 && line[i] <= 13))) i++;
    let sign = 1;
    if (i < stop && (line[i] === 0x2D || line[i] === 0x2B)) sign = line[i++] === 0x2D ? -1 : 1;
    let value = 0;
    for (; i < stop && line[i] >= 0x30 && line[i] <= 0x39; i++) value = value * 10 + line[i] - 0x30;
    return sign * value;
  }

  const key = (line) => String.fromCharCode(...line);

  // `written` is the copy just made here, `stored` the one found in storage. Ties keep the order
  // the written copy has, and come before the stored copy's lines of the same score.
  function merge(written, stored) {
    const mine = split(written), theirs = split(stored);
    const left = new Map();
    for (const line of mine.lines) left.set(key(line), (left.get(key(line)) || 0) + 1);
    const extra = [];
    for (const line of theirs.lines) {
      const n = left.get(key(line)) || 0;
      if (n > 0) left.set(key(line), n - 1);
      else extra.push(line);
    }
    const all = mine.lines.map((line, i) => ({line, score: score(line), order: i}))
        .concat(extra.map((line, i) => ({line, score: score(line), order: LINES + i})));
    all.sort((a, b) => b.score - a.score || a.order - b.order);
    const kept = all.slice(0, Math.max(LINES, mine.lines.length)).map((e) => e.line);
    const out = [];
    kept.forEach((line, i) => {
      out.push(...line);
      if (i < kept.length - 1 || !mine.open) out.push(0x0D, 0x0A);
    });
    if (mine.eof) out.push(EOF_MARK);
    return new Uint8Array(out);
  }

  root.vornScoreMerge = merge;
  if (typeof module === 'object') module.exports = merge;
})(typeof window === 'object' ? window : globalThis);

// The game directory's kept files in the browser's IndexedDB, one record a file, in the layout
// earlier visits left (Emscripten's IDBFS: database "/vorn", store FILE_DATA, keyed by path).
// Every write re-reads the stored record in the same transaction and merges a score table into
// it, so two tabs never lose each other's lines; a broken record is dropped once and said so.
// A connection the browser closed (storage cleared, a page in the background) is dropped and a
// new one opened, and a failed write is tried once more on it.
'use strict';

window.vornStore = (() => {
  const DB_NAME = '/vorn', DB_VERSION = 21, STORE = 'FILE_DATA';
  const FILE_MODE = 0o100644, TYPE_MASK = 0o170000, REGULAR = 0o100000;
  const SCORE_FILE = 'vorn.scr';
  let opened = null, connection = null;

  function available() {
    try {
      return !!window.indexedDB;
    } catch (e) {
      return false;
    }
  }

  function done(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function finished(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  function open() {
    if (!opened) {
      opened = new Promise((resolve, reject) => {
        const request = indexedDB.open(DB_NAME, DB_VERSION);
        request.onupgradeneeded = () => {
          const db = request.result;
          const store = db.objectStoreNames.contains(STORE)
              ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
          if (!store.indexNames.contains('timestamp'))
            store.createIndex('timestamp', 'timestamp', {unique: false});
        };
        request.onsuccess = () => {
          const db = request.result;
          connection = db;
          db.onclose = () => forget(db);
          db.onversionchange = () => { db.close(); forget(db); };
          resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the storage is held by an older page'));
      });
      opened.catch(() => { opened = null; });
    }
    return opened;
  }

  // The next use opens a new connection.
  function forget(db) {
    if (connection !== db) return;
    connection = null;
    opened = null;
  }

  // Runs `work` on the store; when it fails (a closed or broken connection), once more on a new
  // connection.
  async function withDatabase(work) {
    const db = await open();
    try {
      return await work(db);
    } catch (e) {
      forget(db);
      try {
        db.close();
      } catch (ignored) {
        // closed already
      }
      return work(await open());
    }
  }

  const isFile = (record) => record && typeof record === 'object' &&
      typeof record.mode === 'number' && (record.mode & TYPE_MASK) === REGULAR &&
      record.contents instanceof Uint8Array;

  // A kept file is one the game wrote: a name straight under the game directory.
  function keptName(gameDir, key) {
    if (typeof key !== 'string' || !key.startsWith(gameDir + '/')) return null;
    const name = key.slice(gameDir.length + 1);
    return name && !name.includes('/') ? name : null;
  }

  // The kept files by name, without those the page supplies itself; broken records are
  // removed, and `repaired` names them.
  function load(gameDir, supplied) {
    return withDatabase((db) => loadFrom(db, gameDir, supplied));
  }

  async function loadFrom(db, gameDir, supplied) {
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    const [keys, records] = await Promise.all([done(store.getAllKeys()), done(store.getAll())]);
    const files = new Map(), repaired = [];
    keys.forEach((key, i) => {
      const name = keptName(gameDir, key);
      if (name === null || supplied.includes(name.toLowerCase())) return;
      if (isFile(records[i])) {
        files.set(name, records[i].contents);
      } else {
        store.delete(key);
        repaired.push(name);
      }
    });
    await finished(tx);
    return {files, repaired};
  }

  // Keeps `bytes` as the file `name`; gives what was kept, which for the score table holds the
  // lines of the stored copy as well.
  function write(gameDir, name, bytes) {
    return withDatabase((db) => writeTo(db, gameDir, name, bytes));
  }

  async function writeTo(db, gameDir, name, bytes) {
    const tx = db.transaction(STORE, 'readwrite');
    const store = tx.objectStore(STORE);
    const key = gameDir + '/' + name;
    const stored = await done(store.get(key));
    const kept = name.toLowerCase() === SCORE_FILE && isFile(stored)
        ? window.vornScoreMerge(bytes, stored.contents) : bytes;
    store.put({timestamp: new Date(), mode: FILE_MODE, contents: kept}, key);
    await finished(tx);
    return kept;
  }

  function remove(gameDir, name) {
    return withDatabase(async (db) => {
      const tx = db.transaction(STORE, 'readwrite');
      tx.objectStore(STORE).delete(gameDir + '/' + name);
      await finished(tx);
    });
  }

  // Asks the browser not to clear the scores under storage pressure; a refusal changes nothing.
  function persist() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  return {available, open, load, write, remove, persist};
})();

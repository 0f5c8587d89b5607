// The browser build (build-web/, from tools/web.sh) in headless Chromium, played with real touches:
// the page loads with no console error, upright it asks to be turned, the first touch starts the sound
// and goes full screen, a notch in the safe area moves the layout clear of it, a tap on Play opens the level
// selection, level 1 starts and the car moves, its engine heard, while a finger holds the gas, hiding the tab pauses the
// race, and a reload keeps the saved coins; without WebGL 2 the page says so, and with its storage
// refused the game runs and says that progress will not be kept. Prints the frame time of the race.
// Controls are found by name through the page's automation console (README).
//   node web-test.mjs [BUILD_DIR]      CHROMIUM=/path/to/chromium to use another browser
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve } from 'node:path';

const root = resolve(process.argv[2] ?? new URL('../../build-web', import.meta.url).pathname);
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};
const deadline = setTimeout(() => stop('the test took longer than 240 s'), 240_000);
let browser, server, page;
let passed = 0;
let port;

class Failure extends Error {}
function fail(why) {
  throw new Failure(why);
}
// Says why, keeps what the page showed beside the build for a look, and stops.
async function stop(why) {
  console.error(`web test failed: ${why}`);
  const shot = join(root, 'web-test-failure.png');
  if (page && (await page.screenshot({ path: shot, timeout: 20_000 }).then(() => true, (e) => { console.error(`no screenshot: ${e.message}`); return false; })))
    console.error(`the page as it was: ${shot}`);
  console.log(`${passed} passed, 1 failed`);
  await browser?.close().catch(() => {});
  server?.close();
  process.exit(1);
}
function check(what, ok, detail = '') {
  if (!ok) fail(`${what}${detail ? `: ${detail}` : ''}`);
  passed++;
  console.log(`ok: ${what}${detail ? ` (${detail})` : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    fail('no chromium on PATH (install the chromium package, or set CHROMIUM)');
  }
}

function serve() {
  server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = join(root, path.endsWith('/') ? `${path}index.html` : path);
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(res);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server.address().port)));
}

// One automation line in the page; its answer as an object.
async function command(page, line) {
  return JSON.parse(await page.evaluate((l) => Module.ccall('drovix_command', 'string', ['string'], [l]), line));
}
async function expectLine(page, line) {
  const answer = await command(page, line);
  return answer.status === 0 ? '' : answer.failure;
}
// Waits until `line` holds, up to `seconds`.
async function until(page, line, seconds) {
  let failure = '';
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100)) {
    failure = await expectLine(page, line);
    if (!failure) return '';
  }
  return failure || 'timed out';
}
async function where(page, name) {
  const answer = await command(page, `where ${name}`);
  if (answer.status !== 0) fail(`no control ${name}: ${answer.failure}`);
  return answer;
}
// The state of the page's Web Audio context ("suspended" until a gesture lets it run).
const audioState = (page) => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
// The loudest sample the game's sound handed to the browser over `ms`, and how many blocks it gave.
const loudness = (page, ms) => page.evaluate((ms) => new Promise((done) => {
  const node = Module.SDL2.audio.scriptProcessorNode;
  const play = node.onaudioprocess;
  let peak = 0, blocks = 0;
  node.onaudioprocess = (e) => {
    play(e);
    blocks++;
    for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
      for (const s of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(s));
  };
  setTimeout(() => { node.onaudioprocess = play; done({ peak, blocks }); }, ms);
}), ms);
async function carPosition(page) {
  const answer = await command(page, 'probe Vantor');
  const probe = answer.events?.find((e) => e.type === 'probe');
  if (!probe) fail(`cannot probe the player's car: ${answer.failure}`);
  return probe.position;
}

// Real touches, as a phone sends them.
async function touch(cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }] });
}
// Until the game has drawn a few frames: the layout has caught up with the window (a slow machine
// may take a while).
async function settle(page) {
  await command(page, 'frametime');
  let frames = 0;
  for (const end = Date.now() + 20_000; Date.now() < end; await sleep(50)) {
    frames += (await command(page, 'frametime')).frametime.frames;
    if (frames >= 3) return;
  }
  fail('the game stopped drawing frames');
}
async function tap(cdp, page, name) {
  await settle(page);
  const at = await where(page, name);
  await touch(cdp, 'touchStart', at);
  await sleep(80);
  await touch(cdp, 'touchEnd', at);
}

// A fresh page whose browser is changed by `init` before the page's scripts run.
async function badPage(init) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`http://127.0.0.1:${port}/`);
  return { page, errors };
}

async function loadGame(page) {
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60_000 });
  const menu = await until(page, 'expect scene "Scene 1"', 30);
  if (menu) fail(`the main menu did not come: ${menu}`);
}

async function main() {
  port = await serve();
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, hasTouch: true });
  // As a phone's browser holds it (this headless one lets sound start at once): silent until a gesture.
  await context.addInitScript(() => {
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...options) { super(...options); this.suspend(); }
    };
  });
  page = await context.newPage();
  const errors = [];
  let offline = false;
  // Offline, the browser's own fetches of the page's icon fail as they should: not the game's errors.
  page.on('console', (m) => {
    if (m.type() === 'error' && !(offline && m.text().includes('ERR_INTERNET_DISCONNECTED'))) errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);

  await loadGame(page);
  check('the page loads and shows the main menu', errors.length === 0, errors.join(' | '));

  // Held upright, the page asks to be turned; a touch on that notice never reaches the game: not a tap,
  // nor one that began on the notice and lifts on Play once the phone is turned.
  await page.setViewportSize({ width: 800, height: 1280 });
  await sleep(500);
  const turn = await page.isVisible('#turn');
  const silent = await audioState(page);
  await tap(cdp, page, 'Play');
  await sleep(1000);
  const tapped = await expectLine(page, 'expect inactive Pannel');
  await touch(cdp, 'touchStart', await where(page, 'Play'));
  await page.setViewportSize({ width: 1280, height: 800 });
  await settle(page);
  const play = await where(page, 'Play');
  await touch(cdp, 'touchMove', play);
  await touch(cdp, 'touchEnd', play);
  await sleep(1000);
  const stayed = tapped || (await expectLine(page, 'expect inactive Pannel'));
  check('upright, the page says to turn the phone and the game takes no touch', turn && !stayed && !(await page.isVisible('#turn')), stayed);
  // That first touch, as browsers require, starts the sound and takes the page full screen.
  const sounding = await audioState(page);
  const fullscreen = await page.evaluate(() => document.fullscreenElement === document.documentElement);
  check('the first touch starts the sound and goes full screen', silent === 'suspended' && sounding === 'running' && fullscreen,
    `sound ${silent}, then ${sounding}; full screen ${fullscreen}`);

  // A notch on the left, as a phone's page reports it, and the page resized as when the phone turns:
  // the layout moves clear of it, and back once it is gone.
  await settle(page);
  const free = (await where(page, 'Play')).x;
  const notch = async (padding, width) => {
    await page.evaluate((p) => { document.getElementById('safe-area').style.padding = p; }, padding);
    await page.setViewportSize({ width, height: 800 });
    let x = free;
    for (const end = Date.now() + 10_000; Date.now() < end; await sleep(100)) {
      x = (await where(page, 'Play')).x;
      if (padding ? x - free > 30 : Math.abs(x - free) < 2) break;
    }
    return x;
  };
  const notched = await notch('0 0 0 60px', 1281);
  const back = await notch('', 1280);
  check('a notch in the safe area moves the layout clear of it', notched - free > 30 && Math.abs(back - free) < 2,
    `Play at x ${free}, then ${notched}, then ${back}`);

  // Without a network, as a phone often is: no ad card comes over the race (the page is loaded).
  await context.setOffline((offline = true));
  await tap(cdp, page, 'Play');
  const selection = await until(page, 'expect active Pannel', 10);
  check('a tap on Play opens the level selection', !selection, selection);

  // Buttons with manual gas, as in the README's race example.
  for (const line of ['set Controls int 1', 'set Control3 int 1', 'set Auto_Control int 0'])
    if (await expectLine(page, line)) fail(line);
  await tap(cdp, page, 'Level1');
  await sleep(300);
  await tap(cdp, page, 'StartRace');
  const tutorial = await until(page, 'expect active tutorialpanel', 20);
  if (tutorial) fail(`level 1 did not start: ${tutorial}`);
  await tap(cdp, page, 'Challenge1_FirstCode');
  const released = await until(page, 'expect active ControlButtons', 20);
  check('level 1 starts and releases the cars', !released, released);

  // The first frames of a race are slow in a software renderer: the finger holds until the car has
  // gone 5 m, for 40 s at most, then on: 3 s to settle and 5 s for the frame time.
  const gas = await where(page, 'ManualGas');
  const before = await carPosition(page);
  await touch(cdp, 'touchStart', gas);
  let moved = 0;
  for (const end = Date.now() + 40_000; moved <= 5 && Date.now() < end; await sleep(250)) {
    const now = await carPosition(page);
    moved = Math.hypot(now[0] - before[0], now[2] - before[2]);
  }
  check('the car moves while a finger holds the gas', moved > 5, `${moved.toFixed(1)} m`);
  const sound = await loudness(page, 1000);
  check('the engine is heard', sound.blocks > 0 && sound.peak > 0.01, `peak ${sound.peak.toFixed(3)} in ${sound.blocks} blocks`);
  await sleep(3000);
  await command(page, 'frametime');
  await sleep(5000);
  const frames = (await command(page, 'frametime')).frametime;
  // The tab hidden mid-race (the browser says so through document.hidden) pauses the race; back in
  // sight, it stays paused.
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await visibility(true);
  const paused = await until(page, 'expect active PausePannel', 10);
  await visibility(false);
  await sleep(500);
  const stays = await expectLine(page, 'expect active PausePannel');
  const hush = await loudness(page, 500);
  check('hiding the tab mid-race pauses the race and its sound', !paused && !stays && hush.blocks > 0 && hush.peak === 0,
    paused || stays || `peak ${hush.peak.toFixed(3)} in ${hush.blocks} blocks`);
  await touch(cdp, 'touchEnd', gas);
  console.log(`frame time of the race in headless Chromium (SwiftShader, software WebGL): ${JSON.stringify(frames)}`);

  // The save as the race left it, plus coins as a win pays them, kept across a reload.
  const coins = 4321;
  if (await expectLine(page, `set Coins int ${coins}`)) fail('cannot set the coins');
  const written = await until(page, `expect saved Coins ${coins}`, 5);
  if (written) fail(written);
  await sleep(500); // a frame writes the file, then the page copies it to storage
  await page.waitForFunction(() => Module.drovixSaveIdle(), null, { timeout: 10_000 });
  await context.setOffline((offline = false));
  await loadGame(page);
  const kept = await expectLine(page, `expect saved Coins ${coins}`);
  check('a reload keeps the saved coins', !kept, kept);
  const shown = await until(page, `expect text Check_Coins "${coins}"`, 5);
  check('the menu shows the kept coins', !shown, shown);
  check('no console error through the run', errors.length === 0, errors.join(' | '));

  await context.close();

  // Bad input, each in a page of its own: a browser without WebGL 2 gets a message instead of the game;
  // one that refuses its storage runs the game and says that progress will not be kept.
  const webgl = await badPage(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await webgl.page.waitForTimeout(1000);
  const said = await webgl.page.textContent('#problem');
  check('without WebGL 2 the page says so', /needs WebGL 2/.test(said) && !(await webgl.page.evaluate(() => 'calledRun' in Module)), said);
  check('without WebGL 2, no console error', webgl.errors.length === 0, webgl.errors.join(' | '));
  const storage = await badPage(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
  });
  await storage.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60_000 })
    .catch(() => fail(`the game did not start without storage: ${storage.errors.join(' | ')}`));
  const menu = await until(storage.page, 'expect scene "Scene 1"', 30);
  const notice = await storage.page.textContent('#storage');
  check('storage refused: the game runs and says progress will not be kept', !menu && /Progress will not be kept/.test(notice), menu || notice);

  // One game page at a time: a second one waits on the first one's drawing in this browser.
  await storage.page.context().close();

  // Storage that fills up in play: the copy after a frame's save fails and the page says so; once there
  // is room again, the next save gets through and the notice goes.
  const full = await badPage(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await full.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60_000 });
  if (await until(full.page, 'expect scene "Scene 1"', 30)) fail('the game did not start for the full storage');
  const saveCoins = async (n) => {
    await command(full.page, `set Coins int ${n}`);
    await full.page.waitForTimeout(500);
    await full.page.waitForFunction(() => Module.drovixSaveIdle(), null, { timeout: 10_000 });
    return full.page.textContent('#storage');
  };
  await full.page.evaluate(() => { window.storageFull = true; });
  const fullNotice = await saveCoins(11);
  await full.page.evaluate(() => { window.storageFull = false; });
  const roomNotice = await saveCoins(12);
  check('storage full: the page says progress will not be kept, and stops saying it once saving works',
    /storage is full or refused \(QuotaExceededError\)/.test(fullNotice) && roomNotice === '', `${fullNotice} | ${roomNotice}`);

  clearTimeout(deadline);
  await browser.close();
  server.close();
  console.log(`${passed} passed, 0 failed`);
}

main().catch((e) => stop(e instanceof Failure ? e.message : e.stack ?? String(e)));

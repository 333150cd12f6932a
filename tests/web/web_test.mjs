// The browser build in Debian's headless Chromium (software WebGL through SwiftShader):
// the garage draws like the desktop, touch starts level 1, GAS held with a tilt back wins it,
// progress survives a reload, and the frame rate is reported.
// Usage: node web_test.mjs [--desktop-shot garage.png]   (run by ./test.sh; needs build/web)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const chromium = process.env.TG_CHROMIUM || '/usr/bin/chromium-headless-shell';
const desktopShot = process.argv.includes('--desktop-shot')
  ? process.argv[process.argv.indexOf('--desktop-shot') + 1] : null;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
  return ok;
}

function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), path.join(root, 'build/web'),
                                     '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(d.toString());
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

async function waitFor(page, expr, seconds, what) {
  try {
    await page.waitForFunction(expr, { timeout: seconds * 1000, polling: 100 });
    return true;
  } catch {
    const error = await page.evaluate('Module.tgError || ""').catch(() => '');
    return check(false, what + (error ? ' (game stopped: ' + error + ')' : ' (timed out)'));
  }
}

async function openGame(page, url) {
  const t0 = Date.now();
  await page.goto(url);
  if (!await waitFor(page, 'Module.tgFrames > 0 || Module.tgError', 60, 'the game starts')) return -1;
  return Date.now() - t0;
}

async function widget(page, name, seconds = 10) {
  if (!await waitFor(page, `Module.tgWidget(${JSON.stringify(name)}) !== null`, seconds, name + ' on screen'))
    return null;
  const r = await page.evaluate(`Module.tgWidget(${JSON.stringify(name)})`);
  return { x: r.x + r.w / 2, y: r.y + r.h / 2 };
}

async function tap(page, name) {
  const at = await widget(page, name);
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  await sleep(300);  // a frame or more for the press to land
  return true;
}

// The device-motion reading of a phone whose game tilt is x (units of gravity), as Chrome
// reports it for the page's screen orientation.
async function tilt(page, x) {
  await page.evaluate((gx) => {
    const a = (screen.orientation ? screen.orientation.angle : 0) * Math.PI / 180;
    const g = 9.81, up = [Math.sin(a), Math.cos(a)];
    window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
      accelerationIncludingGravity: { x: -g * gx * up[0], y: -g * gx * up[1], z: g * Math.sqrt(1 - gx * gx) },
      interval: 16 }));
  }, x);
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate('Module.tgFrames');
  await sleep(seconds * 1000);
  return (await page.evaluate('Module.tgFrames') - before) / seconds;
}

// Mean colour difference (0..255) of the two images shrunk to 64 x 36, and the spread of the
// web one, measured in the page itself.
async function compareShots(page, webPng, desktopPng) {
  return page.evaluate(async (a, b) => {
    const load = (png) => new Promise((res, rej) => {
      const img = new Image();
      img.onload = () => res(img);
      img.onerror = rej;
      img.src = 'data:image/png;base64,' + png;
    });
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = 64; c.height = 36;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, 64, 36);
      return g.getImageData(0, 0, 64, 36).data;
    };
    const pa = pixels(await load(a));
    let spread = 0, mean = [0, 0, 0];
    for (let i = 0; i < pa.length; i += 4) for (let k = 0; k < 3; k++) mean[k] += pa[i + k] / (pa.length / 4);
    for (let i = 0; i < pa.length; i += 4) for (let k = 0; k < 3; k++) spread += Math.abs(pa[i + k] - mean[k]);
    spread /= pa.length * 0.75;
    if (!b) return { spread, diff: null };
    const pb = pixels(await load(b));
    let diff = 0;
    for (let i = 0; i < pa.length; i += 4) for (let k = 0; k < 3; k++) diff += Math.abs(pa[i + k] - pb[i + k]);
    return { spread, diff: diff / (pa.length * 0.75) };
  }, webPng, desktopPng);
}

const { server, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'twistgrip-web-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  userDataDir: profile,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
  defaultViewport: { width: 1280, height: 720, hasTouch: true, isLandscape: true },
});
const figures = {};
try {
  await browser.defaultBrowserContext().overridePermissions(url, ['accelerometer', 'gyroscope']);
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  figures.startupMs = await openGame(page, url);
  figures.firstFrameMs = Math.round(await page.evaluate('Module.tgFirstFrameMs'));
  check(figures.startupMs > 0, `garage's first frame ${figures.firstFrameMs} ms after navigation`);

  // Some browsers ask for motion permission from a tap; Chromium offers the same call.
  if (await page.evaluate("!document.getElementById('tiltprompt').classList.contains('hidden')")) {
    await page.touchscreen.tap(640, 360);
    await sleep(200);
  }
  await sleep(1500);
  const shot = await page.screenshot({ encoding: 'base64' });
  const desktop = desktopShot && fs.existsSync(desktopShot) ? fs.readFileSync(desktopShot).toString('base64') : null;
  const cmp = await compareShots(page, shot, desktop);
  check(cmp.spread > 10, `the garage renders (colour spread ${cmp.spread.toFixed(1)}, a flat frame is 0)`);
  if (cmp.diff !== null)
    check(cmp.diff < 5, `the garage looks like the desktop's (mean difference ${cmp.diff.toFixed(1)} of 255)`);
  figures.garageFps = await framesPerSecond(page, 3);
  console.log(`garage: ${figures.garageFps.toFixed(1)} frames per second`);

  // The campaign through the touch screen: Play, the first-run hint, the campaign, level 1, Ride.
  for (const name of ['gototestdrive2', 'closehint', 'seriesbutton1', 'level1', 'ridebutton'])
    check(await tap(page, name), 'tap ' + name);
  check(await page.evaluate('Module.tgAudioState()') === 'running', 'sound plays through Web Audio (headless Chromium does not hold it back until a gesture)');
  const riding = await waitFor(page, 'Module.tgScene() === 1', 20, 'the riding scene starts');
  check(riding && await page.evaluate("Module.tgStoreInt('maa')") === 1, 'level 1 chosen');
  const gas = await widget(page, 'Accel');
  if (gas) {
    await sleep(2000);
    await tilt(page, -0.5);
    await sleep(100);
    await page.touchscreen.touchStart(gas.x, gas.y);
    await sleep(1000);
    await tilt(page, -0.2);
    figures.ridingFps = await framesPerSecond(page, 3);
    console.log(`riding: ${figures.ridingFps.toFixed(1)} frames per second`);
    await sleep(3500);
    await tilt(page, 0);
    const won = await waitFor(page, "Module.tgStoreInt('maxlevel') === 2", 60, 'the wheelie wins level 1');
    await page.touchscreen.touchEnd();
    check(won, 'level 1 won: maxlevel 2');
    // Progress reaches IndexedDB after the commit; then the page is opened again.
    if (won) await waitFor(page, 'Module.tgSyncs > 0 && !Module.tgSyncing', 10, 'progress copied to IndexedDB');
  }
  await openGame(page, url);
  check(await page.evaluate("Module.tgStoreInt('maxlevel')") === 2, 'after a reload the store shows maxlevel 2');

  // Two fingers: one rests on the garage floor while the other taps PLAY, once the garage has
  // settled (its first second builds the preview and panels; a tap then can go unseen).
  await waitFor(page, 'Module.tgFrames > 90', 30, 'the garage settles');
  const play = await widget(page, 'gototestdrive2');
  if (play) {
    await sleep(1800);  // past the tilt prompt's wait, should it come back
    if (await page.evaluate("!document.getElementById('tiltprompt').classList.contains('hidden')")) {
      await page.touchscreen.tap(640, 360);
      await sleep(200);
    }
    const resting = await page.touchscreen.touchStart(640, 620);
    await sleep(200);
    const second = await page.touchscreen.touchStart(play.x, play.y);
    await sleep(200);
    await second.end();
    check(await widget(page, 'seriesbutton1', 5) !== null, 'a second finger taps PLAY while the first rests');
    await resting.end();
  }

  // A browser without IndexedDB (some private modes): the game still starts and says that
  // progress will not be kept.
  const blocked = await browser.newPage();
  await blocked.evaluateOnNewDocument(() => {
    indexedDB.open = () => { throw new Error('IndexedDB blocked'); };
  });
  check(await openGame(blocked, url) > 0, 'without IndexedDB the game starts');
  check(/not be kept/.test(await blocked.evaluate("document.getElementById('notice').textContent")),
        'and tells the player progress will not be kept');
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
const sizes = ['index.wasm', 'index.data', 'index.js'].map((f) => {
  const bytes = fs.readFileSync(path.join(root, 'build/web', f));
  return `${f} ${(bytes.length / 1e6).toFixed(2)} MB`;
});
console.log('figures: ' + JSON.stringify(figures) + '; ' + sizes.join(', '));
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log('browser tests passed');

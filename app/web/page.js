// The page around the game: loading status, full screen on a tap, the phone's tilt (with the
// permission prompt some phones need), the tilt slider where there is no motion sensor, and
// the probes the browser tests read.
'use strict';

const statusBox = document.getElementById('status');
const canvas = document.getElementById('canvas');

var Module = {
  canvas: canvas,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  setStatus: (text) => {
    if (text) statusBox.textContent = text;
  },
  tgStarted: () => {
    statusBox.classList.add('hidden');
    tilt.start();
  },
  tgFailed: (why) => {
    statusBox.textContent = 'Twistgrip stopped: ' + why;
    statusBox.classList.remove('hidden');
    Module.tgError = why;
  },
  // Something the player should know that does not stop the game, shown for a while.
  tgNotice: (text) => {
    const box = document.getElementById('notice');
    box.textContent = text;
    box.classList.remove('hidden');
    setTimeout(() => box.classList.add('hidden'), 8000);
  },
  tgFrames: 0,
  tgFrame: () => {
    Module.tgFrames++;
    if (Module.tgFrames === 1) Module.tgFirstFrameMs = performance.now();
    if (Module.tgFrames % 20 === 1) tilt.showSlider(Module.tgWidget('Accel') !== null);
  },
  tgSyncs: 0,
  tgSynced: () => { Module.tgSyncs++; },
  // Test probes.
  tgStoreInt: (key) => Module.ccall('tg_web_store_int', 'number', ['number', 'string'], [Module.tgGame, key]),
  tgScene: () => Module.ccall('tg_web_scene', 'number', ['number'], [Module.tgGame]),
  // A widget's box in CSS pixels of the page, or null when it is not on screen.
  tgWidget: (name) => {
    const side = (i) => Module.ccall('tg_web_widget', 'number', ['number', 'string', 'number'],
                                     [Module.tgGame, name, i]);
    const w = side(2);
    if (w < 0) return null;
    const r = canvas.getBoundingClientRect();
    const sx = r.width / canvas.width, sy = r.height / canvas.height;
    return { x: r.left + side(0) * sx, y: r.top + side(1) * sy, w: w * sx, h: side(3) * sy };
  },
};

window.addEventListener('error', (e) => Module.tgFailed(e.message));

// A tap asks for full screen in landscape; browsers that refuse simply keep the page.
function goFullScreen() {
  const el = document.documentElement;
  if (document.fullscreenElement || !el.requestFullscreen) return;
  el.requestFullscreen({ navigationUI: 'hide' })
    .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
    .catch(() => {});
}
canvas.addEventListener('touchend', goFullScreen);

for (const gesture of ['touchend', 'pointerup', 'click', 'keydown'])
  document.addEventListener(gesture, () => { if (Module.tgResumeAudio) Module.tgResumeAudio(); }, true);

const tilt = (() => {
  const prompt = document.getElementById('tiltprompt');
  const bar = document.getElementById('tiltbar');
  const slider = document.getElementById('tiltslider');
  const reverse = document.getElementById('tiltreverse');
  const ios = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
              (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  let reversed = localStorage.getItem('twistgrip.reverseTilt') === '1';
  let sensed = false;
  const grantedKey = 'twistgrip.motionGranted';

  function angle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 90;
  }
  function onMotion(e) {
    const a = e.accelerationIncludingGravity;
    if (!a || a.x === null || !Module.tgMotion) return;
    if (!sensed) {
      sensed = true;
      bar.classList.add('hidden');
    }
    Module._tg_web_motion(Module.tgMotion, a.x, a.y || 0, a.z || 0, angle(), ios ? 1 : 0, reversed ? 1 : 0);
  }
  function sendSlider() {
    if (Module.tgMotion) Module._tg_web_tilt(Module.tgMotion, parseFloat(slider.value) * (reversed ? -1 : 1));
  }
  slider.addEventListener('input', sendSlider);
  // Like a thumb stick, the slider springs back when let go.
  const release = () => { slider.value = '0'; sendSlider(); };
  slider.addEventListener('pointerup', release);
  slider.addEventListener('touchend', release);
  reverse.addEventListener('click', () => {
    reversed = !reversed;
    localStorage.setItem('twistgrip.reverseTilt', reversed ? '1' : '0');
  });

  return {
    // Only in a ride, where the GAS button is, and only while no sensor has spoken.
    showSlider(riding) {
      bar.classList.toggle('hidden', !riding || sensed);
      if (!riding && slider.value !== '0') release();
    },
    start() {
      // Listening is free; without permission the events just never come.
      window.addEventListener('devicemotion', onMotion);
      const needsPermission = typeof DeviceMotionEvent !== 'undefined' &&
                              typeof DeviceMotionEvent.requestPermission === 'function';
      if (!needsPermission) return;
      // Motion permission may only be asked from a gesture: one tap on the prompt. A browser
      // that granted it before usually still has it; the prompt comes back only when no
      // reading arrives.
      const ask = () => {
        if (sensed) return;
        prompt.classList.remove('hidden');
        prompt.addEventListener('click', () => {
          prompt.classList.add('hidden');
          DeviceMotionEvent.requestPermission()
            .then((answer) => { if (answer === 'granted') localStorage.setItem(grantedKey, '1'); })
            .catch(() => {});
        }, { once: true });
      };
      if (localStorage.getItem(grantedKey) === '1') setTimeout(ask, 1500);
      else ask();
    },
  };
})();

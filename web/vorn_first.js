// Run before the rest of the page is drawn (not deferred, at the top of the body): touch
// controls (as chosen, else on a touch screen) and the orientation are set before the first
// paint, so that nothing moves when the page's other scripts arrive.
'use strict';
(() => {
  let chosen = null;
  try {
    chosen = localStorage.getItem('vorn.touch');
  } catch (e) {
    // A browser that keeps nothing chooses by the device.
  }
  const body = document.body;
  body.classList.toggle('touch-on', chosen ? chosen === 'on' : matchMedia('(pointer: coarse)').matches);
  body.classList.toggle('portrait', innerHeight > innerWidth);
})();

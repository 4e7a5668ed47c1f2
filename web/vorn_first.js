// Run before the rest of the page is drawn (not deferred, at the top of the body): touch
// controls (as chosen, else on a touch screen), the orientation and whether the first visit's
// card shows are set before the first paint, so that nothing moves when the other scripts come.
'use strict';
(() => {
  let chosen = null, card = null;
  try {
    chosen = localStorage.getItem('vorn.touch');
    card = localStorage.getItem('vorn.card');
  } catch (e) {
    // A browser that keeps nothing chooses by the device.
  }
  const body = document.body;
  body.classList.toggle('touch-on', chosen ? chosen === 'on' : matchMedia('(pointer: coarse)').matches);
  body.classList.toggle('portrait', innerHeight > innerWidth);
  body.classList.toggle('first-visit', card !== 'seen');
})();

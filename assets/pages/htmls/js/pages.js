// Tells the game what the player does on a page, where the game listens: a view made without messages has no handler
// named "game", and the page then works on its own.
(function () {
  function tell(text) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.game) handlers.game.postMessage(String(text));
  }
  window.zorvek = { tell: tell };
  window.addEventListener('load', function () {
    tell('loaded ' + (document.body.getAttribute('data-page') || location.pathname));
    document.querySelectorAll('[data-tell]').forEach(function (button) {
      button.addEventListener('click', function () {
        tell(button.getAttribute('data-tell'));
        var said = document.getElementById('said');
        if (said) said.textContent = '✓ ' + button.textContent;
      });
    });
  });
})();

// The game's pages: each shows its texts in the reader's language, and tells the game what the player does there,
// where the game listens. A view made without messages has no handler named "game", and the page then works on its
// own. Loaded in the page's head, without defer, so that the language is chosen before anything is drawn.
(function () {
  var offered = ['en', 'ja', 'ko', 'zh'];

  // The first of the reader's languages that the pages are written in; English for any other.
  function chooseLanguage() {
    var asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (var i = 0; i < asked.length; ++i) {
      var code = String(asked[i] || '').toLowerCase().split('-')[0];
      if (offered.indexOf(code) >= 0) return code;
    }
    return 'en';
  }

  var language = chooseLanguage();
  document.documentElement.lang = language;
  document.documentElement.setAttribute('data-language', language);

  function tell(text) {
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (handlers && handlers.game) handlers.game.postMessage(String(text));
  }
  window.zorvek = { tell: tell, language: language };

  window.addEventListener('load', function () {
    tell('loaded ' + (document.body.getAttribute('data-page') || location.pathname));
    document.querySelectorAll('[data-tell]').forEach(function (button) {
      button.addEventListener('click', function () {
        tell(button.getAttribute('data-tell'));
        var said = document.getElementById('said');
        if (said) said.textContent = '✓ ' + button.innerText;
      });
    });
  });
})();

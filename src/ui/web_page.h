#pragma once

#include "app/constant.h"
#include "app/debug.h"
#include "app/prelude.h"
#include "data/master.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/web/web_view.h"

/// An empty web page over the whole screen, whose failure page speaks the player's language.
inline Ref<WebView> newWebPage(bool takesMessages) {
    const Ref<WebView> page = WebView::create(takesMessages);
    using qel::Enum::Language;
    switch (currentLanguage()) {
        case Language::KO: page->setLanguage(SystemLanguage::Korean); break;
        case Language::JP: page->setLanguage(SystemLanguage::Japanese); break;
        case Language::CH: page->setLanguage(SystemLanguage::Chinese); break;
        default: page->setLanguage(SystemLanguage::English); break;
    }
    return page;
}

/// An empty web page over all of the screen but the top bar, which the piece `WebPageBar` draws.
inline Ref<WebView> createWebPage() {
    const Ref<WebView> page = newWebPage(false);
    page->setMargins(0, int(service<Screen>().size.y) * 115 / 1280, 0, 0);
    return page;
}

/// An empty web page whose script may send the game messages, which go to the log as "CallFromJS[{0}]".
inline Ref<WebView> createWebPageLoggingMessages() {
    const Ref<WebView> page = newWebPage(true);
    page->messageReceived.add(page.get(),
                              [](const std::string& message) { Debug::LogFormat("CallFromJS[{0}]", message); });
    return page;
}

inline std::string policyAddress(int number) {
    return concat(Constant::pageHost(), "/htmls/policy/article.html?pr=16&co=1&no=", number);
}

#pragma once

#include "app/constant.h"
#include "app/debug.h"
#include "app/prelude.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/web/web_view.h"

/// An empty web page over all of the screen but the top bar, which the piece `WebPageBar` draws.
inline Ref<WebView> createWebPage() {
    const Ref<WebView> page = WebView::create();
    page->setMargins(0, int(service<Screen>().size.y) * 115 / 1280, 0, 0);
    return page;
}

/// An empty web page whose script may send the game messages, which go to the log as "CallFromJS[{0}]".
inline Ref<WebView> createWebPageLoggingMessages() {
    const Ref<WebView> page = WebView::create(true);
    page->messageReceived.add(page.get(),
                              [](const std::string& message) { Debug::LogFormat("CallFromJS[{0}]", message); });
    return page;
}

inline std::string policyAddress(int number) {
    return concat(Constant::pageHost(), "/htmls/policy/article.html?pr=16&co=1&no=", number);
}

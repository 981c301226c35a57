#pragma once

#include "app/constant.h"
#include "app/prelude.h"
#include "engine/core/engine.h"
#include "engine/pages/page_view.h"
#include "engine/render/screen.h"

/// An empty web page over all of the screen but the top bar, which the piece `WebPageBar` draws.
inline Ref<PageView> createWebPage() {
    const Ref<PageView> page = PageView::create();
    page->setMargins(0, int(service<Screen>().size.y) * 115 / 1280, 0, 0);
    return page;
}

inline std::string policyAddress(int number) {
    return concat(Constant::pageHost(), "/htmls/policy/article.html?pr=16&co=1&no=", number);
}

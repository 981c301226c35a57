/*
 * Loads a web page and lays its blocks out as nodes in a scroll view. A load starts one routine
 * that fetches the page, following HTTP redirects hop by hop, shows it, waits out the page's own
 * refresh and then goes round again. The address member is shared by all of this: it changes as
 * each request begins, and links and refreshes are resolved against it. A new load first stops the
 * old routine and aborts its request, so that one load at a time fills the view.
 */
#include "engine/pages/page_view.h"

#include "engine/assets/layout.h"
#include "engine/net/url.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

using Kind = Page::Block::Kind;

constexpr int MostRedirects = 10;
constexpr double TimeoutSeconds = 30;

constexpr std::string_view Frame = R"(
<Canvas sortingLayer="Popup" order="10000">
  <ScrollView name="View" anchor="fill" backgroundColor="#16123a" padding="32 36 48 36">
    <Column name="Content" gap="16"/>
  </ScrollView>
</Canvas>)";

struct Look {
    float fontSize = 26, spaceAbove = 0;
    Color color = Color::bytes(236, 231, 250);
    bool bold = false;
};

Look lookOf(Kind kind) {
    constexpr Color Gold = Color::bytes(255, 216, 115);
    switch (kind) {
        case Kind::Title: return {40, 0, Gold, true};
        case Kind::Heading: return {30, 20, Gold, true};
        case Kind::Link: return {28, 0, Color::bytes(160, 212, 255), true};
        default: return {};
    }
}

Ref<Node> addBox(const Ref<Node>& parent, std::string name, const BoxStyle& style) {
    auto node = Node::create(std::move(name), parent);
    node->add<Box>()->edit() = style;
    return node;
}

void addBackground(Node& node) {
    const auto image = node.add<Image>();
    image->solid = image->hitTest = true;
    image->setColor(Color::bytes(52, 45, 116));
}

// The style is a copy because its top margin is replaced by the one for the block's kind: 20 for a
// heading, 0 for the others.
void addLabel(const Ref<Node>& parent, const Page::Block& block, std::string_view content, BoxStyle style) {
    const Look look = lookOf(block.kind);
    style.margin.top = look.spaceAbove;
    const auto label = addBox(parent, "Text", style)->add<Text>();
    label->setText(content);
    label->setFontSize(look.fontSize);
    label->setBold(look.bold);
    label->setColor(look.color);
    label->setLineSpacing(1.15f);
    label->alignment = {0, 1};
    // Chinese, Japanese and Korean share code points for characters that each draws differently,
    // so the text alone cannot pick the font. Matching the start covers regional tags: "zh" and
    // "zh-Hant" both take the Chinese font.
    if (block.language.starts_with("ja")) label->setFont(Font::Japanese);
    if (block.language.starts_with("ko")) label->setFont(Font::Korean);
    if (block.language.starts_with("zh")) label->setFont(Font::Chinese);
}

// An answer of 300 or more without a Location header comes here too, and its body is shown like
// that of a page.
Page pageOf(const HttpResponse& response) {
    if (!response.ok()) throw std::runtime_error(response.error);
    return Page::parse(response.body);
}

// The status counts as well as the header, since a 201 answer may carry a Location for what it
// created.
std::optional<std::string> redirectOf(const HttpResponse& response) {
    return response.ok() && response.status >= 300 ? response.header("Location") : std::nullopt;
}

/// Whether `target` names a place on the page at `address`: the same page, with a fragment.
bool isPlaceOnPage(const std::string& address, const std::string& target) {
    // From "page#top", the target "page#end" is a place on the page, as both are "page" before the
    // mark. The target "page" is not: without a fragment it asks for a reload.
    const size_t mark = target.find('#');
    return mark != target.npos && target.substr(0, mark) == address.substr(0, address.find('#'));
}

// Meant for a target that `mayRedirect` has turned down; for a web address, that leaves the step
// from https to http as the reason.
std::string refusalOf(const std::string& target) {
    return isWebAddress(target) ? "a redirect from https to http was refused" : "not an http or https address";
}

}  // namespace

Ref<PageView> PageView::create() {
    const auto root = Layout("PageView", Frame).create();
    const auto viewer = root->add<PageView>();
    viewer->m_view = root->getInChildren<ScrollView>();
    return viewer;
}

void PageView::setMargins(int left, int top, int right, int bottom) {
    // At a scale factor of 2, a margin of 100 pixels becomes 50 design units. The box takes its
    // margins as top, right, bottom, left, unlike the parameters.
    const auto designed = [scale = get<Canvas>()->scaleFactor()](int pixels) { return float(pixels) / scale; };
    const auto box = m_view->get<Box>();
    box->edit().margin = {designed(top), designed(right), designed(bottom), designed(left)};
    box->pin();
}

// Switches the scroll view and not the root node that holds this component. `visible` asks for the
// whole hierarchy, so it is also false while a node above is inactive.
void PageView::setVisible(bool visible) { m_view->setActive(visible); }
bool PageView::visible() const { return m_view->activeInHierarchy(); }

// The routine stops first, so that it is no longer there to take the aborted call for a failed
// page and show that.
void PageView::cancel() {
    m_browsing.stop();
    m_call.abort();
}

void PageView::load(std::string address) {
    cancel();
    if (!address.empty()) {
        m_browsing = startTask(browse(std::move(address)), this);
        return;
    }
    m_address.clear();
    show({});
}

Routine PageView::browse(std::string address) {
    // The address of the page on screen while its refresh is under way; empty while nothing readable is shown.
    std::string shown;
    // Each turn loads and shows one page, and that page's refresh supplies the address for the
    // next turn.
    for (;;) {
        std::optional<Page> page;
        try {
            page = co_await fetch(address);
        } catch (const std::runtime_error& failure) {
            if (shown.empty()) co_return showFailure(failure.what());
            // As in a browser, a refresh never takes away a readable page, nor the address that its links start from.
            m_address = shown;
            co_return logWarning("A page's refresh failed, and the page stays: {}", failure.what());
        }
        // A listener has started another load, which now owns the view and the address.
        if (!page) co_return;
        show(*page);
        if (!page->redirect) co_return;
        // `fetch` has left the address of the last redirect in `m_address`, so a relative refresh
        // starts from where the page really came from.
        const std::string next = page->redirect->empty() ? m_address : resolveUrl(m_address, *page->redirect);
        // A browser only moves within the page to a place that it names, and reloads nothing.
        if (isPlaceOnPage(m_address, next)) co_return;
        // The page stays readable, as in a browser that would not go there.
        if (!mayRedirect(m_address, next)) co_return logWarning("A page's refresh is ignored: {}", refusalOf(next));
        co_await waitRealSeconds(page->redirectSeconds);
        // Noted before the next `fetch` overwrites `m_address`. A page without blocks leaves it
        // empty, so that a failed refresh then shows its reason instead of a blank view.
        shown = page->blocks.empty() ? "" : m_address;
        address = next;
    }
}

Task<std::optional<Page>> PageView::fetch(std::string address) {
    // The first request is not a redirect, so up to 11 requests go out before this gives up. Each
    // refresh starts a new count.
    for (int redirects = 0; redirects <= MostRedirects; ++redirects) {
        m_address = address;
        // Redirects are not left to the HTTP layer, because each hop must raise `addressChanged`
        // and pass `mayRedirect`. The call is a member so that `cancel` can abort it and `loading`
        // can ask about it.
        m_call = sendHttp({.url = address,
                           .timeoutSeconds = TimeoutSeconds,
                           .followRedirects = false,
                           .largestBody = Page::LargestPage});
        co_await nextFrame();  // So that a listener may load another page or close the viewer.
        addressChanged(address);
        // `m_address` was set to this address above; if it differs now, a listener has loaded
        // something else and `m_call` is no longer this request.
        if (m_address != address) co_return std::nullopt;

        const HttpResponse response = co_await m_call;
        const auto target = redirectOf(response);
        if (!target) co_return pageOf(response);
        address = resolveUrl(address, *target);
        // `m_address` is still the address that answered, while `address` is already the target. A
        // refusal therefore leaves "Try again" pointing at the page that redirected.
        if (!mayRedirect(m_address, address)) throw std::runtime_error(refusalOf(address));
    }
    throw std::runtime_error("too many redirects");
}

void PageView::showFailure(const std::string& reason) {
    logWarning("A page cannot be shown: {}", reason);
    // The link has no address of its own: an empty one resolves to `m_address`, so pressing it
    // loads the failed address again.
    show({{{Kind::Heading, "This page cannot be shown"}, {Kind::Paragraph, reason}, {Kind::Link, "Try again"}}});
}

void PageView::show(const Page& page) {
    for (const auto& old : m_view->content->children()) {
        old->setActive(false);
        old->destroy();
    }
    for (const auto& block : page.blocks) addBlock(block);
    // Otherwise a new page would open as far down as the last one was scrolled.
    m_view->scrollToStart();
}

void PageView::addBlock(const Page::Block& block) {
    const auto& content = m_view->content;
    if (block.kind == Kind::Rule) {
        addBackground(*addBox(content, "Rule", {.height{.fixed = 2}}));
    } else if (block.kind == Kind::ListItem) {
        // The bullet has a fixed column, so that the wrapped lines of a long item stay clear of
        // it.
        const auto row = addBox(content, "Item", {.flow = Flow::Row, .align = Align::Start});
        addLabel(row, block, block.detail, {.width{.fixed = 48}});
        addLabel(row, block, block.text, {.grow = 1});
    } else if (block.kind == Kind::Link) {
        const auto row = addBox(content, "Link", {.height{.min = 76}, .flow = Flow::Row, .padding{12, 24, 12, 24}});
        addBackground(*row);
        addLabel(row, block, block.text, {.grow = 1});
        addLabel(row, block, "›", {.width{.fixed = 16}});
        // The address is copied, as the page that the block belongs to is gone by the time of a
        // click. It is resolved only then, against the address of that moment.
        row->add<Button>()->onClick.add(this, [this, link = block.detail] { follow(link); });
    } else {
        addLabel(content, block, block.text, {});
    }
}

// A fragment alone does nothing, since blocks keep no anchors to scroll to. Addresses of other
// kinds, such as mailto, are ignored too.
void PageView::follow(const std::string& link) {
    if (link.starts_with('#')) return;
    if (auto target = resolveUrl(m_address, link); isWebAddress(target)) load(std::move(target));
}

}  // namespace engine

#include "engine/web/web_view.h"

#include "engine/assets/layout.h"
#include "engine/net/url.h"
#include "engine/platform/device.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/web/web_page.h"
#include "engine/widgets/box.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

/// A page that has not loaded by then is given up.
constexpr double TimeoutSeconds = 30;
/// A texture that has taken this many patches is made anew, so that the list of them stays short.
constexpr size_t MostPatches = 600;
/// What a page may have sent that the game has yet to take: a thousand messages of the largest size, about 2 s of the
/// frames' share. A page that gets further ahead, in the view or in the engine before it, posts faster than the game
/// can take, without end, and is stopped.
constexpr size_t MostWaitingBytes = 1024 * WebPage::LargestMessage;

constexpr std::string_view Frame = R"(
<Canvas sortingLayer="Popup" order="10000">
  <Node name="View" anchor="fill">
    <Image name="Page" anchor="fill" color="#16123a" hit="true"/>
    <Text name="Loading" anchor="fill" fontSize="28" color="#c9c1ea" align="center" active="false"/>
    <Column name="Failure" anchor="fill" backgroundColor="#16123a" padding="64 48" gap="28" active="false">
      <Text name="Heading" fontSize="38" bold="true" color="#ffd873" wrap="true" align="top-left"/>
      <Text name="Reason" fontSize="28" color="#ece7fa" wrap="true" align="top-left" lineSpacing="1.15"/>
      <Button name="Retry" backgroundColor="#342d74" padding="18 40" alignSelf="start">
        <Text name="RetryLabel" fontSize="30" bold="true" color="#a0d4ff"/>
      </Button>
    </Column>
  </Node>
</Canvas>)";

/// The failure page's texts in English, Japanese, Korean and Chinese.
struct Words {
    std::array<std::string_view, 4> text;
};

constexpr Words Heading{
    {"This page cannot be shown", "このページを表示できません", "이 페이지를 표시할 수 없습니다", "无法显示此页面"}};
constexpr Words TryAgain{{"Try again", "再読み込み", "다시 시도", "重试"}};
constexpr Words Loading{{"Loading...", "読み込み中…", "불러오는 중...", "加载中…"}};
/// How long a page may take to show before the view says that it is loading: a page that shows sooner says nothing.
constexpr double QuietLoadSeconds = 0.3;

const Words& wordsFor(PageFailure failure) {
    static const std::map<PageFailure, Words> reasons{
        {PageFailure::NoEngine,
         {{"Web pages cannot be shown on this device.", "この端末ではウェブページを表示できません。",
           "이 기기에서는 웹 페이지를 표시할 수 없습니다.", "此设备无法显示网页。"}}},
        {PageFailure::Refused,
         {{"This address is not a web page: only http and https addresses open here.",
           "このアドレスはウェブページではありません。開けるのは http と https のアドレスだけです。",
           "이 주소는 웹 페이지가 아닙니다. http와 https 주소만 열 수 있습니다.",
           "此地址不是网页：这里只能打开 http 和 https 地址。"}}},
        {PageFailure::Downgrade,
         {{"The page tried to leave a secure connection (https) for an insecure one (http).",
           "ページが安全な接続（https）から安全でない接続（http）へ移ろうとしました。",
           "페이지가 안전한 연결(https)에서 안전하지 않은 연결(http)로 옮기려고 했습니다.",
           "该页面试图从安全连接（https）转到不安全的连接（http）。"}}},
        {PageFailure::Unreachable,
         {{"Nothing answers at this address. Check the connection and try again.",
           "このアドレスから応答がありません。接続を確かめて、もう一度お試しください。",
           "이 주소에서 응답이 없습니다. 연결을 확인하고 다시 시도하세요.", "此地址没有响应。请检查网络连接后重试。"}}},
        {PageFailure::UnknownHost,
         {{"The server's name cannot be found.", "サーバー名が見つかりません。", "서버 이름을 찾을 수 없습니다.",
           "找不到服务器名称。"}}},
        {PageFailure::Certificate,
         {{"The page's security certificate is not trusted, so it is not opened.",
           "このページのセキュリティ証明書は信頼できないため、開きません。",
           "이 페이지의 보안 인증서를 신뢰할 수 없어 열지 않습니다.", "此页面的安全证书不受信任，因此不会打开。"}}},
        {PageFailure::HttpError,
         {{"The server answered with an error ({0}).", "サーバーがエラーを返しました（{0}）。",
           "서버가 오류로 응답했습니다({0}).", "服务器返回了错误（{0}）。"}}},
        {PageFailure::TimedOut,
         {{"The page took too long to load.", "ページの読み込みに時間がかかりすぎました。",
           "페이지를 불러오는 데 시간이 너무 오래 걸렸습니다.", "页面加载时间过长。"}}},
        {PageFailure::Stopped,
         {{"The page stopped working.", "ページが動かなくなりました。", "페이지가 작동을 멈췄습니다.",
           "页面已停止运行。"}}},
        {PageFailure::Other,
         {{"The page cannot be loaded.", "ページを読み込めません。", "페이지를 불러올 수 없습니다.",
           "无法加载页面。"}}},
    };
    return reasons.at(failure);
}

/// The code of the language that pages are asked for.
const char* languageCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese: return "ja";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::Chinese: return "zh";
        default: return "en";
    }
}

size_t languageIndex(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese: return 1;
        case SystemLanguage::Korean: return 2;
        case SystemLanguage::Chinese: return 3;
        default: return 0;
    }
}

std::string said(const Words& words, SystemLanguage language) {
    return std::string(words.text.at(languageIndex(language)));
}

void useLanguageFont(Text& label, SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Korean: return label.setFont(Font::Korean);
        case SystemLanguage::Chinese: return label.setFont(Font::Chinese);
        default: return label.setFont(Font::Japanese);
    }
}

size_t openViews = 0, loadingViews = 0;

}  // namespace

Ref<WebView> WebView::create(bool takesMessages) {
    const auto root = Layout("WebView", Frame).create();
    const auto view = root->add<WebView>();
    ++openViews;
    view->m_takesMessages = takesMessages;
    view->m_view = root->find("View");
    view->m_picture = root->find("View/Page")->get<Image>();
    view->m_picture->keepAspect = false;
    view->m_failurePanel = root->find("View/Failure");
    view->m_reason = root->find("View/Failure/Reason")->get<Text>();
    view->m_loadingText = root->find("View/Loading")->get<Text>();
    view->setLanguage(device().language);
    root->find("View/Failure/Retry")->get<Button>()->onClick.add(view.get(), [raw = view.get()] { raw->retry(); });
    return view;
}

void WebView::setLanguage(SystemLanguage language) {
    m_language = language;
    for (const char* name : {"Heading", "Reason", "Retry/RetryLabel"})
        useLanguageFont(*m_failurePanel->find(name)->get<Text>(), language);
    m_failurePanel->find("Heading")->get<Text>()->setText(said(Heading, language));
    m_failurePanel->find("Retry/RetryLabel")->get<Text>()->setText(said(TryAgain, language));
    useLanguageFont(*m_loadingText, language);
    m_loadingText->setText(said(Loading, language));
}

void WebView::setMargins(int left, int top, int right, int bottom) {
    const auto designed = [scale = get<Canvas>()->scaleFactor()](int pixels) { return float(pixels) / scale; };
    const auto box = m_view->get<Box>();
    box->edit().margin = {designed(top), designed(right), designed(bottom), designed(left)};
    box->pin();
}

void WebView::setVisible(bool visible) { m_view->setActive(visible); }
bool WebView::visible() const { return m_view->activeInHierarchy(); }

bool WebView::painted() const { return m_painted; }

PageCursor WebView::cursor() const { return m_page ? m_page->cursor() : PageCursor::Arrow; }

void WebView::setLoading(bool loading) {
    if (loading == m_loading) return;
    m_loading = loading;
    loading ? ++loadingViews : --loadingViews;
}

void WebView::load(std::string address) {
    m_address = std::move(address);
    m_addressBefore.clear();
    m_failure.reset();
    m_painted = m_committed = m_stale = false;
    m_failurePanel->setActive(false);
    // A blank page until the new one has been drawn, in the colour of the game's windows rather than a white flash.
    m_picture->setSprite(nullptr);
    m_picture->setColor(PageBackground);
    m_picture->node()->setActive(true);
    if (!m_address.empty() && !isWebAddress(m_address))
        return showFailure(
            {PageHappening::Kind::Failed, loggableAddress(m_address) + " is refused", PageFailure::Refused});
    if (!m_page && !m_address.empty()) {
        try {
            m_page = std::make_unique<WebPage>(m_takesMessages, 1, 1);
        } catch (const std::runtime_error& failure) {
            return showFailure({PageHappening::Kind::Failed, failure.what(), PageFailure::NoEngine});
        }
    }
    if (!m_page) return;
    m_page->setLanguage(languageCode(m_language));
    m_page->load(m_address);
    setLoading(!m_address.empty());
    m_loadStarted = frameClock().realTime;
}

void WebView::retry() { load(m_address); }

void WebView::showFailure(const PageHappening& failure) {
    logWarning("A page cannot be shown: {}", failure.text);
    std::string reason = said(wordsFor(failure.failure), m_language);
    if (const size_t mark = reason.find("{0}"); mark != reason.npos)
        reason.replace(mark, 3, std::to_string(failure.status));
    m_failure = reason;
    m_reason->setText(reason);
    m_picture->node()->setActive(false);
    m_failurePanel->setActive(true);
    setLoading(false);
}

void WebView::onUpdate() {
    // The text of a key comes in the same frame as the key.
    m_spaceTyped = false;
    if (!m_page) return;
    raiseHappenings();
    if (!m_page) return;  // A listener closed the view.
    if (m_loading && frameClock().realTime - m_loadStarted > TimeoutSeconds) {
        m_page->stop();
        showFailure(
            {PageHappening::Kind::Failed, "it took too long: " + loggableAddress(m_address), PageFailure::TimedOut});
    }
    // Over the blank area of a page that is slow to show, rather than nothing.
    m_loadingText->node()->setActive(!m_painted && !m_failure && !m_address.empty() &&
                                     frameClock().realTime - m_loadStarted > QuietLoadSeconds);
    followPointer();
}

void WebView::raiseHappenings() {
    for (PageHappening& happening : m_page->takeHappenings()) {
        // The load has ended, also while the messages before it wait: no time-out for it any more.
        if (happening.kind == PageHappening::Kind::Finished || happening.kind == PageHappening::Kind::Failed)
            setLoading(false);
        m_waitingBytes += sizeof(PageHappening) + happening.text.size();
        m_waiting.push_back(std::move(happening));
    }
    if (m_waitingBytes > MostWaitingBytes || m_page->bytesAhead() > MostWaitingBytes) {
        logWarning(
            "A page posts messages faster than the game takes them: {} of them, {} KiB, wait, and {} KiB came "
            "while the engine was behind; it is stopped",
            m_waiting.size(), m_waitingBytes / 1024, m_page->bytesAhead() / 1024);
        m_waiting.clear();
        m_waitingBytes = 0;
        m_page->endProcess();
        return showFailure({PageHappening::Kind::Failed, "it posted too many messages", PageFailure::Stopped});
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(WebPage::FrameShareSeconds);
    while (!m_waiting.empty()) {
        if (m_waiting.front().kind == PageHappening::Kind::Message && std::chrono::steady_clock::now() >= end) return;
        const PageHappening happening = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_waitingBytes -= sizeof(PageHappening) + happening.text.size();
        raise(happening);
        if (!m_page) return;
    }
}

void WebView::raise(const PageHappening& happening) {
    switch (happening.kind) {
        case PageHappening::Kind::Address:
            m_addressBefore = std::exchange(m_address, happening.text);
            addressChanged(happening.text);
            break;
        case PageHappening::Kind::Message:
            if (m_takesMessages) messageReceived(happening.text);
            break;
        case PageHappening::Kind::Committed: m_committed = true; break;
        case PageHappening::Kind::Finished: setLoading(false); break;
        case PageHappening::Kind::Failed:
            // A refused step never became the page: trying again starts from the address that took it, so that it is
            // refused again rather than loaded as if the game had asked for it.
            if ((happening.failure == PageFailure::Refused || happening.failure == PageFailure::Downgrade) &&
                !m_addressBefore.empty() && !mayRedirect(m_addressBefore, m_address))
                m_address = m_addressBefore;
            showFailure(happening);
            break;
        case PageHappening::Kind::ScriptResult:
            if (const auto done = m_scriptsRunning.extract(happening.status)) done.mapped()(happening.text);
            break;
    }
}

void WebView::followPointer() {
    const Vec2 position = service<Input>().pointerPosition();
    const Ref<Node> hit = hitTest(position);
    if (hit && hit->isInside(*m_picture->node())) {
        if (m_hover != position) m_page->move(pagePoint(position), service<Input>().touchCount() > 0);
        m_hover = position;
    } else if (m_hover) {
        m_hover.reset();
        m_page->leave();
    }
}

void WebView::onLateUpdate() {
    if (!m_page || !visible()) return;
    const Rect area = screenRect(*m_picture->node());
    const int width = std::max(1, int(std::lround(area.width))), height = std::max(1, int(std::lround(area.height)));
    m_page->resize(width, height);
    const bool resized = !m_texture || m_texture->width() != width || m_texture->height() != height;
    const bool grew = m_texture && (width > m_texture->width() || height > m_texture->height());
    if (resized || m_texture->patches().size() > MostPatches) {
        m_texture = std::make_shared<Texture>("web page", Bitmap(width, height, Pixel{255, 255, 255, 255}));
        m_texture->setPixelForPixel(true);
        m_texture->setOpaque(true);
        m_page->repaint();
        // A page that takes a new size is drawn at it some frames later. Smaller, it shows the part of it that fits
        // until then, as a browser does; larger, the picture as it was, stretched, rather than a blank where it grew.
        m_stale = m_painted && (grew || m_stale);
        if (m_painted && !m_stale) showPicture();
    }
    if (m_page->copyInto(*m_texture) && m_committed && !m_failure && (!m_painted || m_stale) &&
        m_page->drawnAt(width, height)) {
        m_painted = true;
        m_stale = false;
        showPicture();
    }
}

void WebView::showPicture() {
    m_picture->setColor(colors::White);
    m_picture->setSprite(Sprite::create(m_texture));
}

void WebView::onDestroy() {
    --openViews;
    setLoading(false);
    m_waiting.clear();
    m_page.reset();
}

Vec2 WebView::pagePoint(Vec2 screenPoint) const {
    const Rect area = screenRect(*m_picture->node());
    return {screenPoint.x - area.x, area.max().y - screenPoint.y};
}

Vec2 WebView::screenPoint(Vec2 pagePoint) const {
    const Rect area = screenRect(*m_picture->node());
    return {area.x + pagePoint.x, area.max().y - pagePoint.y};
}

void WebView::onPointerDown(const PointerEvent& event) {
    if (!m_page || m_failure) return;
    service<Input>().setFocus(this);
    m_page->press(pagePoint(event.position));
}

void WebView::onPointerUp(const PointerEvent& event) {
    if (m_page && !m_failure) m_page->release(pagePoint(event.position));
}

void WebView::onDrag(const PointerEvent& event) {
    if (m_page && !m_failure) m_page->move(pagePoint(event.position), true);
}

bool WebView::onWheel(Vec2 position, float notches) {
    if (!m_page || m_failure) return false;
    m_page->scroll(pagePoint(position), notches);
    return true;
}

void WebView::onText(std::string_view text) {
    m_composing = false;
    // The page typed it itself with the key, as a browser does, unless the page's script kept it from doing so.
    if (std::exchange(m_spaceTyped, false) && text == " ") return;
    if (m_page) m_page->type(text);
}

void WebView::onKey(Key key) {
    // While composing, the keys belong to the input method: Space there chooses among its words.
    if (!m_page || m_composing) return;
    m_page->pressKey(key);
    m_spaceTyped = key == Key::Space;
}

void WebView::onFocusChanged(bool focused) {
    m_composing = false;
    if (m_page) m_page->focus(focused);
}

void WebView::runScript(const std::string& script, std::function<void(const std::string&)> done) {
    if (!m_page) return;
    const int number = m_page->runScript(script);
    if (done) m_scriptsRunning.emplace(number, std::move(done));
}

std::optional<std::string> webEngineFailure() { return WebPage::startFailure(); }

size_t openWebViews() { return openViews; }
size_t loadingWebViews() { return loadingViews; }

void waitForWebViews(double realSeconds) {
    runWebEngine(realSeconds, [] { return loadingViews == 0; });
}

void runWebViews(double realSeconds) {
    runWebEngine(realSeconds, [] { return false; });
}

}  // namespace engine

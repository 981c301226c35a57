/*
 * Runs the chat screen over one web socket. Opening the scene shows the canvases and calls
 * `Create`, which connects if no socket exists. Each valid incoming message is appended to
 * `m_List_ChatRes` in the user data; the list view is then given the new count and asks
 * `OnGetItemByIndex` for the cells. That stored list is the only source of the cells, so it must
 * grow before the view's count does.
 */
#include "screens/home/chat.h"

#include "app/art_registries.h"
#include "data/data_manager.h"
#include "engine/net/url.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/widgets/box.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "ui/resolution.h"
#include "ui/texts.h"
#include "ui/ui_text_local.h"
#include "ui/word_list.h"

REGISTER_COMPONENT(ChatScene, Scene, m_ChatInGame, m_ChatUI);
REGISTER_COMPONENT(ChatInGame, Component, m_InGame_Root);
REGISTER_COMPONENT(ChatUI, Component, inGameCam, uiCam, m_UI_Top, m_UI_Middle, m_UI_Bottom, mLoopListView, m_InputText,
                   m_Chat_Text, OnClick_Commit);
REGISTER_COMPONENT(ChatPrefab, Component, mMsgText, m_NickName, mIcon, mItemBg);

namespace {

constexpr float WidestMessage = 440;
// The padding is the total of both sides: 20 leaves 10 to the left and right of the text, 30
// leaves 15 above and below.
constexpr Vec2 BubblePadding{20, 30};
constexpr float LeastBubbleHeight = 70, NameHeight = 30, LeastCellHeight = 120;
// From the cell's centre to the edge of the text that is next to the sender's icon.
constexpr float OthersTextX = -184.5f, OwnTextX = 158.76f;

// The id and nickname are encoded so that a character such as & inside them cannot begin another
// query parameter.
std::string chatAddress(const std::string& speakerId) {
    const UserData& user = userData();
    return concat(setting("chat_url", "ws://127.0.0.1:8740/chat"), "?user_id=", urlEncode(speakerId),
                  "&icon=", user.m_Info.active_profile_icon, "&nickname=", urlEncode(user.m_Info.nickname));
}

// Text that is not JSON, JSON that is not an object, and fields that raise a `JsonError` all come
// back as an empty result, so the caller has one failure to test.
std::optional<ChatRes> readMessage(const std::string& text) {
    try {
        const Json tree = Json::parse(text);
        if (tree.isObject()) return fromJson<ChatRes>(tree);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    return std::nullopt;
}

int messageCount() { return int(userData().m_List_ChatRes.size()); }

}  // namespace

void ChatScene::Open() {
    m_ChatUI->ChatUI_Open();
    m_ChatInGame->ChatInGame_Open();
    Create();
}

// Only hides the screen. The socket and its handlers stay, so messages that arrive meanwhile are
// still stored and counted.
void ChatScene::Close() {
    m_ChatUI->ChatUI_Close();
    m_ChatInGame->ChatInGame_Close();
}

void ChatScene::Create() const {
    m_ChatUI->SetText();
    m_ChatUI->Create();
}

void ChatUI::onCreate() {
    inGameCam->setActive(false);
    uiCam->setActive(false);
    for (const Ref<Canvas>& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) useUiCamera(canvas);
}

void ChatUI::showCanvases(bool shown) const {
    for (const Ref<Canvas>& canvas : {m_UI_Top, m_UI_Middle, m_UI_Bottom}) canvas->setActive(shown);
}

void ChatUI::SetText() const {
    setTexts("string_ui", {{120, m_Chat_Text}}, RepeatedRow::Last);
    resetStaticTexts(*this, RepeatedRow::Last);
}

// Runs at every opening, but connects only when `webSocket` is empty: at the first visit, or after
// `OnError` or `OnClosed` dropped the last one. The handlers and the list are set up before
// `open()`, so that the first event already finds them.
void ChatUI::Create() {
    if (!webSocket) {
        m_speakerId = userData().GetId();
        webSocket = std::make_unique<WebSocket>(chatAddress(m_speakerId));
        webSocket->opened.add(this, &ChatUI::OnWebSocketOpen);
        webSocket->received.add(this, &ChatUI::OnMessageReceived);
        webSocket->failed.add(this, [this](const std::string& reason, int) { OnErrorDesc(reason); });
        webSocket->failed.add(this, &ChatUI::OnError);
        webSocket->closed.add(this, &ChatUI::OnClosed);
        mLoopListView->init(messageCount(), this, &ChatUI::OnGetItemByIndex);
        webSocket->open();
    }
    // Also needed when the connection already existed: it brings the list up to date and scrolls
    // to the newest message.
    OnRefreshMsg();
}

void ChatUI::OnMessageReceived(const std::string& text) {
    Debug::Log("Text Message received from server: ", loggableAnswer(text));
    const std::optional<ChatRes> message = readMessage(text);
    if (!message) return Debug::LogWarning("Dropped a malformed chat message");
    userData().m_List_ChatRes.push_back(*message);
    OnRefreshMsg();
}

void ChatUI::OnRefreshMsg() const {
    mLoopListView->setItemCount(messageCount(), false);
    mLoopListView->scrollToItem(messageCount() - 1);
}

// Gives the cell for one stored message, or nothing when the message is addressed to another id
// than the connection's. Such messages still count as items, so view indices and `m_List_ChatRes`
// indices stay equal. After a reconnection under a new id, messages addressed to the old one get
// no cell.
Ref<Node> ChatUI::OnGetItemByIndex(ListView& list, int index) {
    if (index < 0) return {};
    const ChatRes& message = userData().m_List_ChatRes.at(size_t(index));
    if (message.receive_id != m_speakerId) return {};

    const ChatPrefab::Type type = message.sender_id == m_speakerId ? ChatPrefab::Own : ChatPrefab::Others;
    // Each type has its own prefab name: ChatPrefab_1 for others, ChatPrefab_2 for the player's
    // own.
    const Ref<ChatPrefab> cell = list.newItem<ChatPrefab>(concat("ChatPrefab_", int(type)));
    cell->SetIcon(message.icon);
    cell->SetMsg(message.message);
    cell->SetName(message.nickname);
    // Must follow `SetMsg`, because the bubble is measured from the text that the label holds.
    cell->SetSize(type);
    return cell->node();
}

// The message is listed when the service sends it back.
void ChatUI::OnClick_Commit() {
    const std::optional<std::string> message = ChatChk(m_InputText->text());
    if (!message || !webSocket) return;
    const JsonObject keys{{"action", "OnMessage"}, {"user_id", m_speakerId}, {"message", *message}};
    // The field is cleared only when the send succeeds, so a message that did not go out can be
    // sent again.
    if (webSocket->send(jsonText(keys))) m_InputText->setText("");
}

// One blocked word replaces the whole message with six asterisks, not just the word. Without a
// word list the text passes unchanged.
std::optional<std::string> ChatUI::ChatChk(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto words = blockedWords();
    return words && containsAnyOf(text, *words) ? "******" : text;
}

void ChatUI::OnWebSocketOpen() { Debug::LogWarning("WebSocket Open!"); }

void ChatUI::OnErrorDesc(const std::string& text) { Debug::Log("Error: ", text); }

void ChatUI::OnError(const std::string& reason, int httpStatus) {
    const std::string description =
        httpStatus == 0 ? reason
                        : formatText("Unknown Error Status Code from Server: {0} and Message: {1}", httpStatus, reason);
    Debug::LogWarning(formatText("-An error occured: {0}\n", description));
    // From here `OnClick_Commit` sends nothing, until the next `Create` builds a new socket.
    webSocket.reset();
}

void ChatUI::OnClosed(int code, const std::string& message) {
    Debug::LogWarning(formatText("-WebSocket closed! Code: {0} Message: {1}\n", code, message));
    webSocket.reset();
}

// The icon is a character id, and its model name picks the picture. The image is hidden for id 0,
// for an id without a row, and when the picture cannot be shown.
void ChatPrefab::SetIcon(int icon) const {
    const auto model =
        masterDb().scalar<std::string>("select character_model_name from character where character_ID = ?", icon);
    mIcon->setActive(icon != 0 && model && showArt(mIcon, Art::Game, "power_" + *model));
}

void ChatPrefab::SetName(std::string_view name) const { m_NickName->setText(name); }

void ChatPrefab::SetMsg(std::string_view message) const { mMsgText->setText(message); }

void ChatPrefab::SetSize(int type) const {
    // Rounded up, since a box a fraction narrower than its text could wrap the last word.
    const float width = std::min(std::ceil(mMsgText->preferredWidth()), WidestMessage);
    const Vec2 text{width, mMsgText->preferredHeight(width)};
    const Vec2 bubble{text.x + BubblePadding.x, std::max(text.y + BubblePadding.y, LeastBubbleHeight)};
    Node &label = *mMsgText->node(), &ground = *mItemBg->node();
    label.setSize(text);
    ground.setSize(bubble);
    node()->setHeight(std::max(bubble.y + NameHeight, LeastCellHeight));
    layOut(*node());

    if (type != Own && type != Others) return;
    // Both hang from the cell's top, by their upper corner on the icon's side.
    const float x = type == Own ? OwnTextX : OthersTextX;
    // Half the spare height centres the text in its bubble: with a bubble of 70 and a text of 24,
    // y is -30 - 23 = -53. The bubble's edge lies 10 beyond the text's, at 168.76 for own messages
    // and -194.5 for others.
    label.setAnchoredPosition({x, -NameHeight - (bubble.y - text.y) / 2});
    ground.setAnchoredPosition({x + (type == Own ? BubblePadding.x : -BubblePadding.x) / 2, -NameHeight});
}

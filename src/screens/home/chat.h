#pragma once

#include "app/scene.h"
#include "engine/net/web_socket.h"

#include <optional>

namespace engine {
class InputField;
class ListView;
}  // namespace engine

/// One message: its sender, and a bubble that fits its text.
class ChatPrefab : public Component {
public:
    enum Type { Others = 1, Own = 2 };

    Ref<Text> mMsgText, m_NickName;
    Ref<Image> mIcon, mItemBg;

    void SetIcon(int icon) const;
    void SetName(std::string_view name) const;
    void SetMsg(std::string_view message) const;
    void SetSize(int type) const;
};

/// The world chat. Its connection stays open while the player is on other screens.
class ChatUI : public Component {
public:
    Ref<Camera> inGameCam, uiCam;
    Ref<Canvas> m_UI_Top, m_UI_Middle, m_UI_Bottom;
    Ref<ListView> mLoopListView;
    Ref<InputField> m_InputText;
    Ref<Text> m_Chat_Text;
    /// Empty once a connection has ended; only the next visit makes another.
    std::unique_ptr<WebSocket> webSocket;

    void ChatUI_Open() const { showCanvases(true); }
    void ChatUI_Close() const { showCanvases(false); }
    void SetText() const;
    void Create();
    void OnClick_Commit();
    /// What is sent for a typed text; nothing for an empty one.
    static std::optional<std::string> ChatChk(const std::string& text);
    void OnMessageReceived(const std::string& text);

protected:
    void onCreate() override;

private:
    /// The id that the connection opened with. A link made meanwhile changes `UserData::GetId`, but the chat service
    /// knows the player by this one until the next connection.
    std::string m_speakerId;

    void showCanvases(bool shown) const;
    void OnRefreshMsg() const;
    Ref<Node> OnGetItemByIndex(ListView& list, int index);
    void OnWebSocketOpen();
    void OnErrorDesc(const std::string& text);
    void OnError(const std::string& reason, int httpStatus);
    void OnClosed(int code, const std::string& message);
};

class ChatInGame : public Component {
public:
    Ref<Node> m_InGame_Root;

    void ChatInGame_Open() const { m_InGame_Root->setActive(true); }
    void ChatInGame_Close() const { m_InGame_Root->setActive(false); }
};

class ChatScene : public Scene {
public:
    Ref<ChatInGame> m_ChatInGame;
    Ref<ChatUI> m_ChatUI;

    void Open() override;
    void Close() override;
    void Create() const;
};

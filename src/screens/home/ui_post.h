#pragma once

#include "net/records.h"
#include "screens/home/reward_slot.h"
#include "ui/format_texts.h"
#include "ui/ui_base.h"

namespace engine {
class ListView;
}
class UI_Post;
class UI_Post_Popup_Main;

/// One mail as it is read. Its "reward" is taken from the tree.
struct ReadPost_Res : Response {
    struct Read_post {
        int post_string_id = 0;
        std::string send_date;
        int expire = 0;  // seconds left
        int rank = 0;
        RECORD(Read_post, post_string_id, send_date, expire, rank)
    };
    struct Data {
        Read_post read_post;
        RECORD(Data, read_post)
    };

    Data data;
    DERIVED_RECORD(ReadPost_Res, Response, data)
};

/// What a row of the list and the read popup share: the mail's key, and where its words are.
class MailView : public Component {
public:
    Ref<Text> Title, Date;
    std::string m_post_key, m_send_date;
    int m_rank = 0;
    int m_title_ref_id = 0, m_title_id = 0, m_ref_summary_id = 0, m_summary_id = 0, m_ref_content_id = 0,
        m_content_id = 0;

    /// Empty unless the reference names a text table that has the row.
    static std::string GetStringRefData(int reference, int id);

protected:
    void setMail(const Post& mail);
};

class UI_Post_Slot : public MailView {
public:
    Ref<UI_Post> m_UI_Post;
    Ref<Text> Info;

    void SetPostData(const Post& mail);
    void On_Click_Read_mail();
};

class UI_Post_Reward_Slot : public RewardSlotBase {
public:
    Ref<Text> NameTxt;

    void SetIcon(int itemId, int constId, int amount);
};

class UI_Post_Read_Post : public MailView {
public:
    /// Amounts by id, in the answer's order.
    using Amounts = std::vector<std::pair<std::string, Json>>;

    Ref<UI_Post_Popup_Main> m_Post_Popup_Main;
    Ref<Text> Content, Time;
    std::vector<Ref<UI_Post_Reward_Slot>> m_List_Reward;
    ReadPost_Res Data;
    Amounts m_Dic_Reward_Item, m_Dic_Reward_Const;
    int remain_time = 0;

    void Open_Popup();
    void Close_popup() const { setActive(false); }
    void SetPostData(const ReadPost_Res& answer, const std::string& key);
    /// Needs the popup shown.
    void SetFreeTimer();

    void On_Click_Reward_Button() { SendGetRewardMessage(); }
    void on_click_close_btn();

private:
    void SetRewardItemList();
    Routine TimeStart();
    void SendGetRewardMessage();
    void SendGetRewardMessage_Res(const loginRes& answer);

    FormatTexts m_Dic_Format{RepeatedRow::First};
    RoutineHandle m_timer;
};

/// The layer that holds the read popup.
class UI_Post_Popup_Main : public Component {
public:
    Ref<UI_Post_Read_Post> m_Read_Post;
    Ref<UI_Post> m_UI_Post;

    void open_Read_Popup_Open();
    void Close_Read_Post();
};

/// The list of mails.
class UI_Post_Mid_Main : public Component {
public:
    static constexpr int MaxMailCount = 100;

    Ref<UI_Post> m_UI_Post;
    Ref<ListView> listView;
    Ref<Text> Count, NewMailCount;
    Ref<Node> m_EmptyNote;
    std::vector<Post> ListData;
    int ListCount = 0;
    bool mIs_FirstActive = true;

    void Open();
    void SendPostList();
    void On_Click_Receive_All() { SendPostReceiveAll(); }

private:
    void SendPostList_Res(const loginRes& answer);
    void UpdatePostList(std::vector<Post> mails);
    void SetListItemTotalCount(int count);
    void SetPostCount();
    Ref<Node> OnUpdate(ListView& list, int index);
    void SendPostReceiveAll();
    void SendPostReceiveAll_Res(const loginRes& answer);

    FormatTexts m_Dic_Format{RepeatedRow::First};
};

class UI_Post_Top_Main : public Component {};

/// The mailbox.
class UI_Post : public UI_base {
public:
    Ref<UI_Post_Mid_Main> m_MidMain;
    Ref<UI_Post_Popup_Main> m_PopupMain;
    Ref<UI_Post_Top_Main> m_TopMain;
    Ref<Canvas> mainCanvas;
    /// Of the mail that was asked for last.
    std::string postKey;

    void Open() override;
    void SendReadMail(const std::string& key);

private:
    void SendReadMail_Res(const ReadPost_Res& answer);
};

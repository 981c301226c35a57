/*
 * Fetches the player's mails, lists them, shows one in a popup and claims their rewards. The list
 * panel asks for the mails when the window opens and again after each claim, so its rows follow
 * the latest answer and are not edited here. A tapped row hands its key to the window, which
 * requests that mail and passes the answer to the popup. Answers carry ids instead of words:
 * `setMail` turns a `post_string` id into pairs of table reference and row id, and
 * `GetStringRefData` turns a pair into text.
 */
#include "screens/home/ui_post.h"

#include "data/data_manager.h"
#include "data/master_reads.h"
#include "data/query_log.h"
#include "engine/core/numbers.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "net/api_request.h"
#include "ui/countdown.h"
#include "ui/fixed_rows.h"
#include "ui/item_icons.h"
#include "ui/ui_text_local.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"post_string",
     "post_string_id refernce_post_string_title_id post_string_title_id refernce_post_string_summary_id "
     "post_string_summary_id refernce_post_string_content_id post_string_content_id"},
}};

}  // namespace

REGISTER_COMPONENT(UI_Post, UI_base, m_MidMain, m_PopupMain, m_TopMain, mainCanvas);
REGISTER_COMPONENT(UI_Post_Top_Main, Component);
REGISTER_COMPONENT(UI_Post_Mid_Main, Component, m_UI_Post, listView, Count, NewMailCount, m_EmptyNote,
                   On_Click_Receive_All);
REGISTER_COMPONENT(UI_Post_Popup_Main, Component, m_Read_Post, m_UI_Post);
REGISTER_COMPONENT(MailView, Component, Title, Date);
REGISTER_COMPONENT(UI_Post_Slot, MailView, Info, On_Click_Read_mail);
REGISTER_COMPONENT(UI_Post_Read_Post, MailView, m_Post_Popup_Main, Content, Time, m_List_Reward, On_Click_Reward_Button,
                   on_click_close_btn);
REGISTER_COMPONENT(UI_Post_Reward_Slot, RewardSlotBase, NameTxt);

namespace {

// Both ends belong to the range: a reference of 1900 or 1999 is looked up, 1899 or 2000 gives an
// empty text.
constexpr int FirstTextReference = 1900, LastTextReference = 1999;

}  // namespace

void UI_Post::Open() {
    UI_base::Open();
    resetStaticTexts(*this, RepeatedRow::Last);
    m_MidMain->Open();
}

// No spinner keeps the player from tapping a second mail or closing the window before the answer is there.
void UI_Post::SendReadMail(const std::string& key) {
    // Remembers the newest request, so that of several taps the last one wins. After a tap on mail
    // "A" and then on "B", the answer for "A" finds "B" here and is dropped. The lambda keeps its
    // own copy of the key for that comparison, and an answer that finds the window inactive is
    // dropped too.
    postKey = key;
    send<ReadPost_Res>(this, ApiRequest::GetUrl("/post/readPost", {{"post_key", key}}),
                       [this, key](const ReadPost_Res& answer) {
                           if (key == postKey && activeSelf()) SendReadMail_Res(answer);
                       });
}

// The order matters: `SetPostData` stores the seconds left, opening makes the popup active, and
// only then can the countdown start from that number.
void UI_Post::SendReadMail_Res(const ReadPost_Res& answer) {
    m_PopupMain->m_Read_Post->SetPostData(answer, postKey);
    m_PopupMain->open_Read_Popup_Open();
    m_PopupMain->m_Read_Post->SetFreeTimer();
}

void UI_Post_Mid_Main::Open() {
    resetStaticTexts(*this, RepeatedRow::Last);
    SendPostList();
}

void UI_Post_Mid_Main::SendPostList() {
    send(this, ApiRequest::GetUrl("/post/postList"), &UI_Post_Mid_Main::SendPostList_Res);
}

// Rows and counts are filled in before the panel is activated, so this call does not bring up the
// previous answer's list.
void UI_Post_Mid_Main::SendPostList_Res(const loginRes& answer) {
    UpdatePostList(answer.data.post);
    setActive(true);
}

// The list widget is initialised once, by the first answer that has mails; later answers only
// change its item count. With answers of 0, 3 and 0 mails, the first leaves the widget alone and
// the flag set, the second calls `init` with 3, and the third sets the count to 0. The counters
// and the empty note are updated each time.
void UI_Post_Mid_Main::UpdatePostList(std::vector<Post> mails) {
    ListData = std::move(mails);
    ListCount = int(ListData.size());
    if (!mIs_FirstActive) {
        SetListItemTotalCount(ListCount);
    } else if (ListCount > 0) {
        listView->init(ListCount, this, &UI_Post_Mid_Main::OnUpdate);
        mIs_FirstActive = false;
    }
    SetPostCount();
}

void UI_Post_Mid_Main::SetListItemTotalCount(int count) {
    ListCount = std::max(count, 0);
    listView->setItemCount(ListCount);
}

// Each listed mail counts as new, so both texts get the same number: with 7 mails, text 6401 is
// filled with 7 and 100, and text 6402 with 7.
void UI_Post_Mid_Main::SetPostCount() {
    setText(Count, m_Dic_Format.fill(6401, ListCount, MaxMailCount));
    setText(NewMailCount, m_Dic_Format.fill(6402, ListCount));
    m_EmptyNote->setActive(ListCount == 0);
}

// Builds the row for one index from `ListData`, whose size `ListCount` mirrors. An index outside
// the list yields an empty reference instead of a row. The row needs `m_UI_Post` because its tap
// goes through the window.
Ref<Node> UI_Post_Mid_Main::OnUpdate(ListView& list, int index) {
    if (index < 0 || index >= ListCount) return {};
    const Ref<UI_Post_Slot> row = list.newItem<UI_Post_Slot>("PostSlot");
    row->m_UI_Post = m_UI_Post;
    row->SetPostData(ListData.at(size_t(index)));
    return row->node();
}

// Claims what the list holds at this moment, by key and in list order; an empty list sends an
// empty array.
void UI_Post_Mid_Main::SendPostReceiveAll() {
    JsonArray keys;
    for (const Post& mail : ListData) keys.emplace_back(mail.post_key);
    send(this, ApiRequest::receivepostAll({{"post_key", keys}}), &UI_Post_Mid_Main::SendPostReceiveAll_Res);
}

void UI_Post_Mid_Main::SendPostReceiveAll_Res(const loginRes& answer) {
    // The claim is booked first, then the list is requested again, so the server's answer decides
    // which mails remain.
    applyClaim(answer);
    SendPostList();
}

// The range check also catches the reference 0 that `setMail` leaves for an unknown mail text, so
// such a mail shows empty words.
std::string MailView::GetStringRefData(int reference, int id) {
    if (reference < FirstTextReference || reference > LastTextReference) return {};
    return referencedText(reference, id, RepeatedRow::Last).value_or("");
}

void MailView::setMail(const Post& mail) {
    m_post_key = mail.post_key;
    m_send_date = mail.send_date;
    m_rank = mail.rank;
    Date->setText(m_send_date);

    constexpr const char* query =
        "select refernce_post_string_title_id, post_string_title_id, refernce_post_string_summary_id, "
        "post_string_summary_id, refernce_post_string_content_id, post_string_content_id from post_string "
        "where post_string_id = ?";
    logQuery(LogLevel::Warning, query, mail.post_string_id);
    const auto row = keptRow(masterDb().query(query, mail.post_string_id), RepeatedRow::Last);
    int column = 0;
    // The pointers stand in the order of the selected columns, from column 0 for `m_title_ref_id`
    // to column 5 for `m_content_id`; a change to one list must be made in the other. Without a
    // row all six become 0, which also clears what an earlier mail left in a reused view.
    for (int* field :
         {&m_title_ref_id, &m_title_id, &m_ref_summary_id, &m_summary_id, &m_ref_content_id, &m_content_id})
        *field = row ? (*row)[column++].asInt() : 0;
}

void UI_Post_Slot::SetPostData(const Post& mail) {
    setMail(mail);
    setText(Title, GetStringRefData(m_title_ref_id, m_title_id));
    const std::string summary = GetStringRefData(m_ref_summary_id, m_summary_id);
    // A rank of 0 means there is nothing to insert, so the summary is shown without formatting.
    setText(Info, m_rank != 0 ? formatText(summary, m_rank) : summary);
}

void UI_Post_Slot::On_Click_Read_mail() { m_UI_Post->SendReadMail(m_post_key); }

void UI_Post_Popup_Main::open_Read_Popup_Open() {
    setActive(true);
    m_Read_Post->Open_Popup();
}

void UI_Post_Popup_Main::Close_Read_Post() {
    setActive(false);
    m_Read_Post->Close_popup();
}

void UI_Post_Read_Post::Open_Popup() {
    resetStaticTexts(*this, RepeatedRow::Last);
    setActive(true);
}

void UI_Post_Read_Post::on_click_close_btn() { m_Post_Popup_Main->Close_Read_Post(); }

// Fills the popup from the answer. The two reward groups are read from the raw tree, since the
// record has no member for them. The answer's record has no key either, so the caller passes it
// in; `setMail` stores it, and the claim button later sends it. The time label stays blank until
// the countdown writes to it.
void UI_Post_Read_Post::SetPostData(const ReadPost_Res& answer, const std::string& key) {
    Data = answer;
    const ReadPost_Res::Read_post& mail = Data.data.read_post;
    const Json reward = answer.tree["data"]["read_post"]["reward"];
    m_Dic_Reward_Item = reward["item"].members();
    m_Dic_Reward_Const = reward["const"].members();
    SetRewardItemList();

    setMail({mail.post_string_id, key, mail.send_date, mail.rank});
    setText(Title, withLineBreaks(GetStringRefData(m_title_ref_id, m_title_id)));
    const std::string body = withLineBreaks(GetStringRefData(m_ref_content_id, m_content_id));
    setText(Content, m_rank > 0 ? formatText(body, m_rank) : body);
    Time->setText("");
    remain_time = mail.expire;
}

// Currencies come before items, and each entry sets just one of the two ids. A currency "5" with
// amount 100 and an item "12" with amount 3 become {0, 5, 100} and {12, 0, 3}, which `SetIcon`
// tells apart by the id above 0.
void UI_Post_Read_Post::SetRewardItemList() {
    std::vector<Reward> rewards;
    for (const auto& [id, amount] : m_Dic_Reward_Const) rewards.push_back({0, parseInt(id), amount.asInt()});
    for (const auto& [id, amount] : m_Dic_Reward_Item) rewards.push_back({parseInt(id), 0, amount.asInt()});
    fillRows(m_List_Reward, rewards, [](UI_Post_Reward_Slot& slot, const Reward& reward) {
        slot.SetIcon(reward.itemId, reward.constId, int(reward.amount));
    });
}

void UI_Post_Read_Post::SetFreeTimer() {
    // The earlier countdown is stopped before the next one starts, because both would write
    // `remain_time` and `Time`.
    m_timer.stop();
    m_timer = startRoutine(TimeStart());
}

Routine UI_Post_Read_Post::TimeStart() {
    return countDown(remain_time, [this](int64_t left) {
        remain_time = int(left);
        setText(Time, m_Dic_Format[8004] + timeOfDayText(m_Dic_Format[5544], left));
    });
}

void UI_Post_Read_Post::SendGetRewardMessage() {
    send(this, ApiRequest::receivepost({{"post_key", m_post_key}}), &UI_Post_Read_Post::SendGetRewardMessage_Res);
}

void UI_Post_Read_Post::SendGetRewardMessage_Res(const loginRes& answer) {
    applyClaim(answer);
    // Closes the popup before the list is requested again, so the claimed mail is not left open
    // while the answer is on its way.
    m_Post_Popup_Main->Close_Read_Post();
    m_Post_Popup_Main->m_UI_Post->m_MidMain->SendPostList();
}

// An item id takes precedence over a currency id. Only items show a name, so the label is switched
// off for currencies, which also clears it when a slot is reused. A currency icon that cannot be
// shown is deactivated.
void UI_Post_Reward_Slot::SetIcon(int itemId, int constId, int amount) {
    setReward(itemId, constId, amount);
    NameTxt->setActive(itemId > 0);
    if (itemId > 0) {
        const ItemPtr item = dataManager().itemInfo(itemId);
        showItem(*item);
        setText(NameTxt, itemName(*item, RepeatedRow::Last));
    } else if (constId > 0) {
        showCurrencyFrame();
        normalItemIcon->setActive(showCurrencyIcon(normalItemIcon, constId));
    }
}

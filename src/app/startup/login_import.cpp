// The loading scene from the open master database to the Play button: the catalogue, the login and its import.

#include "app/startup/loading_scene.h"
#include "app/startup/login.h"
#include "content/load_save_mgr.h"
#include "content/retry_box.h"
#include "data/data_manager.h"
#include "data/holdings.h"
#include "data/master.h"
#include "data/master_reads.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "net/api_request.h"
#include "ui/common_popup.h"

namespace {

// What this file reads of the master, which a downloaded master must hold to be used (data/master_reads.h).
const MasterReads ReadsHere{{
    {"character", "character_base_key character_rarity_base_key character_rarity_index"},
}};

}  // namespace

namespace {

constexpr int loginFailedText = 9129, creationFailedText = 9130;

struct RunLogin {
    bool social = false;
};

/// Each rarity base key keeps its row of the highest rarity index, the first of equal ones.
template <class Record>
void seedCatalogue(OrderedMap<int, std::shared_ptr<Record>>& catalogue, std::string_view idCondition) {
    const std::string query = concat(
        "select character_id, character_base_key, character_rarity_base_key, "
        "character_rarity_index from character where ",
        idCondition);
    for (const Row& row : masterDb().query(query)) {
        const auto record = std::make_shared<Record>();
        record->m_character_ID = row[0];
        record->m_character_base_key = row[1];
        record->m_character_rarity_base_key = row[2];
        record->m_character_rarity_index = row[3];
        auto& filed = catalogue[record->m_character_rarity_base_key];
        if (!filed || filed->m_character_rarity_index < record->m_character_rarity_index) filed = record;
    }
}

int deviceLanguageNumber() {
    if (device().language == SystemLanguage::Japanese) return 1;
    return device().language == SystemLanguage::Korean ? 2 : 4;
}

void logMountedBoards() {
    for (const SpiritBoardPtr& board : userData().m_List_TotalSpiritBoard) {
        if (board->m_IsMount) Debug::Log("장착 아이디 : ", board->m_MountUnit_ID);
    }
}

}  // namespace

bool LoadingScene::loggedInSocially() { return service<RunLogin>().social; }

void LoadingScene::DataLoad() {
    try {
        seedCatalogue(userData().m_List_Unit, "character_id < 20000");
        seedCatalogue(userData().m_List_SpiritCard, "character_id > 20000 and character_id <=30000");
    } catch (const DatabaseError& error) {
        return refuseMaster(error.what());
    }
    m_Login->Create();
    logInAsStored();
}

void LoadingScene::refuseMaster(const std::string& fault) {
    dataManager().forgetLogin();
    if (LoadSaveMgr::refuseMasterInUse(fault)) return DataLoad();
    show_loading_bar(false);
    startRoutine(askForAnotherMaster());
}

Routine LoadingScene::askForAnotherMaster() {
    co_await askToRetry(LoadSaveMgr::unreadableMasterText());
    Login_Data_Load();
}

void LoadingScene::logInAsStored() {
    const std::string userId = preferences().getString("user_id"), openId = preferences().getString("open_id");
    const int platform = preferences().getInt("platform");
    if (userId.empty()) {
        show_loading_bar(false);
        return m_Login->LoginSelect_Open();
    }
    if (openId.empty() || openId == "0") {
        m_Login->m_Is_SNSLogin = false;
        return sendLogin({{"id", userId}, {"platform", 0}});
    }
    Debug::LogWarning("SNS 로그인 : ", maskedId(openId));
    if (platform == 0) {
        startRoutine(CRT_ShowLoadingBar());
        return m_Login->LoginSelect_Open();
    }
    m_Login->m_Is_SNSLogin = true;
    sendLogin({{"id", openId}, {"platform", platform}});
}

void LoadingScene::sendLogin(JsonObject keys) {
    m_creating = keys.contains("nickname");
    keys["device_id"] = deviceUniqueId();
    keys["os"] = 1;
    keys["lang"] = deviceLanguageNumber();
    ApiRequest::Login(std::move(keys))
        .keeping(this)
        .Call([this](const std::string& text) { LoginRes(text); },
              [this](HttpState, const std::string&) { reportFailedLogin(); });
}

// This is the game's largest answer, so all of its parsing stays off the main thread.
void LoadingScene::LoginRes(const std::string& Data) {
    m_LoginData = Data;
    Engine::current().runJob([this] { JsonTreeLoading(); }, [keptInMemory = keepAlive()] {});
}

void LoadingScene::JsonTreeLoading() {
    _JsonTree = Json::tryParse(m_LoginData);
    _loginRes = readAnswer<loginRes>(_JsonTree);
    Debug::Log("> 로그인결과: ");
    Debug::LogWarning(_JsonTree.exists() ? loggableAnswer(_JsonTree) : loggableAnswer(std::string_view(m_LoginData)));
    m_Is_JsonTreeLoading.store(true, std::memory_order_release);
}

void LoadingScene::LoginRes2() {
    // An answer without an account id must not replace the stored one.
    const bool usable = _loginRes.accepted() && !_loginRes.data.info.user_id.empty();
    if (!usable) return reportFailedLogin();
    try {
        importPlayer();
    } catch (const DatabaseError& error) {
        // The master, not the answer: the start goes on with the previous copy, or with another download.
        return refuseMaster(error.what());
    } catch (const std::exception& error) {
        logCaught("login import", error);
        return reportFailedLogin();
    }
    service<RunLogin>().social = m_Login->m_Is_SNSLogin;
    showPlayButton();
}

void LoadingScene::importPlayer() {
    const auto started = std::chrono::steady_clock::now();
    userData().AddRewardRes_ = _loginRes;
    userData().JsonTree_ = _JsonTree;
    // First, so that a new account is not lost should anything below fail.
    m_creating = false;
    Debug::LogWarning("대기시간 : ", _loginRes.data.battle_notice.next_start_sec);
    storeIdentity(_loginRes.data.info);
    applyHoldings(_loginRes, Holdings::All);
    logMountedBoards();
    Debug::Log("데이터로딩: ", (std::chrono::steady_clock::now() - started) / std::chrono::milliseconds(1), " ms");
}

void LoadingScene::reportFailedLogin() {
    show_loading_bar(false);
    const std::string text =
        withLineBreaks(uiText(m_creating ? creationFailedText : loginFailedText, RepeatedRow::Last));
    CommonPopup::msg_box(CommonPopup::BoxType::ok_only, text, false, [login = m_Login, creating = m_creating] {
        creating ? login->reopenNicknamePage() : login->LoginSelect_Open();
    });
}

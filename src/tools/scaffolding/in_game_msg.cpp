/*
 * Keeps the prototype's texts as constant tables and hands out the one in use. `Msg()` picks a
 * table by the device's language when none is chosen yet, and `setLang` can swap it later. The
 * choice is a pointer held in a service, so callers share it.
 */
#include "tools/scaffolding/in_game_msg.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"

namespace {

// Entries stand in the order of `which`, whose value is the index: modTitle_Survival is 3 and
// reads the fourth text. Adjacent literals without a comma join into one entry, so a lost comma
// shifts the texts after it.
constexpr InGameMsg::Table mMsgKo{
    "던젼 순찰",
    "던젼 청소",
    "던젼 타임어택 레이스",
    "살아남기",
    "관광용 던젼을 점검한다.\n\n출구까지 이동하면서 던젼 상태를 확인하자.",
    "던젼의 적을 모두 제거\n\n던젼에 서식하는 몬스터를 청소한다.",
    "레이스용 던젼 검사\n\n레이스용 던젼을 가장 빠르게 통과한다.",
    "던젼에서 살아남기\n새로운 관광 던젼의 기능을 베타 테스트한다.",
    "[던젼 탐험가]가 되고 싶은 [웬드렐(가명)].\n\n\n"
    "[던젼 탐험가]가 되기 위해서는\n\n"
    "끝없는 훈련과 동료가 되기 위한 자질 증명\n\n"
    "그리고\n\n"
    "모험을 위한 돈이(!) 필요하다.",
    "생계를 위해서\n\n"
    "[던젼 탐험가]가 되기 위해서\n\n"
    "우선은 일를 해서 돈을 모아야 한다.",
    "[탐험가]의 경력의 시작인\n\n"
    "[놀이용 던젼]을 점검하는\n\n"
    "위험한(?) 아르바이트를 시작하는데...",
    "아르바이트에서 살아 남아\n\n[던젼 탐험가]가 될 수 있을 것인가?",
};

constexpr InGameMsg::Table mMsgJp{
    "トンジョン巡回査察",
    "トンジョン清掃",
    "トンジョンタイムアタックレース",
    "生き残り",
    "観光用トンジョンを点検する。\n\n出口まで移動してトンジョン状態を確認しよう。",
    "トンジョンの少ない皆除去\n\nトンジョンに棲息するモンスターを清掃する。",
    "レース用トンジョン検査\n\nレース用トンジョンを最も速く通過する。",
    "トンジョンで生き残り\n\n新しい観光トンジョンの機能をベータ テストする。",
    "[トンジョン探検家]がなりたい[ウェンドレル(仮名)]\n\n\n"
    "[トンジョン探検家]がなるためには\n\n"
    "限りない訓練と同僚になるための資質証明と\n\n"
    "そして\n"
    "冒険のためお金が(!)必要だ。",
    "生計のために\n\n"
    "[トンジョン探検家]がなるために\n\n"
    "先ずはイルルルしてお金を集めなければならない。",
    "[探検家]がなるための第一歩で\n\n"
    "[遊び用トンジョン]を点検する\n\n"
    "危険な(?)アルバイトを始めるけれど...",
    "アルバイトで生き残って\n\n[トンジョン探検家]ができるだろうか?",
};

/// Not translated: the Korean texts, one of them reworded.
constexpr InGameMsg::Table mMsgEn = [] {
    InGameMsg::Table table = mMsgKo;
    table[size_t(InGameMsg::which::intro_Synopsis3)] =
        "[탐험가]의 경력의 시작점인\n\n"
        "[놀이용 던젼]을 점검하는\n\n"
        "위험한(?) 아르바이트를 시작하는데...";
    return table;
}();

struct Choice {
    const InGameMsg::Table* mMsgPtr = nullptr;
};

}  // namespace

const InGameMsg::Table& InGameMsg::Msg() {
    const Choice& choice = engine::service<Choice>();
    // `choice` refers to the same object that `setLang` fills, so the pointer is set by the time
    // it is dereferenced below.
    if (!choice.mMsgPtr) setLang(engine::languageName(engine::device().language));
    return *choice.mMsgPtr;
}

void InGameMsg::setLang(std::string_view lang_) {
    // Any other name, an empty one included, selects mMsgEn, so the pointer is never left null.
    engine::service<Choice>().mMsgPtr = lang_ == "Korean" ? &mMsgKo : lang_ == "Japanese" ? &mMsgJp : &mMsgEn;
}

/*
 * Checks music, effects, voices, volumes and stored sound settings, both by direct calls and
 * through game events, taps and animation clips. Results are read from the audio sources and mixer
 * groups, from the preferences, or from the fixture's list of the clips heard. Fades and the end
 * of effects depend on time, so the tests run the UI for a while between a call and its check.
 * Battle sounds also depend on two flags that setBattle sets together.
 */
#include "app/game_flow.h"
#include "app/game_global.h"
#include "app/sound_hooks.h"
#include "app/startup/app_main.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct SoundManager : AppTest {
    SoundManager() { loadSounds(); }

    // The two flags are independent in the game's state, so a test can set one without the other.
    static void setBattle(bool onScreen, bool sceneIsCurrent) {
        gameGlobal().NowInBattle = onScreen;
        gameGlobal().main->m_CurrentType = sceneIsCurrent ? SceneType::BATTLE : SceneType::GAMEMAIN;
    }
};

TEST_F(SoundManager, MusicCrossFadesAndIsNotRestartedUnlessAsked) {
    const Ref<AudioSource> home = sounds().playMusic(BGM::home, false, true, 30);
    ui.runFor(0.5);
    // A tune that is already playing is not started again without the restart flag, and the empty
    // result tells the caller so. BGM::none gives no source either.
    EXPECT_FALSE(sounds().playMusic(BGM::home, false));
    EXPECT_FALSE(sounds().playMusic(BGM::none));

    const Ref<AudioSource> again = sounds().playMusic(BGM::home, true);
    ui.runFor(0.1);
    EXPECT_TRUE(home->isPlaying() && again->isPlaying());
    // In the middle of the fade the two volumes add up to 1: what the old source loses, the new
    // one gains.
    EXPECT_NEAR(home->volume + again->volume, 1, 1e-4);
    EXPECT_GT(again->volume, 0);
    // This brings the time since the restart to 0.35 seconds, by which the fade must be over and
    // the old source stopped.
    ui.runFor(0.25);
    EXPECT_FALSE(home->isPlaying());
    EXPECT_EQ(again->volume, 1);

    const Ref<AudioSource> slow = sounds().playMusic_Loop_Fadein(BGM::intro, 5, true);
    ui.runFor(1);
    // A usual fade would be complete by now, so a volume below one half shows that the longer
    // fade-in is in effect.
    EXPECT_LT(slow->volume, 0.5f);
}

TEST_F(SoundManager, MusicSurvivesTheRingComingRoundDuringAFade) {
    Ref<AudioSource> last;
    // No time passes between the four starts, so each begins while the fades before it are still
    // pending. A fade-out left from an earlier tune must not silence a source that a later tune
    // has taken over.
    for (const BGM tune : {BGM::home, BGM::battle, BGM::intro, BGM::battle_pvp}) last = sounds().playMusic(tune);
    ui.runFor(1);
    EXPECT_TRUE(last->isPlaying());
    EXPECT_EQ(last->volume, 1);
    EXPECT_EQ(audio().sounds().size(), 1u);
}

TEST_F(SoundManager, AddedEffectSourcesAreReusedButNotStopped) {
    const auto sourceCount = [] { return sounds().node()->getAllInChildren<AudioSource>().size(); };
    const size_t before = sourceCount();
    for (int round = 0; round < 3; ++round) {
        // The pause lets the effects of the round before finish, which frees their sources for
        // reuse.
        ui.runFor(5);
        for (int effect = 0; effect < 12; ++effect) sounds().playFx(SFX::SE_Victory);
        // Twelve effects at once need two sources more than there were at first. Rounds two and
        // three must manage with the same ones, so the total does not climb.
        EXPECT_EQ(sourceCount(), before + 2);
    }
    sounds().playMusic(BGM::home);
    sounds().stopAllSE();
    // No time has passed since the last twelve effects began. Ten are stopped, and the two in the
    // added sources go on beside the music, which makes three.
    EXPECT_EQ(audio().sounds().size(), 3u);
}

TEST_F(SoundManager, BattleEffectsNeedBothConditionsAndVoicesEither) {
    // The last number is how many of the two sounds get through. The voice needs either flag and
    // the effect needs both, so one flag gives 1 and two give 2.
    for (const auto& [onScreen, current, count] :
         {std::tuple(false, false, 0u), {true, false, 1}, {false, true, 1}, {true, true, 2}}) {
        setBattle(onScreen, current);
        sounds().playBattleVoice("aren", SITU::attack_normal, false);
        EXPECT_EQ(bool(sounds().playBattleFx(SFX::SE_Beaten)), count == 2);
        // Taking the list out also empties it, so that each case counts only its own sounds.
        EXPECT_EQ(std::exchange(heard, {}).size(), count);
    }
}

TEST_F(SoundManager, VolumesMapToDecibels) {
    sounds().setVolume_Music(0.8f);
    sounds().setVolume_Fx(0);
    // The figures fit straight lines that start at -40: 0.8 × 33 - 40 = -13.6 for music, and 0.5 ×
    // 40 - 40 = -20 for effects in the next test. The two groups thus do not share one scale.
    EXPECT_FLOAT_EQ(audio().group("BgmVolumn").decibels, -13.6f);
    EXPECT_EQ(audio().group("FxVolumn").decibels, -40);
}

TEST_F(SoundManager, AStoredSwitchIsOnOnlyWhenItHoldsOne) {
    struct Case {
        int stored;
        bool on;
    };
    for (const auto [stored, on] : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(stored);
        preferences().setInt("BGM_ON", stored);
        preferences().setInt("SOUND_FX_ON", stored);
        preferences().setFloat("MusicVolume", 0.8f);
        preferences().setFloat("FxVolume", 0.5f);
        float bgm = 0, fx = 0;
        // The outputs start as the opposite of what is expected, so a load that leaves them
        // untouched fails.
        bool bgmOn = !on, fxOn = !on;
        sounds().load_from_file(bgm, fx, bgmOn, fxOn);
        EXPECT_EQ(bgmOn, on);
        EXPECT_EQ(fxOn, on);
        sounds().load_and_apply();
        EXPECT_FLOAT_EQ(audio().group("BgmVolumn").decibels, on ? -13.6f : -40);
        EXPECT_FLOAT_EQ(audio().group("FxVolumn").decibels, on ? -20 : -40);
    }
}

TEST_F(SoundManager, SavingTheMixerLevelsLeavesTheStoredSwitches) {
    // The value 2 reads as off but is neither 0 nor 1, so a save that wrote the switch back as a
    // plain on or off would show.
    preferences().setInt("BGM_ON", 2);
    preferences().setInt("SOUND_FX_ON", 0);
    sounds().setVolume_Music(0.5f);
    sounds().setVolume_Fx(0.25f);
    sounds().save_to_file(false);
    EXPECT_EQ(preferences().getInt("BGM_ON"), 2);
    EXPECT_EQ(preferences().getInt("SOUND_FX_ON"), 0);
    EXPECT_FLOAT_EQ(preferences().getFloat("MusicVolume"), 0.5f);
    EXPECT_FLOAT_EQ(preferences().getFloat("FxVolume"), 0.25f);
    // A switch that was never stored must not be created by the save either.
    preferences().remove("BGM_ON");
    sounds().save_to_file(false);
    EXPECT_FALSE(preferences().has("BGM_ON"));
}

TEST_F(SoundManager, OnlySystemSituationsBorrowTheFirstCharactersVoice) {
    std::erase_if(sounds().allVoiceClips, [](const auto& clip) { return clip->name() == "aren_enemy_weak"; });
    // The voice data has to be built again after the clip list changes, or the removed clip could
    // still be found.
    sounds().init_voiceData();
    sounds().playVoice("aren", SITU::enemy_weak, true);
    sounds().playVoice("nobody", SITU::enemy_weak, true);
    sounds().playVoice(SITU::enemy_weak);
    EXPECT_THAT(heard, IsEmpty());
    sounds().playVoice("aren", SITU::zorvek_system_fast_battle, true);
    sounds().playSystemVoice(SITU::zorvek_system_fast_battle);
    ASSERT_EQ(heard.size(), 2u);
    // With or without a named character, a system situation leads to the same clip.
    EXPECT_EQ(heard[0], heard[1]);
}

TEST_F(SoundManager, FollowsTheMainCharacterAndGreetsWithItsVoice) {
    const auto hero = std::make_shared<PlayerUnit>(), stale = std::make_shared<PlayerUnit>();
    hero->m_character_ID = 1001;
    hero->m_character_model_name = "aren";
    userData().m_List_TotalUnit.push_back(hero);
    const auto spirit = std::make_shared<SpiritCard>();
    spirit->m_character_ID = 20001;
    spirit->m_character_name = "Ember";

    gameFlow().notify_Active_FirstScreen();
    EXPECT_THAT(heard, IsEmpty());
    // The unit passed here carries no model name. The greeting below still uses "aren", so the
    // name must come from the user's unit with the id 1001.
    gameFlow().notify_Changed_MainCharacter(1001, UnitType::ORIGIN, stale, nullptr);
    gameFlow().notify_Changed_MainCharacter(20001, UnitType::SPIRIT, nullptr, spirit);
    EXPECT_EQ(sounds().NowSpiritName, "Ember");
    gameFlow().notify_Active_FirstScreen();
    EXPECT_THAT(heard, ElementsAre("aren_game_access_home", "bgm_home"));

    // The id does not match the card's own, 20001, and the model name ends up unset.
    gameFlow().notify_Changed_MainCharacter(20002, UnitType::SPIRIT, nullptr, spirit);
    EXPECT_FALSE(sounds().NowCharModelName);
}

TEST_F(SoundManager, TheIllustrationSpeaksAtMostOnceInAWhile) {
    sounds().NowCharModelName = "aren";
    build(R"(<Node><Collider name="Character" size="2"/>
                   <Canvas><Stack script="CharClickCheck" hit="true"/></Canvas></Node>)");
    ui.tapAt({20, 20});
    EXPECT_THAT(heard, IsEmpty());
    ui.tapAt({360, 640});
    // Two taps in a row give one clip. The list is not emptied before the third tap, so the size
    // of 2 below means one more.
    ui.tapAt({360, 640});
    EXPECT_THAT(heard, ElementsAre("aren_illustration_click"));
    ui.tapAt({360, 640});
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SoundManager, ClipEventsAndButtonsNameTheirEffects) {
    const Ref<Animator> animator = build<Animator>(R"(<Node script="Sounds_ByUnit"/>)");
    // Sent before the battle flags are set. Of the four clip events in this test, just one effect
    // is heard.
    animator->clipEvent("zorvek_activist_1");
    setBattle(true, true);
    for (const char* event : {"zorvek_activist_2", "one_eyed_activist_1", "hit"}) animator->clipEvent(event);
    ui.allow("a button without an action");
    ui.tap(build(R"(<Canvas><TextButton text="Buy" sound="SE_Shop"/></Canvas>)")->child(0));
    EXPECT_THAT(heard, ElementsAre("SE_Battle_Thunder2", "SE_Shop"));
}

}  // namespace

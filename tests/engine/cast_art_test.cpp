/*
 * Checks that the sample database and the sample bundles agree. Names read by SQL are turned into
 * sprite, skeleton and controller names, which must exist in a bundle and, for figures, must also
 * play. `names` supplies the strings, `show` puts a figure from a bundle on a node, and
 * `expectPlays` drives it by stepping the fixture's engine. An animation moves on only while that
 * engine steps, so each state is read after a step.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/core/database.h"
#include "engine/core/engine.h"
#include "engine/platform/files.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

/// The sample cast's rows and art are made apart and meet only by name.
class CastArt : public testing::Test {
protected:
    // An empty result is a failure of its own: the callers loop over the names, and a loop over
    // nothing would pass unnoticed.
    std::vector<std::string> names(std::string_view sql) {
        auto found = master.column<std::string>(sql);
        EXPECT_FALSE(found.empty()) << sql;
        return found;
    }

    // A missing skeleton throws and so ends the test, since nothing after it could run. An empty
    // controller name skips the controller, as for the cut-ins.
    Ref<Animator> show(Bundle& bundle, const std::string& skeleton, const std::string& controller) {
        const auto data = bundle.load<SkeletonData>(skeleton);
        if (!data) throw std::runtime_error("no skeleton " + skeleton);
        const Ref<Node> node = Node::create(skeleton);
        node->add<Skeleton>()->setData(data);
        const Ref<Animator> animator = node->getOrAdd<Animator>();
        if (!controller.empty()) {
            animator->setController(bundle.load<AnimationController>(controller));
            EXPECT_TRUE(animator->controller()) << controller;
        }
        return animator;
    }

    // States bear the names of their triggers. One short step lets the trigger take hold; thirty
    // more of 0.05 s give the state 1.5 s to arrive in `endsIn`.
    void expectPlays(const Ref<Animator>& animator, const std::string& trigger, const std::string& endsIn) {
        animator->setTrigger(trigger);
        engine.step(0.01);
        EXPECT_EQ(animator->state(), trigger);
        EXPECT_GT(animator->stateLength(), 0) << trigger;
        for (int frame = 0; frame < 30; ++frame) engine.step(0.05);
        EXPECT_EQ(animator->state(), endsIn) << trigger;
    }

    Engine engine;
    // Must stand before the database and the bundles, whose initialisers read it: members are
    // built in the order of declaration.
    std::filesystem::path content = shareFolder() / "content";
    Database master{content / "DB.sqlite"};
    Bundle textures{"textures", content / "bundles/textures"}, sprites{"sprites", content / "bundles/sprites"};
};

TEST_F(CastArt, EveryPictureThatARowNamesExists) {
    // The query itself builds the sprite's name, so a model "mei" is looked up as "mei",
    // "team_mei" and "slot_mei".
    const std::pair<Bundle*, const char*> wanted[] = {
        {&textures, "select character_model_name from character where character_ID < 30000"},
        {&textures, "select 'team_' || character_model_name from character where character_ID < 30000"},
        {&builtinBundle(),
         "select 'sq_spirit_skill_' || character_model_name from character where character_ID < 20000"},
        {&builtinBundle(), "select 'slot_' || character_model_name from character"},
        {&builtinBundle(), "select character_battle_icon_name from character"},
        {&builtinBundle(), "select character_background from character"},
        {&builtinBundle(), "select character_activist_image_id_1 from character"},
        {&builtinBundle(), "select character_activist_image_id_2 from character"},
        {&builtinBundle(), "select item_icon_image from item where item_type_id in (20, 26)"},
        {&builtinBundle(), "select devide_skill_icon from devide_skill where devide_skill_icon != ''"},
        {&builtinBundle(), "select stage_select_image from stage"},
    };
    for (const auto& [bundle, sql] : wanted)
        for (const std::string& name : names(sql)) EXPECT_TRUE(bundle->has<Sprite>(name)) << name;
}

TEST_F(CastArt, EveryFighterAnswersTheBattlesTriggers) {
    // The union drops repeated models and adds one that need not have a row.
    for (const std::string& model : names("select character_model_name from character union select 'zorvek_chan'")) {
        SCOPED_TRACE(model);
        const auto figure = show(builtinBundle(), "sd_" + model + "_SkeletonData", "sd_" + model + "_Controller");
        for (const char* trigger : {"behit", "active1", "active2"}) expectPlays(figure, trigger, "idle");
        const auto cutIn = show(builtinBundle(), "cutin_" + model, "");
        for (const char* trigger : {"active1", "active2"}) expectPlays(cutIn, trigger, "idle");
        // Comes last, because the cut-in stays in this state instead of returning to idle.
        expectPlays(cutIn, "close", "close");
    }
}

TEST_F(CastArt, NoHeroModelBeginsAnotherSinceVoicesAreFoundByTheStart) {
    const auto models = names("select character_model_name from character where character_ID < 20000");
    // Both orders of a pair are met, so the shorter name is caught wherever its row stands. Equal
    // names pass, as a name begins with itself.
    for (const std::string& model : models)
        for (const std::string& other : models)
            EXPECT_TRUE(model == other || !other.starts_with(model)) << other << " begins with " << model;
}

TEST_F(CastArt, EveryCollectableButThePaintedOneHasAMovingIllustration) {
    constexpr std::string_view Painted = "illust_mei";  // A still picture alone, and large enough for the screens.
    const auto painting = textures.load<Sprite>("mei");
    ASSERT_TRUE(painting);
    // Ten units at 100 or more pixels each make a picture at least 1000 pixels wide.
    EXPECT_FLOAT_EQ(painting->rect.width / painting->pixelsPerUnit, 10);
    EXPECT_GE(painting->pixelsPerUnit, 100);
    for (const std::string& name :
         names("select 'illust_' || character_model_name from character where character_ID < 30000")) {
        if (name == Painted) {
            EXPECT_FALSE(sprites.has<SkeletonData>(name + "_SkeletonData"));
            continue;
        }
        const auto illustration = show(sprites, name + "_SkeletonData", name + "_Controller");
        engine.step(0.01);
        EXPECT_GT(illustration->stateLength(), 0) << name;
    }
}

}  // namespace
}  // namespace engine

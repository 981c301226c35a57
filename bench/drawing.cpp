/*
 * Times the engine's drawing in two benchmarks. One builds a scene of moving discs over a backdrop
 * and sets it against a hand-written SDL loop. Both sides take their bitmaps from the same
 * functions and their positions from placeOf, fed with the engine clock's frame number, so the
 * ratio compares the cost of drawing and not two different pictures. The other times a step plus a
 * rebuilt draw list for a fixed number of visible labels, with or without many more under an
 * inactive node.
 */
#include <benchmark/benchmark.h>

#include "bench/frames.h"
#include "engine/core/engine.h"
#include "engine/platform/display.h"
#include "engine/render/draw_order.h"
#include "engine/render/sdl.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"

namespace engine {
namespace {

using bench::median;
using bench::millisecondsToDraw;

constexpr int SpriteCount = 200, SpriteSide = 96;

Bitmap backdrop() { return {int(Screen::DesignSize.x), int(Screen::DesignSize.y), {30, 24, 70, 255}}; }

Bitmap disc() {
    Bitmap bitmap(SpriteSide, SpriteSide);
    constexpr float Radius = SpriteSide / 2.0f;
    for (int y = 0; y < SpriteSide; ++y) {
        for (int x = 0; x < SpriteSide; ++x) {
            const float distance = Vec2{float(x) - Radius, float(y) - Radius}.length();
            // The edge fades over the last 8 pixels: with a radius of 48, alpha is 1 at a distance
            // of 40, 0.5 at 44 and 0 at 48. Nearer the middle the value passes 1 and in the
            // corners it is negative, so Pixel::of is handed alphas outside 0 to 1.
            bitmap.at(x, y) = Pixel::of({1, 0.8f, 0.3f, (Radius - distance) / 8});
        }
    }
    return bitmap;
}

/// In pixels from the middle of the screen, y up.
Vec2 placeOf(int sprite, std::int64_t frame) {
    const float time = float(frame) / 30, phase = float(sprite);
    return {300 * std::sin(time + phase), 580 * std::cos(0.7f * time + 1.7f * phase)};
}

class Wanderer : public Component {
public:
    explicit Wanderer(int index) : m_index(index) {}

protected:
    void onUpdate() override {
        // placeOf answers in design pixels while nodes are placed in world units, hence the
        // division; BareLoop uses the same pixels directly.
        node()->setLocalPosition(placeOf(m_index, frameClock().frame) / Screen::DesignPixelsPerUnit);
    }

private:
    int m_index;
};

void buildSpriteScene() {
    const auto spriteOf = [](Bitmap bitmap) {
        return Sprite::create(std::make_shared<Texture>("", std::move(bitmap)));
    };
    Node::create("backdrop")->add<SpriteRenderer>()->setSprite(spriteOf(backdrop()));
    // One sprite serves all the discs, to match the single m_disc texture of BareLoop.
    const std::shared_ptr<Sprite> sprite = spriteOf(disc());
    for (int index = 0; index < SpriteCount; ++index) {
        const Ref<Node> node = Node::create("sprite");
        node->add<SpriteRenderer>()->setSprite(sprite);
        node->add<Wanderer>(index);
    }
}

/// The same picture with nothing but SDL: two draw calls a frame.
class BareLoop {
public:
    explicit BareLoop(SDL_Renderer& renderer)
        : m_renderer(&renderer), m_backdrop(upload(backdrop())), m_disc(upload(disc())) {}

    void frame(std::int64_t number) {
        SDL_RenderClear(m_renderer);
        addQuad({}, Screen::DesignSize);
        submit(m_backdrop.get());
        // The backdrop has been submitted by now, so the discs land on top of it. All of them
        // gather in the one vertex list and go out in a single call.
        for (int index = 0; index < SpriteCount; ++index) addQuad(placeOf(index, number), {SpriteSide, SpriteSide});
        submit(m_disc.get());
        SDL_RenderPresent(m_renderer);
    }

private:
    using DeviceTexture = sdl::Owned<SDL_Texture, SDL_DestroyTexture>;

    DeviceTexture upload(const Bitmap& bitmap) const {
        DeviceTexture texture(sdl::check(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                           bitmap.width, bitmap.height)));
        // SDL copies the pixels here, so the temporary bitmap passed by the constructor may die
        // afterwards.
        SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.pitch());
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return texture;
    }

    void addQuad(Vec2 place, Vec2 size) {
        // Two triangles share four corners. The base index is the vertex count before this quad's
        // corners are added, so this line must stay ahead of the loop below: the second quad gets
        // 4, 5, 6, 4, 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) m_indices.push_back(int(m_vertices.size()) + corner);
        // Turns a middle-based place with y up into SDL's top-left origin with y down. A quad of
        // the full design size at place {} starts at 0, 0.
        const Vec2 topLeft = (Screen::DesignSize - size) / 2 + Vec2{place.x, -place.y};
        for (const Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
            const Vec2 point = topLeft + size * uv;
            m_vertices.push_back({{point.x, point.y}, {255, 255, 255, 255}, {uv.x, uv.y}});
        }
    }

    void submit(SDL_Texture* texture) {
        SDL_RenderGeometry(m_renderer, texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
                           int(m_indices.size()));
        // Clearing keeps the capacity, so later frames refill both lists without allocating.
        m_vertices.clear();
        m_indices.clear();
    }

    SDL_Renderer* m_renderer;
    // Declared after m_renderer because upload, which fills these two, already reads it during
    // construction.
    DeviceTexture m_backdrop, m_disc;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

/// The two take turns frame by frame, so that a busy machine slows both alike. The ratio should stay within 1.1.
void sprites(benchmark::State& state) {
    Engine engine;
    buildSpriteScene();
    // Declared after the engine, so its textures are destroyed before the engine is.
    BareLoop bare(service<Display>().renderer());
    std::vector<double> engineTimes, bareTimes;
    for ([[maybe_unused]] const auto iteration : state) {
        engineTimes.push_back(millisecondsToDraw([&] {
            engine.step();
            service<Display>().present();
        }));
        bareTimes.push_back(millisecondsToDraw([&] { bare.frame(engine.clock().frame); }));
    }
    state.counters["frame ms"] = median(engineTimes);
    state.counters["bare_sdl ms"] = median(bareTimes);
    state.counters["ratio x"] = median(engineTimes) / median(bareTimes);
}
BENCHMARK(sprites)->Iterations(400);

/// Stepping and building the draw list, without rasterising. The argument is the number of hidden labels.
void labels(benchmark::State& state) {
    constexpr int Shown = 100;
    Engine engine;
    const Ref<Node> canvas = Node::create("canvas"), hidden = Node::create("hidden", canvas);
    canvas->add<Canvas>();
    hidden->setActive(false);
    for (int index = 0; index < Shown + state.range(0); ++index) {
        const Ref<Text> label = Node::create("label", index < Shown ? canvas : hidden)->add<Text>();
        label->node()->setSize({400, 40});
        label->setText(fmt::format("Stage {} 冒険 모험", index));
    }
    DrawList list;
    // One draw ahead of the loop keeps work done only for the first list out of the timing.
    drawScene(list);
    for ([[maybe_unused]] const auto iteration : state) {
        engine.step();
        drawScene(list);
    }
}
BENCHMARK(labels)->ArgName("hidden")->Arg(0)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

#include "engine/render/painter.h"

#include "engine/core/log.h"
#include "engine/render/sdl.h"

namespace engine {
namespace {

using DeviceTexture = sdl::Owned<SDL_Texture, SDL_DestroyTexture>;

/// Copies that go unused for this many frames are released; the PNG is decoded again when next drawn.
constexpr int IdleFrames = 3600;

struct Upload {
    std::weak_ptr<const Texture> source;
    /// Empty for a damaged picture, which is reported once and never drawn.
    DeviceTexture copy;
    std::size_t patchesSent = 0;
    int lastUsed = 0;
};

SDL_Rect wholePixels(const Rect& rect) {
    const auto rounded = [](float value) { return int(std::lround(value)); };
    const int left = rounded(rect.x), top = rounded(rect.y);
    return {left, top, rounded(rect.max().x) - left, rounded(rect.max().y) - top};
}

DeviceTexture send(SDL_Renderer& renderer, const Texture& texture, int reduction) {
    Bitmap bitmap = texture.decode();
    for (int step = 0; step < reduction; ++step) bitmap = bitmap.halved();
    if (texture.patches().empty()) bitmap.bleedEdges();
    DeviceTexture copy(sdl::check(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height)));
    sdl::check(SDL_UpdateTexture(copy.get(), nullptr, bitmap.pixels.data(), bitmap.pitch()));
    SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeLinear);
    return copy;
}

void sendNewPatches(const Texture& texture, Upload& upload) {
    for (; upload.patchesSent < texture.patches().size(); ++upload.patchesSent) {
        const SDL_Rect patch = wholePixels(texture.patches()[upload.patchesSent]);
        SDL_UpdateTexture(upload.copy.get(), &patch, &texture.bitmap().at(patch.x, patch.y), texture.bitmap().pitch());
    }
}

bool isSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool isUpright(const DrawList::Point* corners) {
    const auto meet = [&](int one, int other) {
        return corners[one].position.x == corners[other].position.x ||
               corners[one].position.y == corners[other].position.y;
    };
    return meet(0, 1) && meet(1, 2) && meet(2, 3) && meet(3, 0);
}

/// The software renderer draws an upright quad as a rectangle whose corner and size it cuts to whole pixels each, so
/// that neighbours which meet between two pixels leave a dark gap there, and glyphs shift by up to a pixel. Given whole
/// pixels, it draws them as they are, and shared edges stay shared.
const DrawList::Point* onWholePixels(const DrawList::Point* points, int quadCount, std::vector<DrawList::Point>& copy) {
    copy.assign(points, points + 4 * std::size_t(quadCount));
    for (std::size_t quad = 0; quad < copy.size(); quad += 4) {
        if (!isUpright(&copy[quad])) continue;
        for (std::size_t corner = quad; corner < quad + 4; ++corner) {
            Vec2& position = copy[corner].position;
            position = {std::round(position.x), std::round(position.y)};
        }
    }
    return copy.data();
}

/// A picture holds its colours multiplied by their opacity, as blending onto a clear picture leaves them.
const SDL_BlendMode Premultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

}  // namespace

struct Painter::State {
    SDL_Renderer& renderer;
    std::map<std::pair<const Texture*, int>, Upload> uploads;
    std::vector<int> indices;
    /// Whether quads are put on whole pixels first, and where they are.
    bool wholePixelsOnly = isSoftware(renderer);
    std::vector<DrawList::Point> snapped;
    int frame = 0;
    /// The one picture that a faded group is drawn into, of the list's size.
    DeviceTexture picture;
    SDL_Point pictureSize{};
    bool premultiplied = true;

    /// From here on draws into the picture, cleared.
    void beginPicture(const DrawList& list) {
        const SDL_Rect size = wholePixels(Rect::between({}, list.screenSize()));
        if (!picture || pictureSize.x != size.w || pictureSize.y != size.h) {
            picture.reset();
            picture = DeviceTexture(sdl::check(
                SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.w, size.h)));
            pictureSize = {size.w, size.h};
            SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeNearest);
            // A renderer without custom blending darkens the picture's soft edges a little.
            premultiplied = SDL_SetTextureBlendMode(picture.get(), Premultiplied) == 0;
            if (!premultiplied) SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        }
        sdl::check(SDL_SetRenderTarget(&renderer, picture.get()));
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 0);
        SDL_RenderClear(&renderer);
    }

    /// Lays the picture on the target at this opacity, and draws on the target again.
    void endPicture(SDL_Texture* target, const SDL_Rect& viewport, float alpha) {
        sdl::check(SDL_SetRenderTarget(&renderer, target));
        SDL_RenderSetViewport(&renderer, &viewport);
        SDL_RenderSetClipRect(&renderer, nullptr);
        const Uint8 opacity = Pixel::byte(alpha), shade = premultiplied ? opacity : 255;
        SDL_SetTextureColorMod(picture.get(), shade, shade, shade);
        SDL_SetTextureAlphaMod(picture.get(), opacity);
        SDL_RenderCopy(&renderer, picture.get(), nullptr, nullptr);
    }

    SDL_Texture* copyOf(const Texture& texture, int reduction) {
        const auto [entry, isNew] = uploads.try_emplace({&texture, reduction});
        Upload& upload = entry->second;
        if (isNew) {
            upload.source = texture.weak_from_this();
            upload.patchesSent = texture.patches().size();
            guard("texture", [&] { upload.copy = send(renderer, texture, reduction); });
        }
        if (upload.copy) sendNewPatches(texture, upload);
        upload.lastUsed = frame;
        return upload.copy.get();
    }

    void draw(const DrawList& list, const DrawList::Batch& batch) {
        const DrawList::State& state = batch.state;
        SDL_Texture* texture = state.texture ? copyOf(*state.texture, state.reduction) : nullptr;
        if (state.texture && !texture) return;

        const SDL_BlendMode blend = state.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(&renderer, blend);
        const SDL_Rect clip =
            wholePixels({state.clip.x, list.screenSize().y - state.clip.max().y, state.clip.width, state.clip.height});
        // SDL takes an empty rectangle for no clipping at all.
        if (SDL_RectEmpty(&clip)) return;
        SDL_RenderSetClipRect(&renderer, &clip);

        for (int quad = int(indices.size() / 6); quad < batch.quadCount; ++quad) {
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * quad + corner);
        }
        const DrawList::Point* points = &list.points()[4 * std::size_t(batch.firstQuad)];
        if (wholePixelsOnly) points = onWholePixels(points, batch.quadCount, snapped);
        const DrawList::Point& first = *points;
        constexpr int Stride = sizeof(first);
        SDL_RenderGeometryRaw(&renderer, texture, &first.position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                              4 * batch.quadCount, indices.data(), 6 * batch.quadCount, sizeof(int));
    }
};

Painter::Painter(SDL_Renderer& renderer) : m_state(std::make_unique<State>(renderer)) {}

Painter::~Painter() = default;

void Painter::paint(const DrawList& list, Vec2 corner) {
    // Before any lookup, because a new texture may have taken a dead one's address.
    std::erase_if(m_state->uploads, [frame = ++m_state->frame](const auto& entry) {
        return entry.second.source.expired() || frame - entry.second.lastUsed > IdleFrames;
    });

    SDL_Renderer* renderer = &m_state->renderer;
    SDL_Texture* const target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect viewport = wholePixels(Rect::between(corner, corner + list.screenSize()));
    SDL_RenderSetViewport(renderer, &viewport);
    int picture = -1;
    const auto turnTo = [&](int next) {
        if (picture >= 0) m_state->endPicture(target, viewport, list.pictures().at(std::size_t(picture)));
        if (next >= 0) m_state->beginPicture(list);
        picture = next;
    };
    for (const DrawList::Batch& batch : list.batches()) {
        if (batch.state.picture != picture) turnTo(batch.state.picture);
        m_state->draw(list, batch);
    }
    turnTo(-1);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
}

void Painter::forgetTextures() {
    m_state->uploads.clear();
    m_state->picture.reset();
}

std::vector<std::shared_ptr<const Texture>> Painter::uploadedTextures() const {
    std::vector<std::shared_ptr<const Texture>> textures;
    for (const auto& [key, upload] : m_state->uploads) {
        auto texture = upload.source.lock();
        if (texture && (textures.empty() || textures.back() != texture)) textures.push_back(std::move(texture));
    }
    return textures;
}

}  // namespace engine

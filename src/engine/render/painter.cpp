#include "engine/render/painter.h"

#include <algorithm>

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
    /// Of the copy's pixels.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
};

SDL_Rect wholePixels(const Rect& rect) {
    const auto rounded = [](float value) { return int(std::lround(value)); };
    const int left = rounded(rect.x), top = rounded(rect.y);
    return {left, top, rounded(rect.max().x) - left, rounded(rect.max().y) - top};
}

constexpr float SubpixelStep = DrawList::SubpixelStep;
constexpr float MeetingDistance = DrawList::MeetingDistance;

/// The pixels whose centres the rectangle holds, its edges included, with room for an edge moved by a subpixel. A quad
/// within the rectangle fills none but these, on either renderer and however each settles a centre on an edge, so that
/// what a clip hides stays hidden.
SDL_Rect centresWithin(const Rect& rect) {
    const auto first = [](float low) { return int(std::ceil(low - 0.5f - SubpixelStep)); };
    const auto end = [](float high) { return int(std::floor(high + 0.5f + SubpixelStep)); };
    const int left = first(rect.x), top = first(rect.y);
    return {left, top, end(rect.max().x) - left, end(rect.max().y) - top};
}

/// How an upright quad on whole pixels lays its picture: which way each of its axes runs through the picture. A quad
/// whose picture is mirrored, upside down or turned by quarters is drawn from a copy of the picture laid its way, as
/// a plain quad: the software renderer draws such a quad as two triangles that sample a texel apart along the seam
/// between them. 0 is the plain way; the others set these bits.
enum Turn { Plain = 0, AcrossSwapped = 1, LeftToRight = 2, TopToBottom = 4, Unknown = -1 };

/// The picture laid as a quad of that turn shows it, so that the quad draws it plainly.
Bitmap turned(const Bitmap& bitmap, int turn) {
    const bool swapped = (turn & AcrossSwapped) != 0;
    Bitmap laid(swapped ? bitmap.height : bitmap.width, swapped ? bitmap.width : bitmap.height);
    for (int y = 0; y < laid.height; ++y) {
        for (int x = 0; x < laid.width; ++x) {
            const int across = (turn & LeftToRight) != 0 ? laid.width - 1 - x : x;
            const int down = (turn & TopToBottom) != 0 ? laid.height - 1 - y : y;
            laid.at(x, y) = swapped ? bitmap.at(down, across) : bitmap.at(across, down);
        }
    }
    return laid;
}

/// Sends the pixels of a bitmap, which start at `first`, to the part of the copy, in the copy's format.
int sendPixels(SDL_Texture& copy, Uint32 format, const SDL_Rect& part, const Pixel* first, int pitch) {
    if (format == SDL_PIXELFORMAT_RGBA32) return SDL_UpdateTexture(&copy, &part, first, pitch);
    std::vector<Uint32> converted(std::size_t(part.w) * std::size_t(part.h));
    const int convertedPitch = part.w * int(sizeof(Uint32));
    if (SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, first, pitch, format, converted.data(),
                          convertedPitch) != 0)
        return -1;
    return SDL_UpdateTexture(&copy, &part, converted.data(), convertedPitch);
}

DeviceTexture send(SDL_Renderer& renderer, const Texture& texture, int reduction, int turn, Uint32 format) {
    Bitmap bitmap = texture.decode();
    for (int step = 0; step < reduction; ++step) bitmap = bitmap.halved();
    if (texture.patches().empty()) bitmap.bleedEdges();
    if (turn != 0) bitmap = turned(bitmap, turn);
    DeviceTexture copy(
        sdl::check(SDL_CreateTexture(&renderer, format, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height)));
    sdl::check(sendPixels(*copy, format, {0, 0, bitmap.width, bitmap.height}, bitmap.pixels.data(), bitmap.pitch()));
    SDL_SetTextureScaleMode(copy.get(), texture.pixelForPixel() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return copy;
}

void sendNewPatches(const Texture& texture, Upload& upload) {
    for (; upload.patchesSent < texture.patches().size(); ++upload.patchesSent) {
        const SDL_Rect patch = wholePixels(texture.patches()[upload.patchesSent]);
        sendPixels(*upload.copy, upload.format, patch, &texture.bitmap().at(patch.x, patch.y),
                   texture.bitmap().pitch());
    }
}

bool isSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

/// The format of the copies of opaque pictures drawn without blending. The software renderer copies pixels of the
/// window's own format as they are but converts others one by one, and an opaque picture needs no alpha, so there they
/// take the window's format. One that blends, as while it fades, is copied in the usual format: the renderer blends
/// and stretches those alike whether a quad is drawn whole or in parts, and these not.
Uint32 opaqueFormatFor(SDL_Renderer& renderer) {
    SDL_Window* window = isSoftware(renderer) ? SDL_RenderGetWindow(&renderer) : nullptr;
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : SDL_PIXELFORMAT_UNKNOWN;
    const bool fits =
        SDL_BYTESPERPIXEL(format) == 4 && SDL_BITSPERPIXEL(format) == 24 && !SDL_ISPIXELFORMAT_ALPHA(format);
    return fits ? format : SDL_PIXELFORMAT_RGBA32;
}

/// The quad's left and top, right and bottom edges.
std::pair<Vec2, Vec2> extentOf(const DrawList::Point* corners) {
    Vec2 low = corners[0].position, high = low;
    for (int corner = 1; corner < 4; ++corner) {
        low = {std::min(low.x, corners[corner].position.x), std::min(low.y, corners[corner].position.y)};
        high = {std::max(high.x, corners[corner].position.x), std::max(high.y, corners[corner].position.y)};
    }
    return {low, high};
}

/// The software renderer draws an upright quad as a rectangle whose corner and size it cuts to whole pixels each, so
/// that neighbours which meet between two pixels leave a dark gap there, and glyphs shift by up to a pixel. Given whole
/// pixels, it draws them as they are, and shared edges stay shared. Halves go up, also below zero, so that a quad lands
/// on the same pixels wherever the corner of the picture that it is drawn into lies.
const DrawList::Point* onWholePixels(const DrawList::Point* points, int quadCount, std::vector<DrawList::Point>& copy) {
    const auto snapped = [](float value) {
        // First to the grid of MeetingDistance, so that a half that a turn left a rounding error off still goes up.
        const float settled = std::round(value / MeetingDistance) * MeetingDistance, whole = std::floor(settled);
        return settled - whole < 0.5f ? whole : whole + 1;
    };
    // Each corner goes to its edge's pixel, so that corners a rounding error apart land on the same one.
    const auto edge = [&](float value, float low, float high) {
        return snapped(std::abs(value - low) <= std::abs(value - high) ? low : high);
    };
    copy.assign(points, points + 4 * std::size_t(quadCount));
    for (std::size_t quad = 0; quad < copy.size(); quad += 4) {
        if (!DrawList::isUpright(&copy[quad])) continue;
        const auto [low, high] = extentOf(&copy[quad]);
        for (std::size_t corner = quad; corner < quad + 4; ++corner) {
            Vec2& position = copy[corner].position;
            position = {edge(position.x, low.x, high.x), edge(position.y, low.y, high.y)};
        }
    }
    return copy.data();
}

/// `Unknown` unless the quad is upright and its picture a rectangle that lines up with it.
int turnOf(const DrawList::Point* corners) {
    if (!DrawList::isUpright(corners)) return Unknown;
    const auto axisOf = [&](int corner) -> std::optional<std::pair<bool, bool>> {
        const Vec2 moved = corners[corner].position - corners[0].position, along = corners[corner].uv - corners[0].uv;
        const float way = moved.x != 0 ? moved.x : moved.y;
        if ((moved.x != 0) == (moved.y != 0) || (along.x != 0) == (along.y != 0)) return std::nullopt;
        const bool acrossU = along.x != 0;
        // Whether the quad's axis runs along u (or v) and whether the picture runs backwards along it.
        return std::pair{acrossU, (acrossU ? along.x : along.y) * way < 0};
    };
    const auto first = axisOf(1), second = axisOf(3);
    if (!first || !second || first->first == second->first) return Unknown;
    const bool firstIsX = corners[1].position.x != corners[0].position.x;
    const auto [xAlongU, xBack] = firstIsX ? *first : *second;
    const bool yBack = (firstIsX ? *second : *first).second;
    return (xAlongU ? 0 : AcrossSwapped) | (xBack ? LeftToRight : 0) | (yBack ? TopToBottom : 0);
}

/// Gives the quad the texture coordinates of the copy of its picture laid its way, and its corners the order of a plain
/// quad's, from the top left clockwise, in which the software renderer sees a rectangle.
void straighten(DrawList::Point* corners, int turn) {
    const auto [low, high] = extentOf(corners);
    std::array<DrawList::Point, 4> plain;
    for (int corner = 0; corner < 4; ++corner) {
        DrawList::Point point = corners[corner];
        const Vec2 along = (turn & AcrossSwapped) != 0 ? Vec2{point.uv.y, point.uv.x} : point.uv;
        point.uv = {(turn & LeftToRight) != 0 ? 1 - along.x : along.x,
                    (turn & TopToBottom) != 0 ? 1 - along.y : along.y};
        const bool right = point.position.x == high.x, bottom = point.position.y == high.y;
        plain[bottom ? (right ? 2 : 3) : (right ? 1 : 0)] = point;
    }
    std::ranges::copy(plain, corners);
}

/// Of a quad on whole pixels.
SDL_Rect boundsOf(const DrawList::Point* corners) {
    const auto [low, high] = extentOf(corners);
    return {int(low.x), int(low.y), int(high.x - low.x), int(high.y - low.y)};
}

/// An upright quad of one colour whose picture is neither mirrored nor turned: one that the software renderer
/// stretches as a rectangle.
bool isPlainRectangle(const DrawList::Point* corners) {
    if (!DrawList::isUpright(corners)) return false;
    const DrawList::Point& first = corners[0];
    for (int corner = 1; corner < 4; ++corner) {
        const DrawList::Point& other = corners[corner];
        const Vec2 moved = other.position - first.position, turned = other.uv - first.uv;
        const bool sameWay = moved.x * turned.x >= 0 && moved.y * turned.y >= 0 && (moved.x == 0) == (turned.x == 0) &&
                             (moved.y == 0) == (turned.y == 0);
        if (other.color != first.color || !sameWay) return false;
    }
    return true;
}

/// The software renderer draws a plain rectangle cut by a clip by stretching only the part that shows, from a part
/// of the picture that it cuts to whole texels, and so with a scale of its own: what shows moves by up to a texel as
/// an edge of the clip passes. Such a quad is stretched whole apart, as the renderer stretches an uncut one, and the
/// part that shows is laid without stretching. (A mirrored or turned one the renderer stretches whole itself.)
bool stretchesWhatShowsAlone(const DrawList::Point* corners, const SDL_Rect& shown) {
    const SDL_Rect bounds = boundsOf(corners);
    SDL_Rect common;
    return isPlainRectangle(corners) && !SDL_RectEmpty(&bounds) && SDL_IntersectRect(&bounds, &shown, &common) &&
           !SDL_RectEquals(&common, &bounds);
}

/// Larger quads are left to the renderer as they are, rather than stretched into a picture of their size.
constexpr int LargestStretched = 4096;

/// A picture holds its colours multiplied by their opacity, as blending onto a clear picture leaves them.
const SDL_BlendMode Premultiplied =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

/// Pictures grow in steps of this many pixels each way, so that a window dragged wider grows them only now and then.
constexpr int PictureStep = 256;

/// Room for `wanted`, and never less than before.
SDL_Point grown(SDL_Point had, SDL_Point wanted) {
    const auto each = [](int before, int needed) {
        return std::max(before, (needed + PictureStep - 1) / PictureStep * PictureStep);
    };
    return {each(had.x, wanted.x), each(had.y, wanted.y)};
}

SDL_Rect outwards(const Rect& rect) {
    const int left = int(std::floor(rect.x)), top = int(std::floor(rect.y));
    return {left, top, int(std::ceil(rect.max().x)) - left, int(std::ceil(rect.max().y)) - top};
}

DeviceTexture createTexture(SDL_Renderer& renderer, SDL_TextureAccess access, SDL_Point size) {
    DeviceTexture texture(sdl::check(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, access, size.x, size.y)));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

/// Gives the colours of a picture drawn on a clear one back their own strength, as a renderer without custom blending
/// needs them to lay the picture. Light that additive parts left beyond what the picture's opacity can carry, all of
/// it where nothing opaque lies beneath, goes to `light`, to be added on its own. Answers whether any did.
bool divideByAlpha(std::vector<Pixel>& pixels, std::vector<Pixel>& light) {
    bool lit = false;
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        Pixel& pixel = pixels[at];
        if (pixel.a == 255) continue;
        const int alpha = pixel.a;
        const auto beyond = [alpha](std::uint8_t value) { return std::uint8_t(std::max(0, int(value) - alpha)); };
        const Pixel extra{beyond(pixel.r), beyond(pixel.g), beyond(pixel.b), 255};
        if (extra.r != 0 || extra.g != 0 || extra.b != 0) {
            if (!lit) light.assign(pixels.size(), Pixel{0, 0, 0, 0});
            lit = true;
            light[at] = extra;
        }
        if (alpha == 0) continue;
        const auto divided = [alpha](std::uint8_t value) {
            return std::uint8_t(std::min(255, (int(value) * 255 + alpha / 2) / alpha));
        };
        pixel = {divided(pixel.r), divided(pixel.g), divided(pixel.b), pixel.a};
    }
    return lit;
}

/// What a picture at one depth of nesting is drawn into. It only grows, so that the memory of a fade does not depend on
/// how many sizes the screen has had; each picture uses its top left part.
struct PictureStore {
    DeviceTexture drawn;
    /// Where the renderer cannot blend premultiplied colours: the drawn part with its colours divided by alpha, and
    /// the light that this leaves out, made when some is first left.
    DeviceTexture straight, light;
    std::vector<Pixel> pixels, lightPixels;
    SDL_Point capacity{};
};

struct OpenPicture {
    int index = -1;
    /// Of the screen, in whole pixels from its top left corner.
    SDL_Rect area{};
};

}  // namespace

struct Painter::State {
    SDL_Renderer& renderer;
    /// By texture, reduction and turn.
    std::map<std::tuple<const Texture*, int, int>, Upload> uploads;
    std::vector<int> indices;
    std::vector<DrawList::Point> moved;
    /// Whether quads are put on whole pixels first, and where they are.
    bool wholePixelsOnly = isSoftware(renderer);
    Uint32 opaqueFormat = opaqueFormatFor(renderer);
    std::vector<DrawList::Point> snapped;
    std::vector<int> turns;
    /// What the clip of the batch being drawn lets through, around what an opaque picture drawn later hides.
    std::vector<SDL_Rect> parts;
    int frame = 0;
    /// One for each depth of pictures inside pictures.
    std::vector<PictureStore> stores;
    /// Whether the renderer blends a picture's premultiplied colours; the software renderer does not.
    bool premultiplied = true;
    /// Innermost last.
    std::vector<OpenPicture> open;
    /// The screen's target and its place on it, for the frame being painted.
    SDL_Texture* screen = nullptr;
    SDL_Rect viewport{};
    /// What a quad is stretched into apart. It has the format of the pictures, as the renderer's own picture for
    /// a stretched quad has, so that laying it blends alike.
    DeviceTexture stretched;
    SDL_Point stretchedCapacity{};

    PictureStore& storeFor(std::size_t depth, SDL_Point size) {
        if (stores.size() <= depth) stores.resize(depth + 1);
        PictureStore& store = stores[depth];
        if (store.drawn && size.x <= store.capacity.x && size.y <= store.capacity.y) return store;
        store = {.capacity = grown(store.capacity, size)};
        store.drawn = createTexture(renderer, SDL_TEXTUREACCESS_TARGET, store.capacity);
        premultiplied = SDL_SetTextureBlendMode(store.drawn.get(), Premultiplied) == 0;
        if (!premultiplied) {
            store.straight = createTexture(renderer, SDL_TEXTUREACCESS_STATIC, store.capacity);
            SDL_SetTextureBlendMode(store.straight.get(), SDL_BLENDMODE_BLEND);
        }
        return store;
    }

    /// Draws on the innermost open picture, or on the screen.
    void target() {
        if (open.empty()) {
            sdl::check(SDL_SetRenderTarget(&renderer, screen));
            SDL_RenderSetViewport(&renderer, &viewport);
        } else {
            sdl::check(SDL_SetRenderTarget(&renderer, stores[open.size() - 1].drawn.get()));
            SDL_RenderSetViewport(&renderer, nullptr);
        }
        SDL_RenderSetClipRect(&renderer, nullptr);
    }

    SDL_Point origin() const { return open.empty() ? SDL_Point{} : SDL_Point{open.back().area.x, open.back().area.y}; }

    /// From here on draws into a cleared picture of the size of what it holds.
    void beginPicture(const DrawList& list, int index) {
        const SDL_Rect area = outwards(list.pictures().at(std::size_t(index)).bounds);
        storeFor(open.size(), {area.w, area.h});
        open.push_back({index, area});
        target();
        const SDL_Rect used{0, 0, area.w, area.h};
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(&renderer, &used);
    }

    /// Lays the innermost picture at its opacity into the picture around it, or onto the screen.
    void endPicture(const DrawList& list) {
        const OpenPicture ended = open.back();
        PictureStore& store = stores[open.size() - 1];
        const SDL_Rect used{0, 0, ended.area.w, ended.area.h};
        SDL_Texture* laid = store.drawn.get();
        bool lit = false;
        if (!premultiplied) {
            store.pixels.resize(std::size_t(used.w) * std::size_t(used.h));
            const int pitch = used.w * int(sizeof(Pixel));
            sdl::check(SDL_RenderReadPixels(&renderer, &used, SDL_PIXELFORMAT_RGBA32, store.pixels.data(), pitch));
            lit = divideByAlpha(store.pixels, store.lightPixels);
            sdl::check(SDL_UpdateTexture(store.straight.get(), &used, store.pixels.data(), pitch));
            laid = store.straight.get();
            if (lit) sendLight(store, used);
        }
        open.pop_back();
        target();
        const SDL_Point at = origin();
        const SDL_Rect place{ended.area.x - at.x, ended.area.y - at.y, used.w, used.h};
        const Uint8 opacity = Pixel::byte(list.pictures().at(std::size_t(ended.index)).alpha);
        const Uint8 shade = premultiplied ? opacity : 255;
        SDL_SetTextureColorMod(laid, shade, shade, shade);
        SDL_SetTextureAlphaMod(laid, opacity);
        SDL_RenderCopy(&renderer, laid, &used, &place);
        if (lit) {
            SDL_SetTextureColorMod(store.light.get(), opacity, opacity, opacity);
            SDL_RenderCopy(&renderer, store.light.get(), &used, &place);
        }
    }

    void sendLight(PictureStore& store, const SDL_Rect& used) {
        if (!store.light) {
            store.light = createTexture(renderer, SDL_TEXTUREACCESS_STATIC, store.capacity);
            SDL_SetTextureBlendMode(store.light.get(), SDL_BLENDMODE_ADD);
        }
        const int pitch = used.w * int(sizeof(Pixel));
        sdl::check(SDL_UpdateTexture(store.light.get(), &used, store.lightPixels.data(), pitch));
    }

    /// Ends the pictures that do not hold `next` and begins those that hold it, outermost first.
    void turnTo(const DrawList& list, int next) {
        std::vector<int> holding;
        for (int picture = next; picture >= 0; picture = list.pictures().at(std::size_t(picture)).around)
            holding.insert(holding.begin(), picture);
        while (!open.empty() && (open.size() > holding.size() || holding[open.size() - 1] != open.back().index))
            endPicture(list);
        for (std::size_t depth = open.size(); depth < holding.size(); ++depth) beginPicture(list, holding[depth]);
    }

    /// `unblended` for an opaque picture drawn without blending.
    SDL_Texture* copyOf(const Texture& texture, int reduction, bool unblended, int turn = Plain) {
        const auto [entry, isNew] = uploads.try_emplace({&texture, reduction, turn});
        Upload& upload = entry->second;
        // A turned copy takes what is painted on its texture by being made anew, and so does one whose format changes:
        // as its picture starts or stops blending, or is no longer said to be opaque.
        const bool painted = turn != Plain && upload.patchesSent < texture.patches().size();
        const Uint32 format = unblended && texture.opaque() ? opaqueFormat : SDL_PIXELFORMAT_RGBA32;
        if (isNew || (upload.copy && (painted || format != upload.format))) {
            upload.source = texture.weak_from_this();
            upload.patchesSent = texture.patches().size();
            upload.format = format;
            guard("texture", [&] { upload.copy = send(renderer, texture, reduction, turn, format); });
        }
        if (upload.copy) sendNewPatches(texture, upload);
        upload.lastUsed = frame;
        return upload.copy.get();
    }

    /// The batch's points, moved to the open picture's corner.
    const DrawList::Point* pointsOf(const DrawList& list, const DrawList::Batch& batch) {
        const DrawList::Point* points = &list.points()[4 * std::size_t(batch.firstQuad)];
        if (open.empty()) return points;
        const SDL_Point at = origin();
        moved.assign(points, points + 4 * std::size_t(batch.quadCount));
        for (DrawList::Point& point : moved) point.position = point.position - Vec2{float(at.x), float(at.y)};
        return moved.data();
    }

    /// Whether the batch is of an opaque texture in full colour on the screen itself, which needs no blending.
    bool covers(const DrawList& list, const DrawList::Batch& batch) const {
        const DrawList::State& state = batch.state;
        if (!state.texture || !state.texture->opaque() || state.blend != Blend::Alpha || !open.empty()) return false;
        const auto first = list.points().begin() + 4 * std::ptrdiff_t(batch.firstQuad);
        return std::all_of(first, first + 4 * std::ptrdiff_t(batch.quadCount),
                           [](const DrawList::Point& point) { return point.color.a == 255; });
    }

    /// Whether the opaque picture that hides the batch, whole or in its hole, is drawn: that its copy is there.
    bool hidden(const DrawList& list, const DrawList::Batch& batch) {
        if (batch.coveredBy < 0) return false;
        const DrawList::State& cover = list.batches().at(std::size_t(batch.coveredBy)).state;
        return copyOf(*cover.texture, cover.reduction, true) != nullptr;
    }

    /// Gives `parts` what the clip lets through around the hole: above, below, left and right of it.
    void cutAround(const SDL_Rect& clip, const SDL_Rect& hole) {
        parts.clear();
        SDL_Rect inside;
        if (!SDL_IntersectRect(&clip, &hole, &inside)) return parts.push_back(clip);
        const int right = clip.x + clip.w, bottom = clip.y + clip.h;
        const std::array around{SDL_Rect{clip.x, clip.y, clip.w, inside.y - clip.y},
                                SDL_Rect{clip.x, inside.y + inside.h, clip.w, bottom - inside.y - inside.h},
                                SDL_Rect{clip.x, inside.y, inside.x - clip.x, inside.h},
                                SDL_Rect{inside.x + inside.w, inside.y, right - inside.x - inside.w, inside.h}};
        // SDL takes an empty rectangle for no clipping at all.
        for (const SDL_Rect& part : around)
            if (!SDL_RectEmpty(&part)) parts.push_back(part);
    }

    void draw(const DrawList& list, const DrawList::Batch& batch) {
        const bool covered = hidden(list, batch);
        if (covered && batch.hole.empty()) return;
        const DrawList::State& state = batch.state;
        const bool unblended = covers(list, batch);
        SDL_Texture* texture = state.texture ? copyOf(*state.texture, state.reduction, unblended) : nullptr;
        if (state.texture && !texture) return;

        const SDL_BlendMode blend = unblended                        ? SDL_BLENDMODE_NONE
                                    : state.blend == Blend::Additive ? SDL_BLENDMODE_ADD
                                                                     : SDL_BLENDMODE_BLEND;
        texture ? SDL_SetTextureBlendMode(texture, blend) : SDL_SetRenderDrawBlendMode(&renderer, blend);
        const SDL_Point at = origin();
        const SDL_Rect clip =
            centresWithin({state.clip.x - float(at.x), list.screenSize().y - state.clip.max().y - float(at.y),
                           state.clip.width, state.clip.height});
        // SDL takes an empty rectangle for no clipping at all.
        if (SDL_RectEmpty(&clip)) return;
        const Rect& hole = batch.hole;
        cutAround(clip, covered ? SDL_Rect{int(hole.x) - at.x, int(hole.y) - at.y, int(hole.width), int(hole.height)}
                                : SDL_Rect{});
        if (parts.empty()) return;
        const bool holed = parts.size() > 1 || !SDL_RectEquals(&parts[0], &clip);

        for (int quad = int(indices.size() / 6); quad < batch.quadCount; ++quad) {
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(4 * quad + corner);
        }
        const DrawList::Point* points = pointsOf(list, batch);
        if (!wholePixelsOnly) return drawInParts(texture, points, batch.quadCount);
        points = onWholePixels(points, batch.quadCount, snapped);
        if (!texture) return drawInParts(texture, points, batch.quadCount);
        straightenTurnedQuads(batch.quadCount);
        const auto copyTurned = [&](int turn) {
            SDL_Texture* copy = turn == Plain ? texture : copyOf(*state.texture, state.reduction, unblended, turn);
            if (copy) SDL_SetTextureBlendMode(copy, blend);
            return copy;
        };
        SDL_Rect shown;
        const SDL_Rect targetArea = open.empty() ? SDL_Rect{0, 0, viewport.w, viewport.h}
                                                 : SDL_Rect{0, 0, open.back().area.w, open.back().area.h};
        SDL_IntersectRect(&clip, &targetArea, &shown);
        // In runs of quads of one turn that the renderer may cut as it likes, and apart for the others.
        int run = 0;
        for (int quad = 0; quad <= batch.quadCount; ++quad) {
            const DrawList::Point* corners = points + 4 * quad;
            const bool last = quad == batch.quadCount,
                       alone = !last && (holed ? isPlainRectangle(corners) : stretchesWhatShowsAlone(corners, shown));
            if (!last && !alone && turns[quad] == turns[run]) continue;
            if (SDL_Texture* copy = copyTurned(turns[run])) drawInParts(copy, points + 4 * run, quad - run);
            run = quad;
            if (!alone) continue;
            if (SDL_Texture* copy = copyTurned(turns[quad])) stretchApart(*copy, corners, blend);
            run = quad + 1;
        }
    }

    /// Gives each mirrored or turned quad of the batch the coordinates of a copy of the picture laid its way, and every
    /// quad that lines up with its picture the corners' order of a plain one, from the top left: one whose corners
    /// start elsewhere, as the quarters of a round fill do, the renderer draws otherwise when a clip cuts it than
    /// whole.
    void straightenTurnedQuads(int quadCount) {
        turns.assign(std::size_t(quadCount) + 1, Plain);
        for (int quad = 0; quad < quadCount; ++quad) {
            DrawList::Point* corners = &snapped[4 * std::size_t(quad)];
            const int turn = turnOf(corners);
            if (turn == Unknown) continue;
            straighten(corners, turn);
            turns[std::size_t(quad)] = turn;
        }
    }

    /// Within each of `parts`.
    void drawInParts(SDL_Texture* texture, const DrawList::Point* points, int quadCount) {
        if (quadCount == 0) return;
        for (const SDL_Rect& part : parts) {
            SDL_RenderSetClipRect(&renderer, &part);
            drawQuads(texture, points, quadCount);
        }
    }

    void drawQuads(SDL_Texture* texture, const DrawList::Point* points, int quadCount) {
        if (quadCount == 0) return;
        const DrawList::Point& first = *points;
        constexpr int Stride = sizeof(first);
        SDL_RenderGeometryRaw(&renderer, texture, &first.position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                              4 * quadCount, indices.data(), 6 * quadCount, sizeof(int));
    }

    /// Stretches the whole quad into a picture of its size, then lays what each of `parts` lets through.
    void stretchApart(SDL_Texture& texture, const DrawList::Point* corners, SDL_BlendMode blend) {
        const SDL_Rect bounds = boundsOf(corners);
        if (bounds.w > LargestStretched || bounds.h > LargestStretched) return drawInParts(&texture, corners, 1);
        growStretched({bounds.w, bounds.h});
        sdl::check(SDL_SetRenderTarget(&renderer, stretched.get()));
        SDL_RenderSetViewport(&renderer, nullptr);
        SDL_RenderSetClipRect(&renderer, nullptr);
        std::array<DrawList::Point, 4> plain;
        for (int corner = 0; corner < 4; ++corner) {
            plain[corner] = corners[corner];
            plain[corner].position = plain[corner].position - Vec2{float(bounds.x), float(bounds.y)};
            plain[corner].color = Pixel{255, 255, 255, 255};
        }
        SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_NONE);
        drawQuads(&texture, plain.data(), 1);
        SDL_SetTextureBlendMode(&texture, blend);

        target();
        const Pixel color = corners[0].color;
        SDL_SetTextureBlendMode(stretched.get(), blend);
        SDL_SetTextureColorMod(stretched.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(stretched.get(), color.a);
        const SDL_Rect whole{0, 0, bounds.w, bounds.h};
        for (const SDL_Rect& part : parts) {
            SDL_RenderSetClipRect(&renderer, &part);
            SDL_RenderCopy(&renderer, stretched.get(), &whole, &bounds);
        }
    }

    void growStretched(SDL_Point size) {
        if (stretched && size.x <= stretchedCapacity.x && size.y <= stretchedCapacity.y) return;
        stretchedCapacity = grown(stretchedCapacity, size);
        stretched = createTexture(renderer, SDL_TEXTUREACCESS_TARGET, stretchedCapacity);
    }
};

Painter::Painter(SDL_Renderer& renderer) : m_state(std::make_unique<State>(renderer)) {}

Painter::~Painter() = default;

void Painter::paint(const DrawList& list, Vec2 corner) {
    // Before any lookup, because a new texture may have taken a dead one's address.
    std::erase_if(m_state->uploads, [frame = ++m_state->frame](const auto& entry) {
        return entry.second.source.expired() || frame - entry.second.lastUsed > IdleFrames;
    });

    State& state = *m_state;
    state.screen = SDL_GetRenderTarget(&state.renderer);
    SDL_SetRenderDrawColor(&state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(&state.renderer);
    state.viewport = wholePixels(Rect::between(corner, corner + list.screenSize()));
    state.target();
    for (const DrawList::Batch& batch : list.batches()) {
        if (batch.state.picture != (state.open.empty() ? -1 : state.open.back().index))
            state.turnTo(list, batch.state.picture);
        state.draw(list, batch);
    }
    state.turnTo(list, -1);
    SDL_RenderSetClipRect(&state.renderer, nullptr);
    SDL_RenderSetViewport(&state.renderer, nullptr);
}

void Painter::forgetTextures() {
    m_state->uploads.clear();
    m_state->stores.clear();
    m_state->stretched.reset();
    m_state->stretchedCapacity = {};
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

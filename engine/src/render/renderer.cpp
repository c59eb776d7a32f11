#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/design_resolution.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "render/text_cache.h"
#include "render/texture_store.h"

namespace engine {
namespace {

constexpr const char* kTag = "render";

// The placeholder: a magenta checker nobody mistakes for real art.
constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderCell = 8;

int roundToInt(float v) {
    return static_cast<int>(std::lround(v));
}

// Pixel box of points, rounded to whole pixels.
PixelBox pixelBounds(const Vec2* p, std::size_t n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return PixelBox{roundToInt(x0), roundToInt(y0), roundToInt(x1), roundToInt(y1)};
}

bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Sides along the frame's axes (upright, mirrored, or turned by quarters).
bool isAxisAligned(const Vec2 pos[4]) {
    const Vec2 e1 = pos[1] - pos[0], e3 = pos[3] - pos[0];
    const float tol = 1e-5f * (std::fabs(e1.x) + std::fabs(e1.y) + std::fabs(e3.x) + std::fabs(e3.y));
    return (std::fabs(e1.y) <= tol && std::fabs(e3.x) <= tol) ||
           (std::fabs(e1.x) <= tol && std::fabs(e3.y) <= tol);
}

// Puts the corners of an axis-aligned quad on whole pixels, so that a picture
// shown at its own size lands texel for texel. False when nothing is left.
bool snapToPixels(Vec2 pos[4]) {
    const PixelBox box = pixelBounds(pos, 4);
    if (box.empty()) return false;
    const float midX = 0.5f * (static_cast<float>(box.x0) + static_cast<float>(box.x1));
    const float midY = 0.5f * (static_cast<float>(box.y0) + static_cast<float>(box.y1));
    for (int i = 0; i < 4; ++i) {
        pos[i].x = static_cast<float>(pos[i].x < midX ? box.x0 : box.x1);
        pos[i].y = static_cast<float>(pos[i].y < midY ? box.y0 : box.y1);
    }
    return true;
}

// Turned pictures sit where the frames shown so far (and the snapshot
// references) put them. The earlier renderer turned them with SDL's copy,
// which cut the unturned box's corner and size to whole pixels (truncating)
// and sampled half a pixel along the picture's own axes from the exact
// transform. Placing the quad as that copy did keeps every turned sprite where
// it was, to the pixel; exact placement would move them by up to a pixel.
// Returns false when that box has no size (the copy drew nothing).
bool placeLikeTurnedCopies(Vec2 pos[4], const Vec2 uv[4], const PixelBox& texels) {
    const Vec2 e1 = pos[1] - pos[0], e3 = pos[3] - pos[0];
    const float du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
    const float du3 = uv[3].x - uv[0].x, dv3 = uv[3].y - uv[0].y;
    // How a step along the texture's u and v axes moves on the frame.
    Vec2 cu, cv;
    if (du1 != 0.f && dv3 != 0.f) {
        cu = Vec2(e1.x / du1, e1.y / du1);
        cv = Vec2(e3.x / dv3, e3.y / dv3);
    } else if (dv1 != 0.f && du3 != 0.f) {
        cu = Vec2(e3.x / du3, e3.y / du3);
        cv = Vec2(e1.x / dv1, e1.y / dv1);
    } else {
        return true;
    }
    const float lu = std::hypot(cu.x, cu.y), lv = std::hypot(cv.x, cv.y);
    // Sheared quads were drawn exactly.
    if (lu <= 0.f || lv <= 0.f || std::fabs(cu.x * cv.x + cu.y * cv.y) > 1e-3f * lu * lv) return true;
    const float sw = static_cast<float>(texels.x1 - texels.x0),
                sh = static_cast<float>(texels.y1 - texels.y0);
    const float w = lu * sw, h = lv * sh;
    const float uc = static_cast<float>(texels.x0) + sw * 0.5f,
                vc = static_cast<float>(texels.y0) + sh * 0.5f;
    const Vec2 centre = pos[0] + cu * (uc - uv[0].x) + cv * (vc - uv[0].y);
    const Vec2 corner(std::trunc(centre.x - w * 0.5f), std::trunc(centre.y - h * 0.5f));
    const float wholeW = std::trunc(w), wholeH = std::trunc(h);
    if (wholeW <= 0.f || wholeH <= 0.f) return false;
    // The box's own axes on the frame: along its top edge, and a quarter turn on (y down).
    const Vec2 a = cu * (1.f / lu), b(-a.y, a.x);
    const Vec2 turnCentre = corner + Vec2(w * 0.5f, h * 0.5f) + (a + b) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 r = pos[i] - centre;
        // Which end of each axis this corner is at, on the box cut to whole pixels.
        const float x = r.x * a.x + r.y * a.y > 0.f ? wholeW : 0.f;
        const float y = r.x * b.x + r.y * b.y > 0.f ? wholeH : 0.f;
        pos[i] = turnCentre + a * (x - w * 0.5f) + b * (y - h * 0.5f);
    }
    return true;
}

Vec2 toPixel(const Affine& m, float x, float y) {
    return m.apply(Vec2(x, y));
}

std::shared_ptr<Image> makePlaceholderImage() {
    std::vector<uint8_t> px(static_cast<std::size_t>(kPlaceholderSide * kPlaceholderSide * 4));
    for (int y = 0; y < kPlaceholderSide; ++y) {
        for (int x = 0; x < kPlaceholderSide; ++x) {
            const bool light = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2 == 0;
            uint8_t* p = &px[static_cast<std::size_t>((y * kPlaceholderSide + x) * 4)];
            p[0] = light ? 255 : 110;
            p[1] = 0;
            p[2] = light ? 255 : 110;
            p[3] = 255;
        }
    }
    return std::make_shared<Image>(kPlaceholderSide, kPlaceholderSide, std::move(px));
}

}  // namespace

struct Renderer::Impl {
    Impl(int width, int height)
        : pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          blitter(pixels.data(), width, height),
          texts(kTextKeepFrames),
          frameBox{0, 0, width, height} {}

    std::vector<uint32_t> pixels;  // ARGB8888, rows top to bottom
    SpanBlitter blitter;
    TextureStore textures;
    TextCache texts;
    Texture placeholder;
    Texture white;  // one opaque white texel: what a filled shape is drawn from

    Affine view;
    PixelBox frameBox;
    std::vector<PixelBox> clips;  // clips.back() is in force; clips[0] is the viewport
    uint64_t frame = 0;
    std::size_t drawCalls = 0;

    const PixelBox& clip() const { return clips.back(); }

    bool culled(const Vec2* p, std::size_t n) const {
        if (clip().empty()) return true;
        PixelBox box = pixelBounds(p, n);
        // A box of zero extent on an axis can still cover pixels once rounded; widen by one.
        box.x1 = std::max(box.x1, box.x0 + 1);
        box.y1 = std::max(box.y1, box.y0 + 1);
        return box.intersect(clip()).empty();
    }

    // A quad with its corners on the frame (`pos`) and in the texture (`uv`), in the
    // same order: top-left, top-right, bottom-right, bottom-left of the picture.
    void drawMapped(const Texture& tex, const PixelBox& texels, Vec2 pos[4], const Vec2 uv[4], Color4 tint) {
        if (isAxisAligned(pos)) {
            if (!snapToPixels(pos)) return;
        } else if (!placeLikeTurnedCopies(pos, uv, texels)) {
            return;
        }
        TexelMap map;
        const Vec2 p[3] = {pos[0], pos[1], pos[3]}, t[3] = {uv[0], uv[1], uv[3]};
        if (!TexelMap::through(p, t, map)) return;
        blitter.drawPolygon(pos, 4, clip(), tex, texels, map, tint);
        ++drawCalls;
    }

    void drawQuad(const Texture& tex, const TexturedQuad& q, const Affine& world) {
        const int tw = tex.width, th = tex.height;
        if (q.tint.a == 0 || tw <= 0 || th <= 0) return;
        if (q.dest.size.width <= 0.f || q.dest.size.height <= 0.f) return;
        // Never read outside the texture, whatever a sheet claims.
        const float sx0 = std::clamp(q.source.minX(), 0.f, static_cast<float>(tw));
        const float sy0 = std::clamp(q.source.minY(), 0.f, static_cast<float>(th));
        const float sx1 = std::clamp(q.source.maxX(), 0.f, static_cast<float>(tw));
        const float sy1 = std::clamp(q.source.maxY(), 0.f, static_cast<float>(th));
        if (sx1 <= sx0 || sy1 <= sy0) return;

        const Affine m = view * world;
        if (!finite(m)) return;
        const Rect& d = q.dest;
        // Picture corners: top-left, top-right, bottom-right, bottom-left.
        Vec2 pos[4] = {toPixel(m, d.minX(), d.maxY()), toPixel(m, d.maxX(), d.maxY()),
                       toPixel(m, d.maxX(), d.minY()), toPixel(m, d.minX(), d.minY())};
        if (culled(pos, 4)) return;

        // Whole texels: a region of at least one.
        PixelBox texels;
        texels.x0 = std::min(roundToInt(sx0), tw - 1);
        texels.y0 = std::min(roundToInt(sy0), th - 1);
        texels.x1 = std::max(texels.x0 + 1, roundToInt(sx1));
        texels.y1 = std::max(texels.y0 + 1, roundToInt(sy1));
        const float u0 = static_cast<float>(texels.x0), u1 = static_cast<float>(texels.x1);
        const float v0 = static_cast<float>(texels.y0), v1 = static_cast<float>(texels.y1);
        // Texels of the picture's corners, in the same order as `pos`.
        Vec2 uv[4];
        if (q.rotated) {
            // Stored turned clockwise: the picture's top edge is the region's right edge.
            uv[0] = {u1, v0};
            uv[1] = {u1, v1};
            uv[2] = {u0, v1};
            uv[3] = {u0, v0};
        } else {
            uv[0] = {u0, v0};
            uv[1] = {u1, v0};
            uv[2] = {u1, v1};
            uv[3] = {u0, v1};
        }
        if (q.flipX) {
            std::swap(uv[0], uv[1]);
            std::swap(uv[3], uv[2]);
        }
        if (q.flipY) {
            std::swap(uv[0], uv[3]);
            std::swap(uv[1], uv[2]);
        }
        drawMapped(tex, texels, pos, uv, q.tint);
    }
};

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::error(kTag, "cannot draw into a %dx%d frame", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(width, height);
    impl->placeholder = TextureStore::upload(*makePlaceholderImage());
    impl->white.width = impl->white.height = 1;
    impl->white.opaque = true;
    impl->white.argb.assign(1, 0xFFFFFFFFu);
    impl->clips.push_back(impl->frameBox);
    impl->blitter.clear(0);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

int Renderer::width() const {
    return impl_->frameBox.x1;
}
int Renderer::height() const {
    return impl_->frameBox.y1;
}
uint64_t Renderer::frameNumber() const {
    return impl_->frame;
}

void Renderer::beginFrame(const DesignResolution* view) {
    Impl& r = *impl_;
    ++r.frame;
    r.drawCalls = 0;
    PixelBox viewport = r.frameBox;
    if (view) {
        const Rect vp = view->viewport();
        const float h = view->designSize().height;
        // Design to frame as a matrix: x right, y turned over, scaled into the viewport.
        r.view =
            Affine{view->scaleX(), 0.f, 0.f, -view->scaleY(), vp.origin.x, vp.origin.y + h * view->scaleY()};
        viewport = r.frameBox.intersect(PixelBox{roundToInt(vp.origin.x), roundToInt(vp.origin.y),
                                                 roundToInt(vp.maxX()), roundToInt(vp.maxY())});
    } else {
        r.view = Affine{1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(r.frameBox.y1)};
    }
    r.clips.assign(1, viewport);
    r.blitter.clear(0);
}

void Renderer::endFrame() {
    Impl& r = *impl_;
    r.clips.assign(1, r.frameBox);
    r.textures.purge();
    r.texts.evict(r.frame);
}

void Renderer::renderScene(Node* root, const DesignResolution* view) {
    beginFrame(view);
    if (root) root->visit(*this, Affine::identity());
    endFrame();
}

Image Renderer::frameImage() const {
    const Impl& r = *impl_;
    std::vector<uint8_t> rgba(r.pixels.size() * 4);
    // Written opaque: a screen has no alpha.
    for (std::size_t i = 0; i < r.pixels.size(); ++i) {
        const uint32_t p = r.pixels[i];
        uint8_t* o = &rgba[i * 4];
        o[0] = static_cast<uint8_t>(p >> 16);
        o[1] = static_cast<uint8_t>(p >> 8);
        o[2] = static_cast<uint8_t>(p);
        o[3] = 255;
    }
    return Image(width(), height(), std::move(rgba));
}

bool Renderer::writePng(const std::string& path) const {
    if (!frameImage().writePng(path)) {
        Log::error(kTag, "cannot write the frame to %s", path.c_str());
        return false;
    }
    return true;
}

const void* Renderer::framePixels() const {
    return impl_->pixels.data();
}

RenderStats Renderer::stats() const {
    RenderStats s;
    s.drawCalls = impl_->drawCalls;
    s.textures = impl_->textures.size();
    s.textTextures = impl_->texts.size();
    return s;
}

void Renderer::drawTexturedQuad(const std::shared_ptr<Image>& texture, const TexturedQuad& quad,
                                const Affine& world) {
    if (impl_->clip().empty()) return;
    if (const Texture* t = impl_->textures.get(texture)) impl_->drawQuad(*t, quad, world);
}

void Renderer::drawTexturedTriangles(const std::shared_ptr<Image>& texture, const TexturedVertex* vertices,
                                     std::size_t count, const Affine& world, Color4 tint) {
    Impl& r = *impl_;
    count -= count % 3;
    if (!vertices || count == 0 || tint.a == 0 || r.clip().empty()) return;
    const Texture* t = r.textures.get(texture);
    if (!t) return;
    const Affine m = r.view * world;
    if (!finite(m)) return;
    std::vector<Vec2> pos(count), uv(count);
    for (std::size_t i = 0; i < count; ++i) {
        pos[i] = toPixel(m, vertices[i].position.x, vertices[i].position.y);
        uv[i] = Vec2(std::clamp(vertices[i].texel.x, 0.f, static_cast<float>(t->width)),
                     std::clamp(vertices[i].texel.y, 0.f, static_cast<float>(t->height)));
    }
    if (r.culled(pos.data(), count)) return;
    const PixelBox all{0, 0, t->width, t->height};
    for (std::size_t i = 0; i < count; i += 3) {
        TexelMap map;
        if (!TexelMap::through(&pos[i], &uv[i], map)) continue;
        r.blitter.drawPolygon(&pos[i], 3, r.clip(), *t, all, map, tint);
        ++r.drawCalls;
    }
}

void Renderer::fillRect(const Rect& dest, const Affine& world, Color4 color) {
    Impl& r = *impl_;
    if (color.a == 0 || dest.size.width <= 0.f || dest.size.height <= 0.f || r.clip().empty()) return;
    const Affine m = r.view * world;
    if (!finite(m)) return;
    Vec2 pos[4] = {toPixel(m, dest.minX(), dest.maxY()), toPixel(m, dest.maxX(), dest.maxY()),
                   toPixel(m, dest.maxX(), dest.minY()), toPixel(m, dest.minX(), dest.minY())};
    if (r.culled(pos, 4)) return;
    const Vec2 centre(0.5f, 0.5f);
    const Vec2 uv[4] = {centre, centre, centre, centre};
    r.drawMapped(r.white, PixelBox{0, 0, 1, 1}, pos, uv, color);
}

void Renderer::drawPlaceholder(const Rect& dest, const Affine& world, uint8_t opacity) {
    TexturedQuad q;
    q.source = Rect(0, 0, kPlaceholderSide, kPlaceholderSide);
    q.dest = dest;
    q.tint = Color4(255, 255, 255, opacity);
    if (impl_->clip().empty()) return;
    impl_->drawQuad(impl_->placeholder, q, world);
}

void Renderer::drawTextLine(const std::string& fontPath, int pixelSize, const std::string& text,
                            const Rect& dest, const Affine& world, Color4 color) {
    Impl& r = *impl_;
    if (text.empty() || fontPath.empty() || color.a == 0 || r.clip().empty()) return;
    const RenderedText* line = r.texts.get(fontPath, pixelSize, text, r.frame);
    if (!line) return;
    const auto w = static_cast<float>(line->texture.width), h = static_cast<float>(line->texture.height);
    TexturedQuad q;
    q.source = Rect(0, 0, w, h);
    q.dest = Rect(dest.minX(), dest.maxY() - h, w, h);
    q.tint = color;
    r.drawQuad(line->texture, q, world);
}

void Renderer::pushClip(const Rect& rect, const Affine& world) {
    Impl& r = *impl_;
    const Affine m = r.view * world;
    PixelBox box;
    if (finite(m) && rect.size.width > 0.f && rect.size.height > 0.f) {
        Vec2 pos[4] = {toPixel(m, rect.minX(), rect.maxY()), toPixel(m, rect.maxX(), rect.maxY()),
                       toPixel(m, rect.maxX(), rect.minY()), toPixel(m, rect.minX(), rect.minY())};
        box = pixelBounds(pos, 4).intersect(r.clip());
    }
    r.clips.push_back(box);
}

void Renderer::popClip() {
    Impl& r = *impl_;
    if (r.clips.size() <= 1) {
        Log::error(kTag, "popClip without a matching pushClip");
        return;
    }
    r.clips.pop_back();
}

}  // namespace engine

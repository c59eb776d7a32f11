#include "engine/render/renderer.h"

#include <SDL.h>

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
constexpr int kMaxSide = 8192;

// The placeholder: a magenta checker nobody mistakes for real art.
constexpr int kPlaceholderSide = 32;
constexpr int kPlaceholderCell = 8;

int roundToInt(float v) {
    return static_cast<int>(std::lround(v));
}

bool isEmpty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A run of source texels and the pixels they cover, on one axis.
struct Span {
    int s, sn, d, dn;
};

// The texels of [s, s+sn) -> [d, d+dn) that show inside [v, v+vn): the texels
// wholly inside as one run, and each texel cut by an edge on its own with just
// its visible pixels (one texel stretched is one colour, so cutting it is exact).
int visibleSpans(const Span& all, int v, int vn, Span out[3]) {
    const double k = static_cast<double>(all.dn) / all.sn;  // pixels per texel
    auto edge = [&](int i) { return all.d + static_cast<int>(std::lround(i * k)); };
    const int first = std::clamp(static_cast<int>(std::floor((v - all.d) / k)), 0, all.sn - 1);
    const int last = std::clamp(static_cast<int>(std::ceil((v + vn - all.d) / k)) - 1, first, all.sn - 1);
    int n = 0;
    auto add = [&](int i0, int i1) {  // texels [i0, i1), pixels cut to the visible range
        if (i1 <= i0) return;
        const int p0 = std::max(edge(i0), v), p1 = std::min(edge(i1), v + vn);
        if (p1 > p0) out[n++] = Span{all.s + i0, i1 - i0, p0, p1 - p0};
    };
    add(first, first + 1);
    add(first + 1, last);
    if (last > first) add(last, last + 1);
    return n;
}

// Pixel box of points, rounded to whole pixels.
SDL_Rect pixelBounds(const SDL_FPoint* p, std::size_t n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    const int ix0 = roundToInt(x0), iy0 = roundToInt(y0);
    return SDL_Rect{ix0, iy0, roundToInt(x1) - ix0, roundToInt(y1) - iy0};
}

bool finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// No rotation or shear, x kept, y turned over (the view makes design y-up into frame y-down).
bool isUprightAxisAligned(const Affine& m) {
    const float tol = 1e-5f * (std::fabs(m.a) + std::fabs(m.d));
    return std::fabs(m.b) <= tol && std::fabs(m.c) <= tol && m.a > 0.f && m.d < 0.f;
}

SDL_FPoint toPixel(const Affine& m, float x, float y) {
    Vec2 p = m.apply(Vec2(x, y));
    return SDL_FPoint{p.x, p.y};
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
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<TextCache> texts;
    SDL_Texture* placeholder = nullptr;

    Affine view;
    SDL_Rect frameRect{0, 0, 0, 0};
    std::vector<SDL_Rect> clips;  // clips.back() is in force; clips[0] is the viewport
    uint64_t frame = 0;
    std::size_t drawCalls = 0;

    ~Impl() {
        texts.reset();
        textures.reset();
        if (placeholder) SDL_DestroyTexture(placeholder);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    const SDL_Rect& clip() const { return clips.back(); }

    void applyClip() {
        const SDL_Rect& c = clip();
        if (!isEmpty(c)) SDL_RenderSetClipRect(sdl, &c);
    }

    bool culled(const SDL_FPoint* p, std::size_t n) const {
        if (isEmpty(clip())) return true;
        SDL_Rect box = pixelBounds(p, n);
        // A box of zero extent on an axis can still cover pixels once rounded; widen by one.
        box.w = std::max(box.w, 1);
        box.h = std::max(box.h, 1);
        return isEmpty(intersect(box, clip()));
    }

    void copyClipped(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, Color4 tint) {
        const SDL_Rect vis = intersect(dst, clip());
        if (isEmpty(vis)) return;
        Span xs[3], ys[3];
        const int nx = visibleSpans(Span{src.x, src.w, dst.x, dst.w}, vis.x, vis.w, xs);
        const int ny = visibleSpans(Span{src.y, src.h, dst.y, dst.h}, vis.y, vis.h, ys);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const SDL_Rect s{xs[i].s, ys[j].s, xs[i].sn, ys[j].sn};
                const SDL_Rect d{xs[i].d, ys[j].d, xs[i].dn, ys[j].dn};
                SDL_RenderCopy(sdl, tex, &s, &d);
                ++drawCalls;
            }
        }
    }

    // A quad whose texels stay square to each other (turned, mirrored, scaled, but not
    // sheared) as one turned copy: several times faster than SDL's textured triangles.
    // `pos` and `uv` are the picture's corners: top-left, top-right, bottom-right, bottom-left.
    bool copyTurned(SDL_Texture* tex, const SDL_FPoint pos[4], const SDL_FPoint uv[4], const SDL_FRect& src,
                    Color4 tint) {
        // How a step along the texture's u and v axes moves on the frame.
        const SDL_FPoint e1{pos[1].x - pos[0].x, pos[1].y - pos[0].y},
            e3{pos[3].x - pos[0].x, pos[3].y - pos[0].y};
        const float du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
        const float du3 = uv[3].x - uv[0].x, dv3 = uv[3].y - uv[0].y;
        SDL_FPoint cu, cv;
        if (du1 != 0.f && dv3 != 0.f) {
            cu = {e1.x / du1, e1.y / du1};
            cv = {e3.x / dv3, e3.y / dv3};
        } else if (dv1 != 0.f && du3 != 0.f) {
            cu = {e3.x / du3, e3.y / du3};
            cv = {e1.x / dv1, e1.y / dv1};
        } else {
            return false;
        }
        const float lu = std::hypot(cu.x, cu.y), lv = std::hypot(cv.x, cv.y);
        if (lu <= 0.f || lv <= 0.f || std::fabs(cu.x * cv.x + cu.y * cv.y) > 1e-3f * lu * lv) return false;
        const float w = lu * src.w, h = lv * src.h;
        // SDL turns its whole scaled copy in temporary surfaces: for a quad mostly off
        // the frame, triangles (which draw only what shows) are cheaper.
        const SDL_Rect box = pixelBounds(pos, 4);
        const SDL_Rect vis = intersect(box, clip());
        if (static_cast<double>(box.w) * box.h > 4.0 * std::max(1, vis.w * vis.h) + 4096.0) return false;
        const float uc = src.x + src.w * 0.5f, vc = src.y + src.h * 0.5f;
        const SDL_FPoint centre{pos[0].x + cu.x * (uc - uv[0].x) + cv.x * (vc - uv[0].y),
                                pos[0].y + cu.y * (uc - uv[0].x) + cv.y * (vc - uv[0].y)};
        const double angle = std::atan2(cu.y, cu.x) * 180.0 / 3.14159265358979323846;
        // Frame y points down: u then v turning clockwise is the unmirrored order.
        const bool mirrored = cu.x * cv.y - cu.y * cv.x < 0.f;
        const SDL_Rect s{roundToInt(src.x), roundToInt(src.y),
                         std::max(1, roundToInt(src.x + src.w) - roundToInt(src.x)),
                         std::max(1, roundToInt(src.y + src.h) - roundToInt(src.y))};
        const SDL_FRect d{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_RenderCopyExF(sdl, tex, &s, &d, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        ++drawCalls;
        return true;
    }

    void drawQuad(SDL_Texture* tex, int tw, int th, bool opaque, const TexturedQuad& q, const Affine& world) {
        if (!tex || q.tint.a == 0 || tw <= 0 || th <= 0) return;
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
        SDL_FPoint pos[4] = {toPixel(m, d.minX(), d.maxY()), toPixel(m, d.maxX(), d.maxY()),
                             toPixel(m, d.maxX(), d.minY()), toPixel(m, d.minX(), d.minY())};
        if (culled(pos, 4)) return;

        SDL_SetTextureBlendMode(tex, opaque && q.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!q.rotated && !q.flipX && !q.flipY && isUprightAxisAligned(m)) {
            const int x0 = roundToInt(pos[0].x), y0 = roundToInt(pos[0].y);
            const int x1 = roundToInt(pos[2].x), y1 = roundToInt(pos[2].y);
            if (x1 <= x0 || y1 <= y0) return;
            const int ix0 = roundToInt(sx0), iy0 = roundToInt(sy0);
            SDL_Rect src{ix0, iy0, std::max(1, roundToInt(sx1) - ix0), std::max(1, roundToInt(sy1) - iy0)};
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            if ((src.w != dst.w || src.h != dst.h) && !contains(clip(), dst)) {
                // SDL scales a quad that crosses the frame's edge into a temporary surface of
                // its whole size first (a stretched backdrop would cost gigabytes): copy only
                // the texels that show, each cut to its visible pixels.
                copyClipped(tex, src, dst, q.tint);
                return;
            }
            SDL_SetTextureColorMod(tex, q.tint.r, q.tint.g, q.tint.b);
            SDL_SetTextureAlphaMod(tex, q.tint.a);
            SDL_RenderCopy(sdl, tex, &src, &dst);
            ++drawCalls;
            return;
        }

        // Texels of the picture's corners, in the same order as `pos`.
        SDL_FPoint uv[4];
        if (q.rotated) {
            // Stored turned clockwise: the picture's top edge is the region's right edge.
            uv[0] = {sx1, sy0};
            uv[1] = {sx1, sy1};
            uv[2] = {sx0, sy1};
            uv[3] = {sx0, sy0};
        } else {
            uv[0] = {sx0, sy0};
            uv[1] = {sx1, sy0};
            uv[2] = {sx1, sy1};
            uv[3] = {sx0, sy1};
        }
        if (q.flipX) {
            std::swap(uv[0], uv[1]);
            std::swap(uv[3], uv[2]);
        }
        if (q.flipY) {
            std::swap(uv[0], uv[3]);
            std::swap(uv[1], uv[2]);
        }
        if (copyTurned(tex, pos, uv, SDL_FRect{sx0, sy0, sx1 - sx0, sy1 - sy0}, q.tint)) return;

        SDL_Vertex v[4];
        const SDL_Color c{q.tint.r, q.tint.g, q.tint.b, q.tint.a};
        for (int i = 0; i < 4; ++i) {
            v[i].position = pos[i];
            v[i].color = c;
            v[i].tex_coord = SDL_FPoint{uv[i].x / static_cast<float>(tw), uv[i].y / static_cast<float>(th)};
        }
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        if (q.rotated) {
            // SDL's software renderer turns a pair of triangles that make an upright
            // rectangle back into a copy, and mirrors a turned texture on the way. One
            // triangle per call keeps it on its triangle path.
            const SDL_Vertex first[3] = {v[0], v[1], v[2]}, second[3] = {v[0], v[2], v[3]};
            SDL_RenderGeometry(sdl, tex, first, 3, nullptr, 0);
            SDL_RenderGeometry(sdl, tex, second, 3, nullptr, 0);
            drawCalls += 2;
            return;
        }
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl, tex, v, 4, kIndices, 6);
        ++drawCalls;
    }
};

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::error(kTag, "cannot draw into a %dx%d frame", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        Log::error(kTag, "cannot make a %dx%d frame: %s", width, height, SDL_GetError());
        return nullptr;
    }
    impl->sdl = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->sdl) {
        Log::error(kTag, "cannot start SDL's software renderer: %s", SDL_GetError());
        return nullptr;
    }
    impl->textures = std::make_unique<TextureStore>(impl->sdl);
    impl->texts = std::make_unique<TextCache>(impl->sdl, kTextKeepFrames);
    impl->placeholder = TextureStore::upload(impl->sdl, *makePlaceholderImage(), nullptr);
    impl->frameRect = SDL_Rect{0, 0, width, height};
    impl->clips.push_back(impl->frameRect);
    SDL_SetRenderDrawColor(impl->sdl, 0, 0, 0, 255);
    SDL_RenderClear(impl->sdl);
    SDL_RenderFlush(impl->sdl);
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

int Renderer::width() const {
    return impl_->frameRect.w;
}
int Renderer::height() const {
    return impl_->frameRect.h;
}
uint64_t Renderer::frameNumber() const {
    return impl_->frame;
}

void Renderer::beginFrame(const DesignResolution* view) {
    Impl& r = *impl_;
    ++r.frame;
    r.drawCalls = 0;
    SDL_Rect viewport = r.frameRect;
    if (view) {
        const Rect vp = view->viewport();
        const float h = view->designSize().height;
        // Design to frame as a matrix: x right, y turned over, scaled into the viewport.
        r.view =
            Affine{view->scaleX(), 0.f, 0.f, -view->scaleY(), vp.origin.x, vp.origin.y + h * view->scaleY()};
        const int x0 = roundToInt(vp.origin.x), y0 = roundToInt(vp.origin.y);
        viewport =
            intersect(r.frameRect, SDL_Rect{x0, y0, roundToInt(vp.maxX()) - x0, roundToInt(vp.maxY()) - y0});
    } else {
        r.view = Affine{1.f, 0.f, 0.f, -1.f, 0.f, static_cast<float>(r.frameRect.h)};
    }
    r.clips.assign(1, viewport);
    SDL_RenderSetClipRect(r.sdl, nullptr);
    SDL_SetRenderDrawBlendMode(r.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r.sdl, 0, 0, 0, 255);
    SDL_RenderClear(r.sdl);
    r.applyClip();
}

void Renderer::endFrame() {
    Impl& r = *impl_;
    SDL_RenderFlush(r.sdl);
    r.clips.assign(1, r.frameRect);
    SDL_RenderSetClipRect(r.sdl, nullptr);
    r.textures->purge();
    r.texts->evict(r.frame);
}

void Renderer::renderScene(Node* root, const DesignResolution* view) {
    beginFrame(view);
    if (root) root->visit(*this, Affine::identity());
    endFrame();
}

Image Renderer::frameImage() const {
    const Impl& r = *impl_;
    const int w = r.frameRect.w, h = r.frameRect.h;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Read as XRGB: a screen has no alpha, and blending leaves the frame's own alpha a
    // little under 255 at soft edges.
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, r.surface->pixels, r.surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    return Image(w, h, std::move(rgba));
}

bool Renderer::writePng(const std::string& path) const {
    if (!frameImage().writePng(path)) {
        Log::error(kTag, "cannot write the frame to %s", path.c_str());
        return false;
    }
    return true;
}

const void* Renderer::framePixels() const {
    return impl_->surface->pixels;
}

RenderStats Renderer::stats() const {
    RenderStats s;
    s.drawCalls = impl_->drawCalls;
    s.textures = impl_->textures->size();
    s.textTextures = impl_->texts->size();
    return s;
}

void Renderer::drawTexturedQuad(const std::shared_ptr<Image>& texture, const TexturedQuad& quad,
                                const Affine& world) {
    if (isEmpty(impl_->clip())) return;
    const UploadedTexture* t = impl_->textures->get(texture);
    if (!t) return;
    impl_->drawQuad(t->texture, t->width, t->height, t->opaque, quad, world);
}

void Renderer::drawTexturedTriangles(const std::shared_ptr<Image>& texture, const TexturedVertex* vertices,
                                     std::size_t count, const Affine& world, Color4 tint) {
    Impl& r = *impl_;
    count -= count % 3;
    if (!vertices || count == 0 || tint.a == 0 || isEmpty(r.clip())) return;
    const UploadedTexture* t = r.textures->get(texture);
    if (!t) return;
    const Affine m = r.view * world;
    if (!finite(m)) return;
    std::vector<SDL_Vertex> v(count);
    std::vector<SDL_FPoint> pos(count);
    const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
    for (std::size_t i = 0; i < count; ++i) {
        pos[i] = toPixel(m, vertices[i].position.x, vertices[i].position.y);
        const float u = std::clamp(vertices[i].texel.x, 0.f, static_cast<float>(t->width));
        const float w = std::clamp(vertices[i].texel.y, 0.f, static_cast<float>(t->height));
        v[i].position = pos[i];
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{u / static_cast<float>(t->width), w / static_cast<float>(t->height)};
    }
    if (r.culled(pos.data(), count)) return;
    SDL_SetTextureBlendMode(t->texture,
                            t->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    // One triangle per call: SDL would take two that make an upright rectangle for a
    // plain copy, which is wrong for texels that run turned.
    for (std::size_t i = 0; i < count; i += 3) {
        SDL_RenderGeometry(r.sdl, t->texture, &v[i], 3, nullptr, 0);
        ++r.drawCalls;
    }
}

void Renderer::fillRect(const Rect& dest, const Affine& world, Color4 color) {
    Impl& r = *impl_;
    if (color.a == 0 || dest.size.width <= 0.f || dest.size.height <= 0.f || isEmpty(r.clip())) return;
    const Affine m = r.view * world;
    if (!finite(m)) return;
    SDL_FPoint pos[4] = {toPixel(m, dest.minX(), dest.maxY()), toPixel(m, dest.maxX(), dest.maxY()),
                         toPixel(m, dest.maxX(), dest.minY()), toPixel(m, dest.minX(), dest.minY())};
    if (r.culled(pos, 4)) return;
    if (isUprightAxisAligned(m)) {
        const int x0 = roundToInt(pos[0].x), y0 = roundToInt(pos[0].y);
        const int x1 = roundToInt(pos[2].x), y1 = roundToInt(pos[2].y);
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(r.sdl, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r.sdl, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(r.sdl, &rect);
        ++r.drawCalls;
        return;
    }
    SDL_Vertex v[4];
    const SDL_Color c{color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{pos[i], c, SDL_FPoint{0.f, 0.f}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r.sdl, nullptr, v, 4, kIndices, 6);
    ++r.drawCalls;
}

void Renderer::drawPlaceholder(const Rect& dest, const Affine& world, uint8_t opacity) {
    TexturedQuad q;
    q.source = Rect(0, 0, kPlaceholderSide, kPlaceholderSide);
    q.dest = dest;
    q.tint = Color4(255, 255, 255, opacity);
    if (isEmpty(impl_->clip())) return;
    impl_->drawQuad(impl_->placeholder, kPlaceholderSide, kPlaceholderSide, true, q, world);
}

void Renderer::drawTextLine(const std::string& fontPath, int pixelSize, const std::string& text,
                            const Rect& dest, const Affine& world, Color4 color) {
    Impl& r = *impl_;
    if (text.empty() || fontPath.empty() || color.a == 0 || isEmpty(r.clip())) return;
    const RenderedText* line = r.texts->get(fontPath, pixelSize, text, r.frame);
    if (!line) return;
    TexturedQuad q;
    q.source = Rect(0, 0, static_cast<float>(line->width), static_cast<float>(line->height));
    q.dest = Rect(dest.minX(), dest.maxY() - static_cast<float>(line->height),
                  static_cast<float>(line->width), static_cast<float>(line->height));
    q.tint = color;
    r.drawQuad(line->texture, line->width, line->height, false, q, world);
}

void Renderer::pushClip(const Rect& rect, const Affine& world) {
    Impl& r = *impl_;
    const Affine m = r.view * world;
    SDL_Rect box{0, 0, 0, 0};
    if (finite(m) && rect.size.width > 0.f && rect.size.height > 0.f) {
        SDL_FPoint pos[4] = {toPixel(m, rect.minX(), rect.maxY()), toPixel(m, rect.maxX(), rect.maxY()),
                             toPixel(m, rect.maxX(), rect.minY()), toPixel(m, rect.minX(), rect.minY())};
        box = intersect(pixelBounds(pos, 4), r.clip());
    }
    r.clips.push_back(box);
    r.applyClip();
}

void Renderer::popClip() {
    Impl& r = *impl_;
    if (r.clips.size() <= 1) {
        Log::error(kTag, "popClip without a matching pushClip");
        return;
    }
    r.clips.pop_back();
    r.applyClip();
}

}  // namespace engine

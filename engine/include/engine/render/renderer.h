#pragma once
// Draws node trees into an off-screen frame of pixels with the engine's own
// span blitter (render/span_blitter.h): every picture, glyph and fill is a
// polygon with its full transform, colour and opacity, cut into spans and
// blended in plain loops. SDL2 only presents: the desktop window shows copies
// of these frames, so tests, headless runs and the window see exactly the
// same pixels.
//
// Design space (y up) is laid onto the frame by the design resolution's
// policy; nothing is drawn outside its viewport, so letterbox bars
// stay black. Every frame starts black.
//
// Textures: an Image is uploaded the first time it is drawn and kept while
// the image lives; once the texture cache and every node have let it go, the
// upload is dropped at the end of the next frame. Text lines are rendered by
// SDL2_ttf into textures kept while they are drawn and dropped after
// kTextKeepFrames frames without use.
//
// Pictures drawn upright, mirrored or turned by quarters land on whole
// pixels, texel for texel at their own size; other turns keep the placement
// the frames have always had (see placeLikeTurnedCopies in renderer.cpp).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/render_context.h"

namespace engine {

class DesignResolution;
class Image;
class Node;

struct RenderStats {
    std::size_t drawCalls = 0;     // polygons drawn in the last frame
    std::size_t textures = 0;      // image uploads held now
    std::size_t textTextures = 0;  // rendered text lines held now
};

class Renderer : public RenderContext {
  public:
    static constexpr uint64_t kTextKeepFrames = 120;
    // The widest and tallest frame drawn.
    static constexpr int kMaxSide = 8192;

    // A black frame of width x height pixels; null, with an error line, when
    // SDL cannot make one or the size is not sane.
    static std::unique_ptr<Renderer> createOffscreen(int width, int height);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const;
    int height() const;

    // One frame: clears, maps design space through `resolution` (null: one design
    // unit per pixel, origin at the bottom-left), visits `root`, and finishes.
    void renderScene(Node* root, const DesignResolution* resolution);
    // The same in steps, for callers that draw more than one tree.
    void beginFrame(const DesignResolution* resolution);
    void endFrame();
    uint64_t frameNumber() const;

    // The last frame as RGBA, rows top to bottom.
    Image frameImage() const;
    // Writes it as a PNG (atomically); false, with an error line, on failure.
    bool writePng(const std::string& path) const;
    // The last frame's pixels, 32-bit ARGB (SDL_PIXELFORMAT_ARGB8888), rows of
    // width()*4 bytes; valid until the next frame starts.
    const void* framePixels() const;

    RenderStats stats() const;

    // --- RenderContext ---------------------------------------------------------
    void drawTexturedQuad(const std::shared_ptr<Image>& texture, const TexturedQuad& quad,
                          const Affine& world) override;
    void drawTexturedTriangles(const std::shared_ptr<Image>& texture, const TexturedVertex* vertices,
                               std::size_t count, const Affine& world, Color4 tint) override;
    void fillRect(const Rect& dest, const Affine& world, Color4 color) override;
    void drawPlaceholder(const Rect& dest, const Affine& world, uint8_t opacity) override;
    void drawTextLine(const std::string& fontPath, int pixelSize, const std::string& text, const Rect& dest,
                      const Affine& world, Color4 color) override;
    void pushClip(const Rect& rect, const Affine& world) override;
    void popClip() override;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

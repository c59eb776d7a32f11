/*
 * Copies the pixels of an X11 window into an RGBA surface and saves that as a PNG. SDL supplies
 * the display and window handles, which stay SDL's; the XImage and the surface belong to this code
 * and are released here. Colours are split by the image's own channel masks, so the copy does not
 * assume one pixel layout.
 */
#include "window_capture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace {

// The shift that brings a channel mask down to its low bits.
int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1ul)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Scales one channel to 0..255. For mask 0xF800 and pixel 0x8000 the shift is 11, v is 16 and max
// is 31, giving 16 * 255 / 31 = 131. A zero mask returns early, as max would be 0 and the division
// would fail.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long v = (pixel & mask) >> shiftOf(mask);
    const unsigned long max = mask >> shiftOf(mask);
    return static_cast<uint8_t>(max == 255 ? v : v * 255 / max);
}

}  // namespace

bool writeWindowPng(SDL_Window* window, const std::string& path, std::string& error) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller has, so it must be set before
    // the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        error = std::string("no window system information: ") + SDL_GetError();
        return false;
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        error = "window pictures need an X11 display (try SDL_VIDEODRIVER=x11)";
        return false;
    }
    Display* display = info.info.x11.display;
    const Window xwin = info.info.x11.window;
    // Everything sent before this point has been drawn by the server once it answers.
    XSync(display, False);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, xwin, &attrs) || attrs.width <= 0 || attrs.height <= 0) {
        error = "cannot read the window's size";
        return false;
    }
    XImage* img = XGetImage(display, xwin, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
    if (!img) {
        error = "the display server gave no picture of the window";
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which the indexed
    // writes below rely on.
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, attrs.width, attrs.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        XDestroyImage(img);
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < attrs.height; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad them beyond width * 4.
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < attrs.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            row[x * 4 + 0] = channel(p, img->red_mask);
            row[x * 4 + 1] = channel(p, img->green_mask);
            row[x * 4 + 2] = channel(p, img->blue_mask);
            row[x * 4 + 3] = 255;
        }
    }
    XDestroyImage(img);
    const bool ok = IMG_SavePNG(out, path.c_str()) == 0;
    if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(out);
    return ok;
}

#pragma once
/* The C entry points a host calls into the game library: what the phone's
 * native glue would be. All of them must be called on one thread, the main
 * thread; work from other threads goes through lawn_post(). */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The largest frame width or height, in pixels, the library draws. */
#define LAWN_MAX_FRAME_SIDE 8192

typedef struct lawn_start_config {
    const char* resource_root; /* directory holding the "res" folder */
    const char* writable_dir;  /* where saves and caches go */
    uint64_t seed;             /* random seed */
    int frame_width;           /* display size in pixels, 1 to LAWN_MAX_FRAME_SIDE */
    int frame_height;
    int64_t clock_start_ms; /* 0: the system clock; else a clock that advances 1/60 s per frame */
} lawn_start_config;

enum { LAWN_LOG_DEBUG = 0, LAWN_LOG_ERROR = 1 };
typedef void (*lawn_log_fn)(int level, const char* tag, const char* message, void* user);

/* A value crossing the simulated Java bridge. */
enum {
    LAWN_JV_VOID = 0,
    LAWN_JV_BOOL,
    LAWN_JV_INT,
    LAWN_JV_LONG,
    LAWN_JV_FLOAT,
    LAWN_JV_DOUBLE,
    LAWN_JV_STRING
};
typedef struct lawn_java_value {
    int kind;
    int32_t i; /* bool and int */
    int64_t l;
    double d;      /* float and double */
    const char* s; /* string: valid during the call only */
} lawn_java_value;
/* A host-side static method. Returns its result in *result (strings must stay
 * valid until the next call into the same method). */
typedef void (*lawn_java_method)(void* user, const lawn_java_value* args, int argc, lawn_java_value* result);

enum { LAWN_TOUCH_BEGAN = 0, LAWN_TOUCH_MOVED = 1, LAWN_TOUCH_ENDED = 2, LAWN_TOUCH_CANCELLED = 3 };
enum { LAWN_KEY_BACK = 6 };

void lawn_set_log_sink(lawn_log_fn fn, void* user);
void lawn_register_java_method(const char* class_path, const char* name, const char* signature,
                               lawn_java_method fn, void* user);
/* Creates the application, configures it and runs its launch hook; 0 on success. */
int lawn_start(const lawn_start_config* config);
/* One frame of 1/60 s. */
void lawn_frame(void);
uint64_t lawn_frame_count(void);
/* A touch in frame pixels (origin top-left). */
void lawn_touch(int phase, int id, float x, float y);
/* A touch at a point of the game's design space (origin bottom-left), as
 * scripted input gives it: delivered as it is, whatever the frame size. */
void lawn_touch_design(int phase, int id, float x, float y);
/* The design point the view's resolution policy maps a frame pixel to: what
 * lawn_touch delivers for it. 0 on success; 1 before lawn_start. */
int lawn_frame_to_design(float x, float y, float* design_x, float* design_y);
void lawn_key(int code, int pressed);
void lawn_enter_background(void);
void lawn_enter_foreground(void);
/* Ends the run: exits the scene, saves, destroys the application. */
void lawn_stop(void);

/* --- Showing the game (after lawn_start) ------------------------------------
 * Nothing is drawn until one of the first two is called; from then on every
 * frame draws the running scene into an off-screen frame of the display size
 * (SDL's software renderer), laid out by the view's resolution policy. */
/* 0 on success. */
int lawn_render_offscreen(void);
/* Also shows every frame in `sdl_window`, an SDL_Window* the host created
 * (after SDL_Init(SDL_INIT_VIDEO)); the engine makes its own renderer for it.
 * 0 on success. */
int lawn_attach_window(void* sdl_window);
/* Writes the last drawn frame as a PNG file (a relative path is taken from the
 * current directory); 0 on success. */
int lawn_write_frame_png(const char* path);
/* The view's title, for the host's window; "" before lawn_start. */
const char* lawn_view_title(void);
/* Plays sound through SDL2_mixer instead of only recording it; may come
 * before lawn_start. 0 on success; otherwise sound stays off (recorded). */
int lawn_enable_audio(void);

#ifdef __cplusplus
}
#endif

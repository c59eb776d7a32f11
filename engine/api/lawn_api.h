#pragma once
/* The boundary between a host and the game library. A host that loads the
 * library with dlopen resolves one function, lawn_get_api(), asks it for the
 * table of entry points of the version it was built against and calls
 * everything through that table. A library that does not speak that version
 * answers null, and the host refuses to run it. (A JVM that loads the library
 * reaches the same functions through its JNI entry points instead; see
 * docs/phone-glue.md.)
 *
 * Threads: every entry point but post() must be called on one thread, the
 * main thread. post() may be called from any thread while the engine runs
 * (between start() returning 0 and stop() being called): it is how work from
 * another thread reaches the main thread.
 *
 * A run lasts from start() to stop(); a host may run the game again after
 * stop(), and nothing of the first run is left in the second. The log sink
 * may be set at any time and holds until changed. Java methods registered
 * before start() are installed when the run starts (before the game's launch
 * hook can call them), those registered during a run at once; like everything
 * else of a run, they end with stop(), so a host registers them again before
 * its next start(). */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever the table or anything it passes changes shape. */
#define LAWN_API_VERSION 1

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

/* A plain function queued onto the main thread by post(). */
typedef void (*lawn_task)(void* user);

enum { LAWN_TOUCH_BEGAN = 0, LAWN_TOUCH_MOVED = 1, LAWN_TOUCH_ENDED = 2, LAWN_TOUCH_CANCELLED = 3 };
enum { LAWN_KEY_BACK = 6 };

typedef struct lawn_api {
    int version; /* LAWN_API_VERSION of the library */

    /* Where the library's log lines go (null: standard error). */
    void (*setLogSink)(lawn_log_fn fn, void* user);
    /* Adds a static method of the host's Java side, found by class path
     * ("com/x/Y"), name and JNI signature; it replaces one of the same three. */
    void (*registerJavaMethod)(const char* class_path, const char* name, const char* signature,
                               lawn_java_method fn, void* user);

    /* Starts a run: makes the engine, then the application, and runs its
     * launch hook. 0 on success; nonzero (with an error line) otherwise, and
     * then nothing runs. */
    int (*start)(const lawn_start_config* config);
    /* One frame of 1/60 s. */
    void (*frame)(void);
    /* Frames the director has run (it does not count frames in the background). */
    uint64_t (*frameCount)(void);
    /* A touch in frame pixels (origin top-left). */
    void (*touch)(int phase, int id, float x, float y);
    /* A touch at a point of the game's design space (origin bottom-left), as
     * scripted input gives it: delivered as it is, whatever the frame size. */
    void (*touchDesign)(int phase, int id, float x, float y);
    /* The design point the design resolution's policy maps a frame pixel to:
     * what touch() delivers for it. 0 on success; 1 outside a run. */
    int (*frameToDesign)(float x, float y, float* design_x, float* design_y);
    /* A key going down (pressed != 0) or up; the back key is LAWN_KEY_BACK. */
    void (*key)(int code, int pressed);
    void (*enterBackground)(void);
    void (*enterForeground)(void);
    /* Ends the run: the scene exits, the game cleans up, the save is written
     * and every engine service is destroyed. */
    void (*stop)(void);
    /* Queues task(user) to run on the main thread at the start of a later
     * frame. Safe from any thread while the engine runs; 0 when queued,
     * nonzero when no engine runs (the task is dropped). */
    int (*post)(lawn_task task, void* user);
    /* A table of functions the game itself offers its host, found by name and
     * version (for example the callbacks of the host's Java side, which a
     * phone reaches through JNI instead); null when the game offers none of
     * that name and version. During a run (after start() returned 0). The
     * engine itself answers one name, LAWN_WIDGET_LOCATOR_NAME, below. */
    const void* (*gameInterface)(const char* name, int version);

    /* --- Showing the game (during a run) ---------------------------------
     * Nothing is drawn until one of the first two is called (or a frame is
     * written); from then on every frame draws the running scene into an
     * off-screen frame of the display size (SDL's software renderer), laid
     * out by the design resolution's policy. */
    /* 0 on success. */
    int (*renderOffscreen)(void);
    /* Also shows every frame in `sdl_window`, an SDL_Window* the host created
     * (after SDL_Init(SDL_INIT_VIDEO)); the engine makes its own renderer for
     * it, and lets it go at stop(). 0 on success. */
    int (*attachWindow)(void* sdl_window);
    /* Writes the last frame as a PNG file (a relative path is taken from the
     * current directory); 0 on success. With neither of the two above called,
     * it draws that picture alone, off-screen: the scene as the last frame
     * left it, which is what that frame would have drawn. */
    int (*writeFramePng)(const char* path);
    /* The name the game gives its view, for the host's window; "" outside a run. */
    const char* (*viewTitle)(void);
    /* Plays sound through SDL2_mixer instead of only recording it, from now
     * until stop(). 0 on success; otherwise sound stays off (recorded). */
    int (*enableAudio)(void);
} lawn_api;

/* Where a finger finds a widget by its name, for scripted input ("tap
 * btnPlay"): gameInterface(LAWN_WIDGET_LOCATOR_NAME, 1). */
#define LAWN_WIDGET_LOCATOR_NAME "widget_locator"
enum { LAWN_WIDGET_LOCATOR_VERSION = 1 };
typedef struct lawn_widget_locator {
    int version; /* LAWN_WIDGET_LOCATOR_VERSION */
    /* How many widgets of the running scene are named `name` and could be
     * pressed now (shown, touch-enabled, enabled); when exactly one, its
     * centre in design points goes to *x and *y. Main thread, during a run. */
    int (*locate)(const char* name, float* x, float* y);
} lawn_widget_locator;

/* The table for `version`, or null when the library does not speak it. */
const lawn_api* lawn_get_api(int version);
typedef const lawn_api* (*lawn_get_api_fn)(int version);
#define LAWN_GET_API_SYMBOL "lawn_get_api"

#ifdef __cplusplus
}
#endif

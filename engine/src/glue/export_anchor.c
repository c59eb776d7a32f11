/* A shared library needs a source of its own; all it holds comes from the
 * archives, and exports.map leaves only its entry points visible. */
typedef int lawn_game_library_anchor;

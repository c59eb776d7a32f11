/* A shared library needs at least one source of its own; the content comes from the archives. */
int lawn_game_library_version = 1;

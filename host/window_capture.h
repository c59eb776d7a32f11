#pragma once
// A screenshot of the game's window: its pixels read back from the display
// server (X11), so it shows what reached the screen, not what the engine
// meant to draw.

#include <string>

struct SDL_Window;

// Writes the window's current contents as a PNG file; false with `error`.
bool writeWindowPng(SDL_Window* window, const std::string& path, std::string& error);

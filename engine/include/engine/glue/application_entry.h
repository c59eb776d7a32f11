#pragma once
// The one function a game must define: it creates the application object and
// stores it in the ApplicationHolder. The host glue calls it once at start.
extern "C" void engineCreateApplication();

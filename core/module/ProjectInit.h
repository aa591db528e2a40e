// The game's own start-up and release: the screens, the script functions, the object kinds.
#pragma once

class LogoScreen;
class QuitScreen;

// The screens this file creates (ProjectInit, at the module's start-up) and deletes
// (ProjectFree, at shutdown); the others are declared with their classes. Main thread only.
extern LogoScreen* gLogoScreen;
extern QuitScreen* gQuitScreen;

// Run once by the framework's start-up, before it reads the user classes: the path
// cell, the particle folders, the five screens (the logo current), the 26 script
// functions and the 42 kinds, in that order.
void ProjectInit();

// Run once at shutdown: every screen is deleted without being hidden, and no screen
// is current afterwards.
void ProjectFree();

// The loader's window: its class, its procedure and the plate it paints.
#pragma once

#include <cstdint>

void RegisterLoaderWindowClass();

// The window procedure: window messages become calls into the module.
int32_t WndProc(uint32_t window, uint32_t message, uint32_t wParam, int32_t lParam);

// Paints the loading plate into WINDOW.
void PaintPlate(uint32_t window);

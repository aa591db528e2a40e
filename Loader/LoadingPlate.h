// The loading plate and the window icon, drawn by the loader itself.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kPlateWidth = 105;
constexpr int kPlateHeight = 30;
constexpr int kIconSize = 32;

// The plate picture: XRGB8888, kPlateWidth x kPlateHeight, rows top down.
const std::vector<uint32_t>& PlatePicture();

// The window icon: ARGB8888, kIconSize x kIconSize.
const std::vector<uint32_t>& IconPicture();

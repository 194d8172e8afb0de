// Writing a software canvas to a PNG file.
#pragma once

#include <string>

#include "tools/raster.h"

namespace tools {

// Writes the canvas as an 8-bit RGB PNG. Returns an empty string, or what went wrong.
std::string WritePng(const RasterCanvas& canvas, const std::string& path);

}  // namespace tools

#pragma once

#include "core/memory/TMemoryBlock.h"

#include <istream>

// Turns the first image of a GIF file into a device-independent bitmap (see
// DibLayout.h) in a new, unlocked memory block that the caller owns. The
// palette comes from the image's own colour table when it has one, otherwise
// from the file's global table; a file without a global table is refused.
// No block when the input is no GIF, ends before the first image's data, has
// an unknown block, an image without pixels, or the bitmap cannot be had.
// Damaged or truncated image data still gives the bitmap: pixels not decoded
// stay at colour 0.
TMemoryBlock DecodeGif(std::istream& in);

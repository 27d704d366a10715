// Pictures for the element tests: one-colour 8-bit bitmap files written to a
// temporary folder and loaded the way the program loads a picture that is
// not among its resources.
#pragma once

#include <string>

#include "image/dib_image.h"

// A picture of that size in one colour.
DibImage SolidPicture(int width, int height, COLORREF colour);

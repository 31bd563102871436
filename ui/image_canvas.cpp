#include "image_canvas.h"

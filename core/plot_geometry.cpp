#include "plot_geometry.h"

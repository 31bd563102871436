#include "plane_operations.h"

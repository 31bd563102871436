#include "space_operations.h"

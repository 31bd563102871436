#include "shared_values.h"

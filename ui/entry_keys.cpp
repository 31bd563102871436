#include "entry_keys.h"

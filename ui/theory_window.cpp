#include "theory_window.h"

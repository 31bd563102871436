#include "space_report.h"

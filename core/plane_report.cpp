#include "plane_report.h"

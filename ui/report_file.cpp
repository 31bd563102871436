#include "report_file.h"

#include "drill/core/runstate.h"

#include "runtime/forms/services.h"

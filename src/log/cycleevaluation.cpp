#include "cycleevaluation.h"

// Every model routine that the export table names.
#pragma once

#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"

// Every model routine that the export table names.
#pragma once

#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"
#include "models/nomek/frac.h"
#include "models/nomek/measures.h"
#include "models/nomek/shrk.h"

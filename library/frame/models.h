// Every model routine that the export table names.
#pragma once

#include "models/erlang_c/frac.h"
#include "models/erlang_c/measures.h"
#include "models/erlang_c/shrk.h"
#include "models/queue_size/frac.h"
#include "models/queue_size/measures.h"
#include "models/queue_size/shrk.h"
#include "models/timeout/frac.h"
#include "models/timeout/measures.h"
#include "models/timeout/shrk.h"

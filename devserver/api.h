#pragma once

// All that a routes file needs.
#include "devserver/goods.h"
#include "devserver/records.h"
#include "devserver/routes.h"

#pragma once
// The store tests' scratch folders are the shared ones.
#include "../../support/temp_dir.h"

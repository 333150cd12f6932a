#pragma once
// A header the light-header check must refuse: it reaches the codecs through registry.h.
#include "engine/content/registry.h"

#pragma once

// The table shares its file with the grid: both lay out children.
#include "client/ui/toolkit/widget_grid.h"

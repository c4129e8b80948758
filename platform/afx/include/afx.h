// The application framework: everything in one include.
#pragma once
#include "afx/base.h"

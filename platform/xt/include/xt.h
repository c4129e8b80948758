// The user-interface toolkit: everything, or include a single area header from xt/.
#pragma once
#include "xt/base.h"
#include "xt/memdc.h"
#include "xt/button.h"
#include "xt/bars.h"
#include "xt/frame.h"
#include "xt/tabview.h"
#include "xt/listview.h"
#include "xt/controls.h"

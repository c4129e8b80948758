// Drawing: geometry, GDI objects, device contexts and image lists.
#pragma once
#include "afx/gdi_geometry.h"
#include "afx/gdi_objects.h"
#include "afx/gdi_dc.h"
#include "afx/gdi_imagelist.h"

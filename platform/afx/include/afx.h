// The application framework: one include for everything it offers.
// Each area has its own header under afx/; see platform/afx/README.md.
#pragma once
#include "afx/base.h"

#if __has_include("afx/object.h")
#include "afx/object.h"
#endif
#if __has_include("afx/strings.h")
#include "afx/strings.h"
#endif
#if __has_include("afx/exceptions.h")
#include "afx/exceptions.h"
#endif
#if __has_include("afx/collections.h")
#include "afx/collections.h"
#endif
#if __has_include("afx/files.h")
#include "afx/files.h"
#endif
#if __has_include("afx/archive.h")
#include "afx/archive.h"
#endif
#if __has_include("afx/datetime.h")
#include "afx/datetime.h"
#endif
#if __has_include("afx/variant.h")
#include "afx/variant.h"
#endif
#if __has_include("afx/sync.h")
#include "afx/sync.h"
#endif
#if __has_include("afx/gdi.h")
#include "afx/gdi.h"
#endif
#if __has_include("afx/cmdtarget.h")
#include "afx/cmdtarget.h"
#endif
#if __has_include("afx/threads.h")
#include "afx/threads.h"
#endif
#if __has_include("afx/window.h")
#include "afx/window.h"
#endif
#if __has_include("afx/app.h")
#include "afx/app.h"
#endif
#if __has_include("afx/menus.h")
#include "afx/menus.h"
#endif
#if __has_include("afx/dialogs.h")
#include "afx/dialogs.h"
#endif
#if __has_include("afx/controls.h")
#include "afx/controls.h"
#endif
#if __has_include("afx/frames.h")
#include "afx/frames.h"
#endif
#if __has_include("afx/docview.h")
#include "afx/docview.h"
#endif
#if __has_include("afx/bars.h")
#include "afx/bars.h"
#endif
#if __has_include("afx/headerctrl.h")
#include "afx/headerctrl.h"
#endif
#if __has_include("afx/listctrl.h")
#include "afx/listctrl.h"
#endif
#if __has_include("afx/treectrl.h")
#include "afx/treectrl.h"
#endif
#if __has_include("afx/tabctrl.h")
#include "afx/tabctrl.h"
#endif
#if __has_include("afx/tooltipctrl.h")
#include "afx/tooltipctrl.h"
#endif
#if __has_include("afx/comboboxex.h")
#include "afx/comboboxex.h"
#endif
#if __has_include("afx/datetimectrl.h")
#include "afx/datetimectrl.h"
#endif
#if __has_include("afx/views.h")
#include "afx/views.h"
#endif
#if __has_include("afx/htmlview.h")
#include "afx/htmlview.h"
#endif
#if __has_include("afx/filedialog.h")
#include "afx/filedialog.h"
#endif
#if __has_include("afx/sockets.h")
#include "afx/sockets.h"
#endif

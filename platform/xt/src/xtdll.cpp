// The toolkit library's entry: on load it joins the program's resource search as an
// extension library, so its strings and bitmaps are found after the program's own.
#include "xt/base.h"

namespace {
AFX_EXTENSION_MODULE g_xtModule = {FALSE, NULL, NULL, NULL, NULL};
CDynLinkLibrary* g_pResourceLink = NULL;
}

HINSTANCE XTFuncGetResourceHandle()
{
    return (HINSTANCE)g_xtModule.hResource;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_xtModule, hInstance))
            return FALSE;
        // The program's own resources are searched first, then the libraries.
        g_pResourceLink = new CDynLinkLibrary(g_xtModule);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        delete g_pResourceLink;
        g_pResourceLink = NULL;
        AfxTermExtensionModule(g_xtModule);
    }
    return TRUE;
}

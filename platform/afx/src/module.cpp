// Module state, resource search and extension libraries; the DLL's entry point.
#include "afx/app.h"
#include "window_internal.h"

namespace {

// The state is constructed on the first call, so its critical section exists before a lock is
// taken, even by objects built during static initialisation.
AFX_MODULE_STATE& ModuleState()
{
    static AFX_MODULE_STATE state;
    return state;
}

// Holds m_lock for the enclosing scope and releases it on each way out. Copying is deleted because
// a second destructor would leave the critical section once too often.
class CModuleLock {
public:
    CModuleLock() { ::EnterCriticalSection(&ModuleState().m_lock); }
    ~CModuleLock() { ::LeaveCriticalSection(&ModuleState().m_lock); }
    CModuleLock(const CModuleLock&) = delete;
    CModuleLock& operator=(const CModuleLock&) = delete;
};

BOOL HasResource(HINSTANCE hInst, LPCTSTR lpszName, LPCTSTR lpszType)
{
    return hInst != NULL && ::FindResourceA(hInst, lpszName, lpszType) != NULL;
}

// The first extension library (system or not, as asked) that holds the resource.
HINSTANCE FindInLibraries(LPCTSTR lpszName, LPCTSTR lpszType, BOOL bSystem)
{
    CModuleLock lock;
    // Link puts new libraries at the head, so the one constructed last wins when several hold the
    // same resource.
    for (CDynLinkLibrary* pDLL = ModuleState().m_libraryList.m_pHead; pDLL != NULL; pDLL = pDLL->m_pNextDLL) {
        if (pDLL->m_bSystem == bSystem && HasResource(pDLL->m_hResource, lpszName, lpszType))
            return pDLL->m_hResource;
    }
    return NULL;
}

// CString::LoadString searches string resources through the same path.
struct CResourceFinderSetup {
    CResourceFinderSetup() { AfxSetResourceFinder(AfxFindResourceHandle); }
} g_resourceFinderSetup;

}  // namespace

AFX_MODULE_STATE::AFX_MODULE_STATE()
    : m_pCurrentWinApp(NULL), m_hCurrentInstanceHandle(NULL), m_hCurrentResourceHandle(NULL),
      m_lpszCurrentAppName(NULL), m_bDLL(FALSE), m_bSystem(FALSE), m_appLangDLL(NULL)
{
    ::InitializeCriticalSection(&m_lock);
}

AFX_MODULE_STATE* AfxGetModuleState() { return &ModuleState(); }
AFX_MODULE_STATE* AfxGetAppModuleState() { return &ModuleState(); }
CWinApp* AfxGetApp() { return ModuleState().m_pCurrentWinApp; }

// GetModuleHandleA(NULL) gives the executable of the process, so that is the answer until an
// instance handle has been set.
HINSTANCE AfxGetInstanceHandle()
{
    AFX_MODULE_STATE& state = ModuleState();
    return state.m_hCurrentInstanceHandle != NULL ? state.m_hCurrentInstanceHandle : ::GetModuleHandleA(NULL);
}

HINSTANCE AfxGetResourceHandle()
{
    AFX_MODULE_STATE& state = ModuleState();
    return state.m_hCurrentResourceHandle != NULL ? state.m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { ModuleState().m_hCurrentResourceHandle = hInstResource; }

LPCTSTR AfxGetAppName() { return ModuleState().m_lpszCurrentAppName; }

// Searches the current resource module, ordinary extension libraries, the language library, then
// system extension libraries. When m_bSystem is set, the current module moves behind the language
// library, so the earlier ones can override its resources. If none has the resource, the current
// module is returned anyway: a result doesn't prove that the resource exists.
HINSTANCE PASCAL AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    AFX_MODULE_STATE& state = ModuleState();
    if (!state.m_bSystem && HasResource(AfxGetResourceHandle(), lpszName, lpszType))
        return AfxGetResourceHandle();
    if (HINSTANCE hInst = FindInLibraries(lpszName, lpszType, FALSE))
        return hInst;
    if (HasResource(state.m_appLangDLL, lpszName, lpszType))
        return state.m_appLangDLL;
    if (state.m_bSystem && HasResource(AfxGetResourceHandle(), lpszName, lpszType))
        return AfxGetResourceHandle();
    if (HINSTANCE hInst = FindInLibraries(lpszName, lpszType, TRUE))
        return hInst;
    return AfxGetResourceHandle();
}

// ---------------------------------------------------------------------------
// Extension libraries

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (state.bInitialized)
        return TRUE;  // a second attach of the same library
    // These handles must be set before a CDynLinkLibrary is built from state, since its
    // constructor copies them.
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

// Deletes the CDynLinkLibrary objects of state's module, or every linked one when bAll is set.
// They must have been made with new.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    if (!state.bInitialized)
        return;
    // Each pass starts again at the head, because a deleted object's m_pNextDLL can't be followed.
    // The loop ends since the destructor unlinks each object it is given.
    for (;;) {
        CDynLinkLibrary* pFound = NULL;
        {
            CModuleLock lock;
            for (CDynLinkLibrary* pDLL = ModuleState().m_libraryList.m_pHead; pDLL != NULL; pDLL = pDLL->m_pNextDLL) {
                if (bAll || pDLL->m_hModule == state.hModule) {
                    pFound = pDLL;
                    break;
                }
            }
        }
        if (pFound == NULL)
            break;
        delete pFound;
    }
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem), m_pNextDLL(NULL)
{
    Link();
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE), m_pNextDLL(NULL)
{
    Link();
}

void CDynLinkLibrary::Link()
{
    CModuleLock lock;
    m_pNextDLL = ModuleState().m_libraryList.m_pHead;
    ModuleState().m_libraryList.m_pHead = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    CModuleLock lock;
    // ppDLL points at the link to change, either the head or a predecessor's m_pNextDLL, so
    // removing the first entry needs no special case. With A before B, removing B sets A's link to
    // B's successor.
    for (CDynLinkLibrary** ppDLL = &ModuleState().m_libraryList.m_pHead; *ppDLL != NULL; ppDLL = &(*ppDLL)->m_pNextDLL) {
        if (*ppDLL == this) {
            *ppDLL = m_pNextDLL;
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The DLL's entry point: each thread's framework state is freed when it ends.

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    // This notice arrives on the ending thread itself, so a call without arguments can find the
    // right state.
    if (dwReason == DLL_THREAD_DETACH)
        AfxFreeThreadState();
    return TRUE;
}

// A stand-in for the serial-line driver, loaded by the serial transport like the
// real one: the channel opens and closes at once, and the first pool sends are
// refused (as for want of elements) without any confirmation following, as many
// as the environment variable SCRIPTED_SLDRV_REFUSALS says.
#define SLDRV_BUILDING_DLL
#include <sl_drv.h>
#include <stdlib.h>

namespace {
DWORD g_application = 0;
UINT g_base = 0;
LONG g_refusals = 0;

void PostToApplication(uint8_t primitive)
{
    SlDrvShortMessage message = {SLDRV_LAYER_APPLICATION, 0, primitive, 0, 0, 0};
    WPARAM w;
    LPARAM l;
    SlDrvPackShort(message, &w, &l);
    PostThreadMessageA(g_application, g_base, w, l);
}
}  // namespace

SLDRV_API BYTE SLDRV_CALL dev_start_threads(HWND, DWORD application, UINT base, int, DWORD)
{
    g_application = application;
    g_base = base;
    char text[16] = {0};
    GetEnvironmentVariableA("SCRIPTED_SLDRV_REFUSALS", text, sizeof text);
    g_refusals = atoi(text);
    PostToApplication(DV_LNK_IND);
    return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_stop_threads(void) { return 1; }

SLDRV_API BYTE SLDRV_CALL dev_send_pool_msg(BYTE, BYTE, const BYTE*, WORD, WORD* freeCount)
{
    if (InterlockedDecrement(&g_refusals) >= 0) {
        *freeCount = 2;
        return 0;
    }
    *freeCount = 40;
    return 1;
}

SLDRV_API void SLDRV_CALL dev_rel_pool_ele(BYTE*) {}

SLDRV_API BYTE SLDRV_CALL dev_send_data_msg(BYTE, BYTE primitive)
{
    if (primitive == AP_CLO_REQ)
        PostToApplication(DV_CLO_CNF);
    return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_send_data_msg2(BYTE, BYTE primitive, BYTE, BYTE)
{
    if (primitive == AP_OPE_REQ)
        PostToApplication(DV_OPE_CNF);
    return 1;
}

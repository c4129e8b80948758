// SL_DRV: the serial-line driver's function interface, its primitives and the
// packing of its thread messages. Applications bind the DLL at run time by name;
// the typedefs below give the exact signature of each export.
#pragma once
#include <windows.h>
#include <stdint.h>

#ifdef SLDRV_BUILDING_DLL
#define SLDRV_API extern "C" __declspec(dllexport)
#else
#define SLDRV_API extern "C" __declspec(dllimport)
#endif
#define SLDRV_CALL __cdecl

// Primitives: octet 2 of a short message, octet 0 of a pool element.
enum SlDrvPrimitive : uint8_t {
  SL_DAT_OUT = 13, SL_EST_REQ = 14, SL_LCK_REQ = 15, SL_REL_REQ = 16, SL_ULK_REQ = 17,
  IO_EST_REQ = 18, IO_EST_CNF = 20, IO_EST_IND = 21, IO_LCK_CNF = 22, IO_ULK_CNF = 23,
  IO_ULK_REJ = 24, IO_REL_CNF = 25, IO_REL_IND = 26, IO_DAT_IN = 27, DV_L2_RDY = 28,
  IO_DAT_CNF = 29, AP_DAT_OUT = 30, AP_OPE_REQ = 31, AP_CLO_REQ = 32,
  DV_DAT_CNF = 40, DV_DAT_IN = 41, DV_OPE_CNF = 42, DV_CLO_CNF = 43, DV_CLO_IND = 44,
  DV_ERR_IND = 45, DV_OPE_REJ = 46, DV_LNK_IND = 47, DV_OPE_IND = 48, DV_OPE_REQ = 49,
  RCV_ERR = 51, RCV_S = 52, RCV_I = 53, RCV_U = 54, RCV_UI = 55, TX_XPR = 56,
  T_T1 = 57, T_T3 = 58, T_RNR = 59, T_XPR = 60, T_ZZ = 61, T_DEB = 62, T_XME = 63,
  DV_DAT_REJ = 64
};

// Layer codes: octet 0 of wParam.
enum SlDrvLayer : uint8_t {
  SLDRV_LAYER_APPLICATION = 0,  // driver to the application
  SLDRV_LAYER_FROM_APP = 2,     // application to the DV thread
  SLDRV_LAYER_TO_DV = 4,        // layer 2 to the DV thread
  SLDRV_LAYER_TO_L2 = 5         // anything to the L2 thread
};

// Pool element layout (every pool): octet 0 primitive, 1 channel or line, 2 zero,
// 3-4 length little-endian (octets from 5 on), 5 address, 6 control, 7.. data.
enum { SLDRV_ELEMENT_HEADER = 5, SLDRV_ELEMENT_DATA = 7, SLDRV_LARGE_ELEMENT = 268 };

inline uint16_t SlDrvElementLength(const uint8_t* e) { return (uint16_t)(e[3] | (e[4] << 8)); }

// A short message (message number = base): wParam octets layer, channel, primitive,
// p1 from the lowest; lParam octet 0 p2, octet 1 p3.
struct SlDrvShortMessage {
  uint8_t layer, channel, primitive, p1, p2, p3;
};
inline void SlDrvPackShort(const SlDrvShortMessage& m, WPARAM* w, LPARAM* l) {
  *w = (WPARAM)((uint32_t)m.layer | ((uint32_t)m.channel << 8) | ((uint32_t)m.primitive << 16) |
                ((uint32_t)m.p1 << 24));
  *l = (LPARAM)((uint32_t)m.p2 | ((uint32_t)m.p3 << 8));
}
inline SlDrvShortMessage SlDrvUnpackShort(WPARAM w, LPARAM l) {
  SlDrvShortMessage m;
  m.layer = (uint8_t)w; m.channel = (uint8_t)(w >> 8); m.primitive = (uint8_t)(w >> 16);
  m.p1 = (uint8_t)(w >> 24); m.p2 = (uint8_t)l; m.p3 = (uint8_t)(l >> 8);
  return m;
}

// An element message (message number = base + 1): wParam octet 0 layer, octet 1 0xFF,
// high word the low 16 bits of the element address; lParam the address above those
// 16 bits. On a 32-bit build that is exactly the two 16-bit halves; on a 64-bit build
// lParam carries the upper 48 bits, so the address survives on both.
inline void SlDrvPackElement(uint8_t layer, const uint8_t* element, WPARAM* w, LPARAM* l) {
  UINT_PTR address = (UINT_PTR)element;
  *w = (WPARAM)((UINT_PTR)layer | ((UINT_PTR)0xFF << 8) | ((address & 0xFFFF) << 16));
  *l = (LPARAM)(address >> 16);
}
inline uint8_t* SlDrvUnpackElement(WPARAM w, LPARAM l) {
  UINT_PTR address = (((UINT_PTR)l) << 16) | (((UINT_PTR)w >> 16) & 0xFFFF);
  return (uint8_t*)address;
}

// The exports.
SLDRV_API BYTE SLDRV_CALL dev_start_threads_Ex(HWND timerWindow, DWORD appThreadId, UINT baseMessage,
                                               int comPort, DWORD baudRate, BYTE dtrControl,
                                               BYTE rtsControl, BYTE dsrSensitivity,
                                               DWORD creationDisposition, const char* logFileName);
SLDRV_API BYTE SLDRV_CALL dev_start_threads(HWND timerWindow, DWORD appThreadId, UINT baseMessage,
                                            int comPort, DWORD baudRate);
SLDRV_API BYTE SLDRV_CALL dev_stop_threads(void);
SLDRV_API DWORD SLDRV_CALL dev_get_DV_thread_id(void);
SLDRV_API BYTE SLDRV_CALL dev_get_RS232_state(BYTE* readingEnabled, BYTE* readPending,
                                              BYTE* transmitBusy, BYTE* writePending);
SLDRV_API BYTE SLDRV_CALL dev_send_pool_msg(BYTE channel, BYTE primitive, const BYTE* data,
                                            WORD length, WORD* freeCount);
SLDRV_API void SLDRV_CALL dev_rel_pool_ele(BYTE* element);
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg(BYTE channel, BYTE primitive);
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg1(BYTE channel, BYTE primitive, BYTE p1);
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg2(BYTE channel, BYTE primitive, BYTE p1, BYTE p2);
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg3(BYTE channel, BYTE primitive, BYTE p1, BYTE p2, BYTE p3);
SLDRV_API BYTE SLDRV_CALL dev_get_pool_status(WORD* largeSize, WORD* largeCount, WORD* largeFree,
                                              WORD* mediumSize, WORD* mediumCount, WORD* mediumFree,
                                              WORD* smallSize, WORD* smallCount, WORD* smallFree,
                                              WORD* reserved1, WORD* reserved2, WORD* iQueued,
                                              WORD* iOutstanding);
SLDRV_API BYTE SLDRV_CALL dev_get_l2v_timers(DWORD* t3, DWORD* t1, DWORD* xpr, DWORD* rnr, DWORD* zz);
SLDRV_API BYTE SLDRV_CALL dev_set_l2_retries(BYTE retries);
SLDRV_API BYTE SLDRV_CALL dev_set_l2v_retries(void);
SLDRV_API BYTE SLDRV_CALL dev_get_l2v_protocol_errors(BYTE* tmrXpr, BYTE* pfSet, BYTE* pfNotSet,
                                                      BYTE* sab, BYTE* repeat, BYTE* rcvError,
                                                      BYTE* frmr, BYTE* undefinedCommand,
                                                      BYTE* frameSize, BYTE* iFrameSize, BYTE* nrCount);
SLDRV_API BYTE SLDRV_CALL dev_get_l1v_rx_tx_errors(BYTE* rfo, BYTE* ffo, BYTE* rab, BYTE* xdu,
                                                   BYTE* txo, BYTE* rdo, BYTE* crc);
SLDRV_API BYTE SLDRV_CALL dev_get_l2v_protocol_states(BYTE* dvLinkState, BYTE* linkManagementState,
                                                      BYTE* lapdState);
SLDRV_API WORD SLDRV_CALL dev_set_trace_mode(WORD m1, WORD m0, WORD m2, WORD m3);

// Not one of the interface's functions proper: a serial line without modem lines
// (a pseudo-terminal, a test rig) cannot report DSR, so the DSR state the driver
// sees can be set here. 0 off, 1 on: acts like a DSR change of the port (debounced);
// 0xFF: follow the port's own modem status again.
SLDRV_API BYTE SLDRV_CALL dev_set_dsr_state(BYTE state);

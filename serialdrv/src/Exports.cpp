// The exported dev_ functions. They run on the application's threads: they read
// driver state, take and give back elements under the pool lock, and post messages.
#include "Driver.h"
#include "TurnaroundProbe.h"
#include <string.h>

namespace {
const char* const kDefaultLogFile = "C:/TEMP/DV_DLL.LOG";
// The file must already exist: otherwise CreateFileA fails, Open leaves the log closed and no
// trace is written.
const DWORD kTruncateExisting = TRUNCATE_EXISTING;  // 5: open an existing file and empty it
}  // namespace

SLDRV_API BYTE SLDRV_CALL dev_start_threads_Ex(HWND timerWindow, DWORD appThreadId, UINT baseMessage,
                                               int comPort, DWORD baudRate, BYTE dtrControl,
                                               BYTE rtsControl, BYTE dsrSensitivity,
                                               DWORD creationDisposition, const char* logFileName) {
  return TheDriver().Start(timerWindow, appThreadId, baseMessage, comPort, baudRate, dtrControl,
                           rtsControl, dsrSensitivity, creationDisposition, logFileName)
             ? 1 : 0;
}

SLDRV_API BYTE SLDRV_CALL dev_start_threads(HWND timerWindow, DWORD appThreadId, UINT baseMessage,
                                            int comPort, DWORD baudRate) {
  return dev_start_threads_Ex(timerWindow, appThreadId, baseMessage, comPort, baudRate, 1, 1, 0,
                              kTruncateExisting, kDefaultLogFile);
}

// Blocks the caller until Stop returns, which by its bounded waits may take about 12 s. The 1 is
// fixed and does not tell whether the threads ended in time.
SLDRV_API BYTE SLDRV_CALL dev_stop_threads(void) {
  TheDriver().Stop();
  return 1;
}

SLDRV_API DWORD SLDRV_CALL dev_get_DV_thread_id(void) {
  Driver& d = TheDriver();
  return d.Running() ? d.DvThreadId() : 0;
}

// All four pointers must be valid, and they are left unwritten when the driver is not running. The
// flags are read one after another, so they need not belong to the same moment.
SLDRV_API BYTE SLDRV_CALL dev_get_RS232_state(BYTE* readingEnabled, BYTE* readPending,
                                              BYTE* transmitBusy, BYTE* writePending) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  *readingEnabled = d.port.ReadingEnabled();
  *readPending = d.port.ReadPending();
  *transmitBusy = d.port.TransmitCursorBusy();
  *writePending = d.port.WritePending();
  return 1;
}

// A return of 0 means nothing was posted; 1 means the message was handed over, not that it went
// out on the line.
SLDRV_API BYTE SLDRV_CALL dev_send_pool_msg(BYTE channel, BYTE primitive, const BYTE* data,
                                            WORD length, WORD* freeCount) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  turnaround::Mark(turnaround::kAppSend, length);
  unsigned free = d.pools.FreeLarge();
  // Reports the count before this call takes its element, and also when the call is refused for
  // too few; a stopped driver leaves it unwritten.
  if (freeCount) *freeCount = (WORD)free;
  // With 2 free the send is refused, with 3 it goes ahead. The count may have fallen again by the
  // time TakeLarge runs, so its result is still tested.
  if (free <= 2) return 0;  // elements are kept for reception
  Element e = d.pools.TakeLarge();
  if (!e) return 0;
  // Longer data is cut without notice: 300 octets become 261 and the call still returns 1.
  unsigned n = length > 261 ? 261 : length;
  e[0] = primitive;
  e[1] = channel;
  e[2] = 0;
  SetElementLength(e, n + 2);
  e[5] = e[6] = 0;
  if (n && data) memcpy(e + SLDRV_ELEMENT_DATA, data, n);
  d.log.Primitive("AP", "DV", primitive);
  // From here the DV thread may be using the element, so nothing may touch it after the post.
  d.poster.PostElement(Target::DvThread, SLDRV_LAYER_FROM_APP, e);
  return 1;
}

// There is no test for a running driver, so an element can also be given back after the stop.
SLDRV_API void SLDRV_CALL dev_rel_pool_ele(BYTE* element) { TheDriver().pools.Release(element); }

namespace {
// Takes no pool element itself, so the reserve that dev_send_pool_msg keeps does not stop it.
// Parameters that an export lacks are passed as 0, and the receiver cannot tell them from a 0 the
// application gave.
BYTE SendShort(BYTE channel, BYTE primitive, BYTE p1, BYTE p2, BYTE p3) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  d.log.Primitive("AP", "DV", primitive);
  d.poster.PostShort(Target::DvThread, SLDRV_LAYER_FROM_APP, channel, primitive, p1, p2, p3);
  return 1;
}
}  // namespace

SLDRV_API BYTE SLDRV_CALL dev_send_data_msg(BYTE channel, BYTE primitive) {
  return SendShort(channel, primitive, 0, 0, 0);
}
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg1(BYTE channel, BYTE primitive, BYTE p1) {
  return SendShort(channel, primitive, p1, 0, 0);
}
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg2(BYTE channel, BYTE primitive, BYTE p1, BYTE p2) {
  return SendShort(channel, primitive, p1, p2, 0);
}
SLDRV_API BYTE SLDRV_CALL dev_send_data_msg3(BYTE channel, BYTE primitive, BYTE p1, BYTE p2, BYTE p3) {
  return SendShort(channel, primitive, p1, p2, p3);
}

// Sizes and counts are constants; the free counts are read one by one while other threads may take
// elements. iQueued and iOutstanding are the copies the L2 thread publishes, so they lag behind a
// message still being handled.
SLDRV_API BYTE SLDRV_CALL dev_get_pool_status(WORD* largeSize, WORD* largeCount, WORD* largeFree,
                                              WORD* mediumSize, WORD* mediumCount, WORD* mediumFree,
                                              WORD* smallSize, WORD* smallCount, WORD* smallFree,
                                              WORD* reserved1, WORD* reserved2, WORD* iQueued,
                                              WORD* iOutstanding) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  *largeSize = MessagePools::kLargeSize;
  *largeCount = MessagePools::kLargeCount;
  *largeFree = (WORD)d.pools.FreeLarge();
  *mediumSize = MessagePools::kMediumSize;
  *mediumCount = MessagePools::kMediumCount;
  *mediumFree = (WORD)d.pools.FreeMedium();
  *smallSize = MessagePools::kSmallSize;
  *smallCount = MessagePools::kSmallCount;
  *smallFree = (WORD)d.pools.FreeSmall();
  *reserved1 = 0;
  *reserved2 = 0;
  *iQueued = d.iQueued;
  *iOutstanding = d.iOutstanding;
  return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_get_l2v_timers(DWORD* t3, DWORD* t1, DWORD* xpr, DWORD* rnr, DWORD* zz) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  *t3 = d.timers.Identifier(T_T3);
  *t1 = d.timers.Identifier(T_T1);
  *xpr = d.timers.Identifier(T_XPR);
  *rnr = d.timers.Identifier(T_RNR);
  *zz = d.timers.Identifier(T_ZZ);
  return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_set_l2_retries(BYTE retries) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  d.l2.SetRetries(retries);
  return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_set_l2v_retries(void) { return 0; }

SLDRV_API BYTE SLDRV_CALL dev_get_l2v_protocol_errors(BYTE* tmrXpr, BYTE* pfSet, BYTE* pfNotSet,
                                                      BYTE* sab, BYTE* repeat, BYTE* rcvError,
                                                      BYTE* frmr, BYTE* undefinedCommand,
                                                      BYTE* frameSize, BYTE* iFrameSize, BYTE* nrCount) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  const uint8_t* c = d.l2.Instance(1).counters;
  // The order must be that of L2Instance::Counter, because the loop pairs the two by index: entry
  // 0 receives TMR_XPR and entry 10 NR_CNT.
  BYTE* out[L2Instance::kCounterCount] = {tmrXpr, pfSet, pfNotSet, sab, repeat, rcvError,
                                          frmr, undefinedCommand, frameSize, iFrameSize, nrCount};
  for (int i = 0; i < L2Instance::kCounterCount; ++i) *out[i] = c[i];
  return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_get_l1v_rx_tx_errors(BYTE* rfo, BYTE* ffo, BYTE* rab, BYTE* xdu,
                                                   BYTE* txo, BYTE* rdo, BYTE* crc) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  BYTE* out[7] = {rfo, ffo, rab, xdu, txo, rdo, crc};
  for (int i = 0; i < 7; ++i) *out[i] = d.line1.CounterValue((ByteLine::Counter)i);
  return 1;
}

SLDRV_API BYTE SLDRV_CALL dev_get_l2v_protocol_states(BYTE* dvLinkState, BYTE* linkManagementState,
                                                      BYTE* lapdState) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  *dvLinkState = d.dvState;
  *linkManagementState = d.lmState;
  *lapdState = d.lapdState;
  return 1;
}

// M1 comes before M0 in the parameter list. The masks are set on the log itself, so this works
// before the threads start.
SLDRV_API WORD SLDRV_CALL dev_set_trace_mode(WORD m1, WORD m0, WORD m2, WORD m3) {
  DriverLog& log = TheLog();
  log.SetMask(0, m0);
  log.SetMask(1, m1);
  log.SetMask(2, m2);
  log.SetMask(3, m3);
  return m3;
}

SLDRV_API BYTE SLDRV_CALL dev_set_dsr_state(BYTE state) {
  Driver& d = TheDriver();
  if (!d.Running()) return 0;
  d.port.SetDsrOverride(state);
  return 1;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
  // The threads are stopped by dev_stop_threads, never here: waiting for a thread
  // under the loader lock would hang. Running threads hold a reference on the DLL,
  // so it stays loaded until they have been stopped.
  return TRUE;
}

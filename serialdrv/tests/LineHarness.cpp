#include "LineHarness.h"
#include <ws2tcpip.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

std::string WindowsPath(const std::string& unixPath) {
  std::string p = "Z:" + unixPath;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

struct WinsockUp {
  WinsockUp() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
};

}  // namespace

Simulator::~Simulator() { Stop(); }

bool Simulator::Start(const std::string& options, std::string& error) {
  static WinsockUp winsock;
  listen_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  int len = sizeof addr;
  if (bind(listen_, (sockaddr*)&addr, sizeof addr) != 0 || listen(listen_, 1) != 0 ||
      getsockname(listen_, (sockaddr*)&addr, &len) != 0) {
    error = "cannot listen on loopback";
    return false;
  }
  char prefix[1024] = "";
  GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  std::string command = WindowsPath(PBXSIM_PATH) + " --connect 127.0.0.1:" +
                        std::to_string(ntohs(addr.sin_port)) + " --lifetime 600 " + options;
  if (prefix[0]) command += std::string(" --wineprefix ") + prefix;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_)) {
    error = "cannot start " + command;
    return false;
  }
  fd_set set;
  FD_ZERO(&set);
  FD_SET(listen_, &set);
  timeval tv{20, 0};
  if (select(0, &set, nullptr, nullptr, &tv) != 1) {
    error = "the simulator did not connect";
    return false;
  }
  control_ = accept(listen_, nullptr, nullptr);
  std::string ready;
  if (!ReadLine(ready, 10000) || ready.compare(0, 6, "READY ") != 0) {
    error = "the simulator said: " + ready;
    return false;
  }
  const char* com = strstr(ready.c_str(), "com=");
  com_ = com ? atoi(com + 4) : 0;
  return com_ > 0;
}

bool Simulator::ReadLine(std::string& line, DWORD timeoutMs) {
  DWORD end = GetTickCount() + timeoutMs;
  for (;;) {
    size_t nl = buffered_.find('\n');
    if (nl != std::string::npos) {
      line = buffered_.substr(0, nl);
      buffered_.erase(0, nl + 1);
      return true;
    }
    long left = (long)(end - GetTickCount());
    if (left <= 0) return false;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(control_, &set);
    timeval tv{left / 1000, (left % 1000) * 1000};
    if (select(0, &set, nullptr, nullptr, &tv) != 1) return false;
    char buf[2048];
    int n = recv(control_, buf, sizeof buf, 0);
    if (n <= 0) return false;
    buffered_.append(buf, (size_t)n);
  }
}

std::string Simulator::Command(const std::string& command) {
  if (control_ == INVALID_SOCKET) return "";
  std::string c = command + "\n";
  send(control_, c.data(), (int)c.size(), 0);
  std::string line;
  while (ReadLine(line, 10000)) {
    if (line.compare(0, 6, "EVENT ") != 0) return line;
  }
  return "";
}

long long Simulator::Stat(const std::string& name) {
  std::string stats = Command("stats");
  std::string key = " " + name + "=";
  size_t at = stats.find(key);
  return at == std::string::npos ? -1 : atoll(stats.c_str() + at + key.size());
}

void Simulator::Stop() {
  if (control_ != INVALID_SOCKET) {
    Command("quit");
    closesocket(control_);
    control_ = INVALID_SOCKET;
  }
  if (listen_ != INVALID_SOCKET) closesocket(listen_);
  listen_ = INVALID_SOCKET;
  if (process_.hProcess) {
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = PROCESS_INFORMATION{};
  }
}

DriverSession::DriverSession() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "SlDrvTestTimerWindow";
  RegisterClassA(&wc);
  window_ = CreateWindowA("SlDrvTestTimerWindow", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}

DriverSession::~DriverSession() {
  Stop();
  if (window_) DestroyWindow(window_);
}

bool DriverSession::Start(int com, const std::string& logFile) {
  std::string log = logFile.empty() ? "C:/nonexistent-folder/DV_DLL.LOG" : logFile;
  started_ = dev_start_threads_Ex(window_, GetCurrentThreadId(), kBase, com, 57600, 1, 1, 0,
                                  TRUNCATE_EXISTING, log.c_str()) != 0;
  return started_;
}

void DriverSession::Stop() {
  if (started_) dev_stop_threads();
  started_ = false;
  // Elements still queued for us go back to the pool.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, kBase + 1, kBase + 1, PM_REMOVE)) {}
}

void DriverSession::OnDriverMessage(const MSG& msg) {
  DriverEvent e{};
  if (msg.message == kBase) {
    SlDrvShortMessage s = SlDrvUnpackShort(msg.wParam, msg.lParam);
    e.primitive = s.primitive;
    e.channel = s.channel;
    e.p1 = s.p1;
    e.p2 = s.p2;
  } else {
    uint8_t* element = SlDrvUnpackElement(msg.wParam, msg.lParam);
    e.primitive = element[0];
    e.channel = element[1];
    unsigned length = SlDrvElementLength(element);
    if (length >= 2) e.data.assign(element + SLDRV_ELEMENT_DATA, element + SLDRV_ELEMENT_HEADER + length);
    dev_rel_pool_ele(element);
  }
  events.push_back(e);
}

bool DriverSession::WaitFor(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!msg.hwnd && (msg.message == kBase || msg.message == kBase + 1)) OnDriverMessage(msg);
      else DispatchMessageA(&msg);  // the driver's timers
    }
    if (done()) return true;
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
  }
}

bool DriverSession::WaitForPrimitive(uint8_t primitive, DWORD timeoutMs) {
  return WaitFor([&] { return Count(primitive) > 0; }, timeoutMs);
}

bool DriverSession::Open(uint8_t channel, DWORD timeoutMs) {
  if (!WaitForPrimitive(DV_LNK_IND, 5000)) return false;
  dev_send_data_msg2(channel, AP_OPE_REQ, 0x80, 0);
  return WaitFor([&] { return Count(DV_OPE_CNF) > 0 || Count(DV_CLO_IND) > 0; }, timeoutMs) &&
         Count(DV_OPE_CNF) > 0;
}

bool DriverSession::Send(const Bytes& data) {
  WORD free = 0;
  return dev_send_pool_msg(0, AP_DAT_OUT, data.data(), (WORD)data.size(), &free) != 0;
}

size_t DriverSession::Count(uint8_t primitive) const {
  size_t n = 0;
  for (auto& e : events) n += e.primitive == primitive;
  return n;
}

std::vector<Bytes> DriverSession::Received() const {
  std::vector<Bytes> out;
  for (auto& e : events) {
    if (e.primitive == DV_DAT_IN) out.push_back(e.data);
  }
  return out;
}

Bytes SequencedMessage(uint32_t seq, size_t size) {
  // The simulator's own "sendseq" messages use the same layout.
  Bytes m(size < 4 ? 4 : size);
  m[0] = (uint8_t)(seq >> 24);
  m[1] = (uint8_t)(seq >> 16);
  m[2] = (uint8_t)(seq >> 8);
  m[3] = (uint8_t)seq;
  for (size_t j = 4; j < m.size(); ++j) m[j] = (uint8_t)(seq * 7 + j);
  return m;
}

uint32_t SequenceOf(const Bytes& m) {
  return m.size() < 4 ? 0xFFFFFFFFu : ((uint32_t)m[0] << 24) | ((uint32_t)m[1] << 16) | ((uint32_t)m[2] << 8) | m[3];
}

bool SequencedMessageIntact(const Bytes& m) {
  return m.size() >= 4 && m == SequencedMessage(SequenceOf(m), m.size());
}

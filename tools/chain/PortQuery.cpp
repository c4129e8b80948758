/*
 * Asks a server on the loopback address one question over TCP and returns its answer byte.
 * AskPortQuery sends a fixed nine-byte frame, then takes in frames through ReadExactly until one
 * carries the answer. A single deadline, set before the socket is made, is shared by all the
 * reads.
 */
#include "PortQuery.h"
#include <vector>

namespace {

const unsigned char kFrameMagicLow = 0xA3, kFrameMagicHigh = 0xFF;
const unsigned char kGroupPort = 2, kCodePortQuery = 60, kCodePortAnswer = 61;

struct WinsockUp {
  WinsockUp() {
    WSADATA d;
    WSAStartup(MAKEWORD(2, 2), &d);
  }
};

sockaddr_in Loopback(unsigned short port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

bool ReadExactly(SOCKET s, unsigned char* out, int n, DWORD deadline) {
  int got = 0;
  while (got < n) {
    // Subtracting first and then reading the result as signed survives the wrap of the tick count:
    // a deadline of 5 at tick 0xFFFFFFFB leaves 10 ms.
    long left = (long)(deadline - GetTickCount());
    if (left <= 0) return false;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv{left / 1000, (left % 1000) * 1000};
    if (select(0, &set, nullptr, nullptr, &tv) != 1) return false;
    int r = recv(s, reinterpret_cast<char*>(out + got), n - got, 0);
    if (r <= 0) return false;
    got += r;
  }
  return true;
}

}  // namespace

int AskPortQuery(unsigned short port, DWORD timeoutMs) {
  static WinsockUp winsock;
  const DWORD deadline = GetTickCount() + timeoutMs;
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return -1;
  sockaddr_in a = Loopback(port);
  int answer = -1;
  // A control frame: magic, payload length, kind 0 (control), then [group, code, slot].
  const unsigned char query[] = {kFrameMagicLow, kFrameMagicHigh, 3, 0, 0, 0, kGroupPort, kCodePortQuery, 0};
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      send(s, reinterpret_cast<const char*>(query), sizeof query, 0) == (int)sizeof query) {
    // Other control frames may come first; the answer is the one with code 61.
    for (int frames = 0; frames < 16 && answer < 0; ++frames) {
      unsigned char header[6];
      if (!ReadExactly(s, header, 6, deadline) || header[0] != kFrameMagicLow || header[1] != kFrameMagicHigh) break;
      // The length comes low byte first: 2, 1 means 258. The payload is read even when the frame
      // is not the answer, so that the next header starts on a frame boundary.
      std::vector<unsigned char> payload(header[2] | header[3] << 8);
      if (!payload.empty() && !ReadExactly(s, payload.data(), (int)payload.size(), deadline)) break;
      if (header[4] == 0 && payload.size() >= 3 && payload[0] == kGroupPort && payload[1] == kCodePortAnswer)
        answer = payload[2];
    }
  }
  closesocket(s);
  return answer;
}

// The manager's first question to the server, asked by the harness to learn that
// the server is up: a port query on the query slot (SocketPort + 14).
#pragma once
#include <winsock2.h>

// Connects to 127.0.0.1:port, asks whether slot 0 is free and waits for the answer.
// Returns the answer byte (0 free, 1 taken), or -1 when nothing answered in time.
int AskPortQuery(unsigned short port, DWORD timeoutMs);

/* A stand-in for the communication server in the tests of its start: started with
 * no arguments, it notes in its working directory that it ran (the file
 * "standin-ran.txt"); when that directory holds "port.txt" it listens on that port of
 * 127.0.0.1, takes one connection and waits until it closes. On its way out it sets
 * the event named in "event.txt" there, so the test knows it has ended. */
#include <winsock2.h>
#include <windows.h>
#include <stdio.h>

static int ReadPort(void)
{
    int port = 0;
    FILE* file = fopen("port.txt", "r");
    if (file == NULL)
        return 0;
    if (fscanf(file, "%d", &port) != 1)
        port = 0;
    fclose(file);
    return port;
}

static void SignalEnd(void)
{
    char name[128] = "";
    HANDLE ended;
    FILE* file = fopen("event.txt", "r");
    if (file == NULL)
        return;
    if (fgets(name, sizeof name, file) == NULL)
        name[0] = 0;
    fclose(file);
    if (name[0] == 0)
        return;
    ended = OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    if (ended != NULL) {
        SetEvent(ended);
        CloseHandle(ended);
    }
}

static void NoteThatItRan(void)
{
    char folder[MAX_PATH] = "";
    FILE* file = fopen("standin-ran.txt", "w");
    if (file == NULL)
        return;
    GetCurrentDirectoryA(sizeof folder, folder);
    fputs(folder, file);
    fclose(file);
}

/* Serves one connection; gives up after 20 s without one. */
static void ServeOneConnection(int port)
{
    WSADATA data;
    SOCKET listener, connection;
    struct sockaddr_in address;
    fd_set readable;
    struct timeval wait = {20, 0};
    char buffer[256];

    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons((u_short)port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener != INVALID_SOCKET && bind(listener, (struct sockaddr*)&address, sizeof address) == 0 &&
        listen(listener, 1) == 0) {
        FD_ZERO(&readable);
        FD_SET(listener, &readable);
        if (select(0, &readable, NULL, NULL, &wait) == 1) {
            connection = accept(listener, NULL, NULL);
            if (connection != INVALID_SOCKET) {
                DWORD limit = 20000; /* a test that never closes does not keep it alive */
                setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, (const char*)&limit, sizeof limit);
                while (recv(connection, buffer, sizeof buffer, 0) > 0) {
                }
                closesocket(connection);
            }
        }
    }
    if (listener != INVALID_SOCKET)
        closesocket(listener);
    WSACleanup();
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    int port;
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    NoteThatItRan();
    port = ReadPort();
    if (port > 0)
        ServeOneConnection(port);
    SignalEnd();
    return 0;
}

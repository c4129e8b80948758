// The stand-in's one ISDN controller (controller 1, two B channels). It keeps
// the registered applications with their message queues and calls, answers
// the requests and responses the applications put, and turns the simulator's
// line blocks into indications. Every entry point runs under one lock; the
// simulator's connections are read whenever an application asks for messages.
#pragma once
#include <winsock2.h>
#include "Capi20.h"
#include "LineConnection.h"
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CStandInController {
public:
    enum { Controller = 1, BChannels = 2, MaxQueued = 64 };

    static CStandInController& Get();

    DWORD Register(DWORD messageBufferSize, DWORD maxLogicalConnections, DWORD maxBlocks, DWORD maxBlockLength,
                   DWORD* applicationId);
    DWORD Release(DWORD applicationId);
    DWORD PutMessage(DWORD applicationId, const uint8_t* message);
    DWORD GetMessage(DWORD applicationId, void** message);
    DWORD WaitForSignal(DWORD applicationId);
    DWORD GetProfile(uint8_t* buffer, DWORD controller);

private:
    enum class CallState { Outgoing, Incoming, Active, Disconnecting };
    enum class B3State { None, Indicated, Active, Disconnecting };

    struct Call {
        uint32_t plci = 0;
        bool outgoing = false;
        CallState state = CallState::Outgoing;
        B3State b3 = B3State::None;
        bool lineLost = false;   // the far end hung up while the B3 connection was being cleared
        uint16_t lostReason = 0;  // the DISCONNECT_IND reason to give then
        std::unique_ptr<CLineConnection> line;
        uint32_t Ncci() const { return plci | 0x10000; }
    };

    struct Application {
        uint16_t id = 0;
        DWORD maxBlocks = 0;
        DWORD maxBlockLength = 0;
        uint16_t nextNumber = 0;
        uint16_t nextDataHandle = 0;
        uint32_t cipMask = 0;
        std::unique_ptr<CLineConnection> listener;
        DWORD nextListenTry = 0;
        std::vector<std::unique_ptr<Call>> calls;
        std::deque<std::vector<uint8_t>> queue;
        std::vector<uint8_t> current;  // the message the last GET_MESSAGE handed out
        std::map<uint16_t, std::vector<uint8_t>> dataIndicated;  // data handle -> data until DATA_B3_RESP
    };

    CStandInController();
    Application* Find(DWORD applicationId);
    Call* FindCall(Application& app, uint32_t plciOrNcci);
    void Pump(Application& app);
    void PumpListener(Application& app);
    void PumpCall(Application& app, Call& call);
    void OnLineBlock(Application& app, Call& call, const isdnline::Block& block);
    // cause: the far end's Q.850 cause; 0 when the connection broke.
    void OnLineLost(Application& app, Call& call, uint8_t cause);
    void OnIncomingCall(Application& app, const isdnline::Block& block);
    void EndCall(Application& app, Call& call, uint16_t reason);
    void RemoveCall(Application& app, uint32_t plci);
    uint32_t FreePlci(const Application& app) const;

    // Requests and responses of an application.
    DWORD OnListen(Application& app, capi::MessageReader& request);
    DWORD OnConnect(Application& app, capi::MessageReader& request);
    DWORD OnConnectResponse(Application& app, capi::MessageReader& request);
    DWORD OnConnectB3(Application& app, capi::MessageReader& request);
    DWORD OnConnectB3Response(Application& app, capi::MessageReader& request);
    DWORD OnData(Application& app, capi::MessageReader& request);
    DWORD OnDisconnectB3(Application& app, capi::MessageReader& request);
    DWORD OnDisconnect(Application& app, capi::MessageReader& request);

    // Queues a message to the application: its command word and the parameters
    // already written by fill.
    template <class Fill> void Queue(Application& app, uint16_t command, uint16_t number, Fill fill);
    void QueueConf(Application& app, uint16_t command, uint16_t number, uint32_t identifier, uint16_t info);
    void QueueSimple(Application& app, uint16_t command, uint32_t identifier);
    void QueueDisconnectB3(Application& app, Call& call);
    void QueueDisconnect(Application& app, Call& call, uint16_t reason);

    CRITICAL_SECTION m_lock;
    HANDLE m_signal;  // set whenever a message is queued for any application
    std::vector<std::unique_ptr<Application>> m_applications;
    uint16_t m_nextApplicationId;
};

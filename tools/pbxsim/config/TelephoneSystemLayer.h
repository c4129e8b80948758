// The telephone system above the data link: the server's frames (primitive, channel,
// length, data; 16-bit fields low byte first), its version check, the opening and
// closing of manager channels, and the data messages of each open channel, answered
// from the configuration store.
#pragma once
#include "ConfigServer.h"
#include "UpperLayer.h"
#include <map>
#include <memory>

namespace pbxsim {

enum CtiPrimitive : uint16_t {
  CTI_OPEN_CHANNEL = 0, CTI_OPEN_CHN_ACK = 1, CTI_OPEN_CHANNEL_NACK = 2, CTI_CLOSE_CHANNEL = 3,
  CTI_CLOSE_CHANNEL_ACK = 4, CTI_DATA = 6, CTI_VERSION = 8, CTI_START = 10,
};
constexpr uint16_t kLinkManagementChannel = 255;
constexpr uint16_t kMaxChannel = 8;

struct CtiFrame {
  uint16_t primitive = 0, channel = 0;
  Bytes data;
};
Bytes EncodeCtiFrame(const CtiFrame& frame);
bool DecodeCtiFrame(const Bytes& info, CtiFrame& frame);

class TelephoneSystemLayer : public IUpperLayer {
public:
  explicit TelephoneSystemLayer(std::shared_ptr<ConfigServer> server) : server_(std::move(server)) {}
  const char* Name() const override { return "pbx"; }
  void OnLinkDown() override { channels_.clear(); }
  void OnData(const Bytes& info, ILinkSender& sender) override;

  ConfigServer& Server() { return *server_; }
  uint64_t FramesIgnored() const { return ignored_; }
  // Data messages of open channels taken, and the answers sent to them.
  uint64_t Requests() const { return requests_; }
  uint64_t Answers() const { return answers_; }
  size_t OpenChannels() const { return channels_.size(); }
  // A system that does not answer CTI_VERSION (until told again).
  void HoldVersionAnswer(bool hold) { holdVersion_ = hold; }
  uint64_t VersionsWithheld() const { return versionsWithheld_; }

private:
  void Send(ILinkSender& sender, uint16_t primitive, uint16_t channel, Bytes data);

  std::shared_ptr<ConfigServer> server_;
  std::map<uint16_t, ManagerSession> channels_;  // open channels
  uint64_t ignored_ = 0, requests_ = 0, answers_ = 0, versionsWithheld_ = 0;
  bool holdVersion_ = false;
};

}  // namespace pbxsim

namespace pbxsim {

// The telephone system of the simulator, its store loaded from the exported data set;
// null with a message when the data set cannot be read. The password is the system's
// own setting and is neither logged nor echoed; an empty one means the programming
// password that the data set itself holds, as a system fresh from the factory has.
std::unique_ptr<TelephoneSystemLayer> MakeTelephoneSystem(const std::string& dataSetPath,
                                                          const std::string& password,
                                                          std::string& error);

}  // namespace pbxsim

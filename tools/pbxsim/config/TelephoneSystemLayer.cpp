/*
 * Serves the server's frames from the configuration store. OnData decodes one frame, acts on its
 * primitive and sends the replies through the sender it was given before it returns. The calls
 * share channels_: opening a channel puts a fresh session there, data is served only when it finds
 * one, and a close, a version exchange or the loss of the link removes it. MakeTelephoneSystem
 * builds the layer from a data set on disk.
 */
#include "TelephoneSystemLayer.h"

namespace pbxsim {

Bytes EncodeCtiFrame(const CtiFrame& f) {
  Bytes out;
  // Channel 1 with primitive 6 and two data bytes starts 06 00 01 00 02 00. The length has 16
  // bits, so the data must not exceed 65535 bytes.
  for (uint16_t word : {f.primitive, f.channel, static_cast<uint16_t>(f.data.size())}) {
    out.push_back(static_cast<uint8_t>(word & 0xFF));
    out.push_back(static_cast<uint8_t>(word >> 8));
  }
  out.insert(out.end(), f.data.begin(), f.data.end());
  return out;
}

bool DecodeCtiFrame(const Bytes& info, CtiFrame& f) {
  if (info.size() < 6) return false;
  f.primitive = static_cast<uint16_t>(info[0] | info[1] << 8);
  f.channel = static_cast<uint16_t>(info[2] | info[3] << 8);
  size_t length = static_cast<size_t>(info[4] | info[5] << 8);
  // The size check above keeps this subtraction from wrapping. Bytes beyond the announced length
  // are dropped, not refused.
  if (length > info.size() - 6) return false;
  f.data.assign(info.begin() + 6, info.begin() + 6 + static_cast<long>(length));
  return true;
}

void TelephoneSystemLayer::Send(ILinkSender& sender, uint16_t primitive, uint16_t channel, Bytes data) {
  CtiFrame f;
  f.primitive = primitive;
  f.channel = channel;
  f.data = std::move(data);
  sender.SendData(EncodeCtiFrame(f));
}

void TelephoneSystemLayer::OnData(const Bytes& info, ILinkSender& sender) {
  CtiFrame f;
  if (!DecodeCtiFrame(info, f)) {
    ++ignored_;
    return;
  }
  switch (f.primitive) {
  case CTI_VERSION:
    // A version exchange starts a new layer-3 session: the server that held the
    // channels before has gone (restarted), so none of them is open any more.
    channels_.clear();
    // The channels are closed by now, so a withheld answer still ends the old sessions.
    if (holdVersion_) {
      ++versionsWithheld_;
      return;
    }
    Send(sender, CTI_VERSION, kLinkManagementChannel, {1, 0, 1, 0});
    return;
  case CTI_START:
    return;
  case CTI_OPEN_CHANNEL:
    if (f.channel > kMaxChannel) {
      Send(sender, CTI_OPEN_CHANNEL_NACK, f.channel, {});
      return;
    }
    // Opening a channel that is already open replaces its session, so a log-in made there is lost.
    channels_[f.channel] = ManagerSession();
    // The acknowledgement carries exactly four bytes: 5, 0 goes back as 5, 0, 0, 0, and a longer
    // field is cut.
    if (f.data.size() < 4) f.data.resize(4, 0);
    f.data.resize(4);
    Send(sender, CTI_OPEN_CHN_ACK, f.channel, f.data);
    return;
  case CTI_CLOSE_CHANNEL:
    // Closing a channel that is not open is acknowledged as well.
    channels_.erase(f.channel);
    Send(sender, CTI_CLOSE_CHANNEL_ACK, f.channel, {});
    return;
  case CTI_DATA: {
    auto open = channels_.find(f.channel);
    DataMessage request;
    if (open == channels_.end() || !DecodeDataMessage(f.data, request)) {
      ++ignored_;
      return;
    }
    ++requests_;
    // The channel's own session is handed over, so a log-in lasts from one message to the next.
    // One request may bring several frames.
    for (const DataMessage& answer : server_->Handle(request, open->second)) {
      ++answers_;
      Send(sender, CTI_DATA, f.channel, EncodeDataMessage(answer));
    }
    return;
  }
  default:
    ++ignored_;
    return;
  }
}

}  // namespace pbxsim

namespace pbxsim {

std::unique_ptr<TelephoneSystemLayer> MakeTelephoneSystem(const std::string& dataSetPath,
                                                          const std::string& password,
                                                          std::string& error) {
  DataSet set;
  if (!LoadDataSet(dataSetPath, set, error)) return nullptr;
  // Read before the set is moved into the server below.
  std::string expected = password.empty() ? ProgrammingPassword(set) : password;
  if (expected.empty()) {
    error = "no log-in password: none given and the data set holds no programming password";
    return nullptr;
  }
  return std::unique_ptr<TelephoneSystemLayer>(
      new TelephoneSystemLayer(std::make_shared<ConfigServer>(std::move(set), expected)));
}

}  // namespace pbxsim

// The telephone system's answers to the manager's data messages, served from its
// configuration store: log-in with the password check, system parameters, data
// types, item and single-cell reads, writes, factory values, and a backup's and a
// restore's reads and writes of the items and the station records.
#pragma once
#include "CellCodec.h"
#include "DataMessages.h"
#include "DataSet.h"
#include "Stations.h"
#include "TypeTables.h"
#include <string>
#include <vector>

namespace pbxsim {

// One cell the system has taken over from a write.
struct WrittenCell {
  int item, row, column;
};

// The log-in state of one manager channel.
struct ManagerSession {
  bool loggedIn = false;
  // A restore sends an item too large for one message as several whole-item writes,
  // each but the last with its more byte set: the item whose next write goes on
  // with the rows after those written (-1: none).
  int continuedItem = -1;
};

class ConfigServer {
public:
  // password: the digits the system expects (each character read as in a log-in).
  ConfigServer(DataSet dataSet, std::string password);

  // Answers one data message of a channel; the answers in the order they are sent.
  std::vector<DataMessage> Handle(const DataMessage& request, ManagerSession& session);

  const DataSet& Store() const { return current_; }
  const DataSet& Factory() const { return factory_; }
  const TypeTables& Types() const { return tables_; }
  const std::vector<Station>& Stations() const { return stations_; }
  // Every cell written since start, in order (a restore counts each of its cells).
  const std::vector<WrittenCell>& Written() const { return written_; }
  // Changes one held cell of an item or a station, as the system's own keypad would:
  // no write of a manager, so not counted. False when the system holds no such cell
  // (a station cell) or no such item.
  bool SetCell(int item, const Cell& cell);
  // One item's cells as text, for the control channel and the tests.
  std::string DescribeItem(int id) const;

  // The bytes a log-in carries for a password text: each character's digit value.
  static std::vector<uint8_t> PasswordDigits(const std::string& password);

private:
  using Answers = std::vector<DataMessage>;
  void Login(const DataMessage& m, ManagerSession& session, Answers& out);
  void Params(Answers& out) const;
  void Types(Answers& out) const;
  void ReadItems(const std::vector<uint8_t>& ids, const DataSet& from, uint16_t rowsCode,
                 uint16_t errorCode, Answers& out) const;
  void ReadAllItems(Answers& out) const;
  void ReadCell(const std::vector<uint8_t>& address, Answers& out) const;
  void Write(const DataMessage& m, bool counted, ManagerSession& session, Answers& out);
  void RestoreStation(const DataMessage& m, Answers& out);
  void ServeItem(const ConfigItem& item, uint16_t code, bool moreItems, Answers& out) const;

  DataSet current_, factory_;
  std::vector<Station> stations_;
  TypeTables tables_;
  std::vector<uint8_t> password_;
  std::vector<WrittenCell> written_;
};

// Texts of the reported types and cells in the exporter's notation, for comparisons.
std::string DescribeValue(const CellValue& value);

// The item that holds the system's programming password (row 0, column 0).
constexpr int kProgrammingPasswordItem = 52;
// That password as the data set holds it; empty when it holds none.
std::string ProgrammingPassword(const DataSet& set);

// The whole store in the exporter's cell notation, one item after another:
//   item ID cells N
//   cell ID ROW COLUMN VALUE
// An id that the master table repeats is written once, as it is served.
std::string StoreText(const DataSet& set);
// The station records, one line per cell: station ITEM ROW COLUMN VALUE (lines the
// item notation's readers pass over).
std::string StationsText(const std::vector<Station>& stations);

}  // namespace pbxsim

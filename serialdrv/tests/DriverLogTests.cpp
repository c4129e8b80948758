// The driver's log: written only to a file that exists, with banner, time stamps,
// blank expansion, line length, frame dumps without log-in passwords, and the
// final report.
#include "DriverLog.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    path = std::string(dir) + "sl_drv_log_" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(path.c_str());
  }
  void TearDown() override {
    log.Close();
    DeleteFileA(path.c_str());
  }
  void CreateWith(const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string Content() {
    log.Close();
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path;
  DriverLog log;
};

TEST_F(LogTest, NothingIsWrittenWithoutTheFile) {
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  EXPECT_FALSE(log.IsOpen());
  log.Message(16, "V Frame Overflow");
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LogTest, AnExistingFileIsEmptiedAndStartsWithTheBanner) {
  CreateWith("old content that must go\n");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  ASSERT_TRUE(log.IsOpen());
  std::string stars(57, '*');
  std::string banner = stars + "\n***************** Starting LOG File *********************\n" + stars + "\n";
  EXPECT_EQ(Content(), banner);
}

TEST_F(LogTest, LinesAreStampedExpandedAndCut) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  log.Message(16, "V Frame Overflow");
  log.Message(4, std::string(200, 'x').c_str());
  std::string text = Content();
  std::istringstream lines(text);
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(lines, line);  // banner
  std::getline(lines, line);
  // "HH:MM:SS.mmm  " then the tag "L2e\2e\2" expanded into blanks.
  ASSERT_GE(line.size(), 14u);
  EXPECT_EQ(line[2], ':');
  EXPECT_EQ(line[8], '.');
  EXPECT_EQ(line.substr(12), "  L2e  e  V Frame Overflow");
  std::getline(lines, line);
  EXPECT_EQ(line.size() - 14, 78u);  // the line buffer's end
}

TEST_F(LogTest, MasksFilter) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  log.SetMask(0, 0);
  log.Message(16, "hidden");
  log.SetMask(0, 16);
  log.Message(16, "shown");
  std::string text = Content();
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_NE(text.find("shown"), std::string::npos);
}

TEST_F(LogTest, LogInPasswordNeverReachesTheLog) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  // An I frame: address, control, then a layer-3 frame CTI_DATA (6) on channel 0
  // carrying the data message DC_LOGIN (code 0) with the password digits 9 8 7 6 5.
  const uint8_t login[] = {0x01, 0x00, 6, 0, 0, 0, 9, 0, 0x00, 0x00, 0x00, 0x05, 9, 8, 7, 6, 5};
  log.FrameDump(1024, login, sizeof login);
  const uint8_t other[] = {0x01, 0x00, 6, 0, 0, 0, 6, 0, 0x00, 0x05, 0x00, 0x00, 0x5A};
  log.FrameDump(1024, other, sizeof other);
  std::string text = Content();
  EXPECT_EQ(text.find("09 08 07 06 05"), std::string::npos);
  EXPECT_NE(text.find("withheld"), std::string::npos);
  EXPECT_NE(text.find("00 05 00 00 5A"), std::string::npos);  // other messages are dumped whole
}

TEST_F(LogTest, PrimitiveAndStateLines) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  log.StateEvent("2VL", 2, 13);
  log.Primitive("2V", "DVV", 20);
  log.Primitive("2V", "DVV", 99);
  std::string text = Content();
  EXPECT_NE(text.find("2VL  R  SL_DAT_OUT"), std::string::npos);
  EXPECT_NE(text.find("IO_EST_CNF"), std::string::npos);
  EXPECT_NE(text.find("?0063?"), std::string::npos);
}

}  // namespace

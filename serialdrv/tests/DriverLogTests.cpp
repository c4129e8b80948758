// The driver's log: written only to a file that exists, with banner, time stamps,
// blank expansion, line length, frame dumps of headers only (data when asked for,
// never a log-in's or a write's), and the final report.
#include "DriverLog.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test starts without a log file: SetUp removes what an earlier run with the same process
// number may have left, and the test decides through CreateWith whether DriverLog finds one.
// TearDown closes the log before deleting, since an open handle can keep Windows from removing the
// file.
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
  // Closes the log before reading it, so a test calls this once, after its last message. Binary
  // mode keeps the line ends as written, which the exact banner comparison needs.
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
  // TRUNCATE_EXISTING is the Windows disposition that fails on a missing file instead of creating
  // it.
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
  // The stamp (12 characters) and two blanks make the 14 taken off; the 78 left include any tag
  // before the x's, so the whole line has 92 characters.
  EXPECT_EQ(line.size() - 14, 78u);  // the line buffer's end
}

TEST_F(LogTest, MasksFilter) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  // The masks change between messages of one open log, so the same message value 16 is first
  // dropped and then let through.
  log.SetMask(0, 0);
  log.Message(16, "hidden");
  log.SetMask(0, 16);
  log.Message(16, "shown");
  std::string text = Content();
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  EXPECT_NE(text.find("shown"), std::string::npos);
}

// I frames: address, control, then a layer-3 frame CTI_DATA (6) on channel 0
// carrying a data message (big-endian code and length) and its data.
TEST_F(LogTest, FrameDumpsShowHeadersOnlyUnlessDataIsAskedFor) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  // 14 octets (000E in the dump): address and control, six of layer-3 header, code 7, length 2,
  // then 5A 5B. The layer-3 length 6 counts the code and length words plus the two data octets.
  // The dump has to stop after the twelfth octet.
  const uint8_t read[] = {0x01, 0x00, 6, 0, 0, 0, 6, 0, 0x00, 0x07, 0x00, 0x02, 0x5A, 0x5B};
  log.FrameDump(1024, read, sizeof read);
  std::string text = Content();
  EXPECT_NE(text.find("TXDD    000E 01 00 06 00 00 00 06 00 00 07 00 02"), std::string::npos) << text;
  EXPECT_EQ(text.find("5A 5B"), std::string::npos);
  EXPECT_NE(text.find("withheld"), std::string::npos);
}

TEST_F(LogTest, AskedForDataShowsReadsButNeverLogInsOrWrites) {
  CreateWith("");
  // Set only around Open, which shows that the setting is read there, and removed at once so that
  // later tests in this process do not inherit it.
  SetEnvironmentVariableA(DriverLog::kDumpDataSetting, "1");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  SetEnvironmentVariableA(DriverLog::kDumpDataSetting, nullptr);
  struct Case {
    uint8_t code;
    bool shown;
  } cases[] = {{0, false} /* log-in */, {14, false} /* write */, {30, false} /* restore */,
               {31, false} /* write */, {7, true} /* read */, {9, true} /* rows */};
  for (const Case& c : cases) {
    const uint8_t frame[] = {0x01, 0x00, 6, 0, 0, 0, 7, 0, 0x00, c.code, 0x00, 0x03, 0x91, 0x92, 0x93};
    log.FrameDump(1024, frame, sizeof frame);
  }
  std::string text = Content();
  // The search resumes one past each hit; without that step it would find the same dump for ever.
  // Only codes 7 and 9 may show their data, hence two.
  size_t at = 0, shown = 0;
  while ((at = text.find("91 92 93", at)) != std::string::npos) ++shown, ++at;
  EXPECT_EQ(shown, 2u) << text;
}

TEST_F(LogTest, PrimitiveAndStateLines) {
  CreateWith("");
  log.Open(path.c_str(), TRUNCATE_EXISTING);
  log.StateEvent("2VL", 2, 13);
  log.Primitive("2V", "DVV", 20);
  // 99 has no name in the table, so it is printed as a hexadecimal number between question marks:
  // 0063.
  log.Primitive("2V", "DVV", 99);
  std::string text = Content();
  EXPECT_NE(text.find("2VL  R  SL_DAT_OUT"), std::string::npos);
  EXPECT_NE(text.find("IO_EST_CNF"), std::string::npos);
  EXPECT_NE(text.find("?0063?"), std::string::npos);
}

}  // namespace

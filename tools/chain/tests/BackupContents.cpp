/*
 * Turns a backup file and the simulator's store into the same kind of text lines, so that a test
 * can compare them. ReadBackupOffsets finds where the sections start from the raw bytes of the
 * header; ReadBackup takes those offsets and unpacks the sections through an MFC archive.
 * SimulatorStoreText has the simulator write its store to a file and reads it back, and StoreLines
 * picks the lines of one kind out of it.
 */
#include "BackupContents.h"
#include "ChainHarness.h"
#include "LinkMessages.h"
#include "StoredRecords.h"
#include "ValueText.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

void ReadSection(CArchive& archive, CFile& file, DWORD start, DWORD end, bool stations, BackupContents& out) {
    // A loading archive reads ahead into its buffer. Flush gives the unused bytes back to the
    // file, so that the position is the true one; without it the Seek here and the loop's test
    // against end would work with a position too far on.
    archive.Flush();
    file.Seek((LONG)start, CFile::begin);
    while ((DWORD)file.GetPosition() < end) {
        CMsgPbxIStoInterfaceArray payload;
        payload.Serialize(archive);
        DWORD continuation = 0;
        archive >> continuation;
        if (stations && continuation == LINK_SECTION_MORE_ITEMS)
            ++out.stationContinuations;
        for (INT_PTR r = 0; r < payload.GetSize(); ++r)
            for (INT_PTR i = 0; i < payload[r].GetSize(); ++i) {
                const CMsgPbxIStoInterfaceRowArray& rows = payload[r][i];
                // The item is noted even when it brings no cells, so items can hold numbers that
                // appear in no line.
                out.items.insert(rows.m_item);
                for (INT_PTR c = 0; c < rows.GetSize(); ++c) {
                    std::ostringstream line;
                    line << (stations ? "station " : "cell ") << rows.m_item << ' ' << rows[c].m_row << ' '
                         << rows[c].m_column << ' ' << DescribeVariant(rows[c].m_value);
                    (stations ? out.stations : out.cells).push_back(line.str());
                }
            }
        archive.Flush();
    }
}

DWORD DwordAt(const std::vector<BYTE>& bytes, size_t at) {
    DWORD value = 0;
    // Lowest byte first in the file, so the loop starts at the highest: 10 27 00 00 (hex) gives
    // 0x2710, which is 10000.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | bytes[at + k];
    return value;
}

}  // namespace

BackupContents ReadBackup(const CString& path, DWORD systemStart, DWORD stationStart) {
    BackupContents contents;
    // A file that cannot be opened throws a CFileException here; it does not give empty contents.
    CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
    CArchive archive(&file, CArchive::load);
    const DWORD length = (DWORD)file.GetLength();
    // The system section ends where the stations start, or at the end of the file when there are
    // no stations.
    if (systemStart != 0)
        ReadSection(archive, file, systemStart, stationStart != 0 ? stationStart : length, false, contents);
    if (stationStart != 0)
        ReadSection(archive, file, stationStart, length, true, contents);
    archive.Close();
    return contents;
}

bool ReadBackupOffsets(const CString& path, DWORD& systemStart, DWORD& stationStart) {
    // Version, type, the count of information texts and the texts (a length byte, or
    // 0xFF and a 16-bit length), then the offsets: parameters, their end, system, stations.
    std::ifstream in((const char*)path, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12)
        return false;
    size_t at = 12;
    for (DWORD text = 0, count = DwordAt(bytes, 8); text < count; ++text) {
        if (at >= bytes.size())
            return false;
        size_t length = bytes[at++];
        if (length == 0xFF) {
            if (at + 2 > bytes.size())
                return false;
            length = bytes[at] | (bytes[at + 1] << 8);
            at += 2;
        }
        // This may step past the end for a damaged length; the check at the top of the next round,
        // or the one after the loop, then refuses the file.
        at += length;
    }
    // Four offsets of 4 bytes must still fit. With no texts, at is 12, the file needs at least 28
    // bytes, and the two offsets wanted lie at 20 and 24.
    if (at + 16 > bytes.size())
        return false;
    systemStart = DwordAt(bytes, at + 8);
    stationStart = DwordAt(bytes, at + 12);
    return true;
}

std::vector<std::string> StoreLines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    return lines;
}

std::string SimulatorStoreText(ChainHarness& chain) {
    // The process id keeps tests running side by side from writing to one another's file.
    const std::string unixPath =
        ChainHarness::BinFolder() + "/chain-store-" + std::to_string(::GetCurrentProcessId()) + ".txt";
    const std::string answer = chain.Simulator().Command("store " + unixPath);
    if (answer.compare(0, 8, "OK store") != 0) {
        // Another command's late answer, or none within the command's time.
        fprintf(stderr, "the simulator's store was not written: its answer was \"%s\"\n", answer.c_str());
        return std::string();
    }
    const std::string windowsPath = WindowsPathOf(unixPath);
    std::ostringstream text;
    {
        // The inner block closes the stream before the file is deleted.
        std::ifstream in(windowsPath.c_str(), std::ios::binary);
        text << in.rdbuf();
    }
    ::DeleteFileA(windowsPath.c_str());
    if (text.str().empty())
        fprintf(stderr, "the simulator's store file %s was empty or unreadable\n", windowsPath.c_str());
    return text.str();
}

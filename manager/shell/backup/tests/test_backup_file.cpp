// What decides about a backup file without a run: the compatibility of two firmware
// releases, the log's path, and the texts that end a run.
#include <afx.h>
#include <gtest/gtest.h>
#include <memory>
#include "BackupCompatibility.h"
#include "BackupNames.h"
#include "PbxParams.h"
#include "TextIds.h"

namespace {

std::unique_ptr<CPbxParams> Params(const char* firmware, const char* systemType = "OrtaviK470") {
    std::unique_ptr<CPbxParams> params(new CPbxParams);
    params->m_firmwareBuild = firmware;
    lstrcpynA(params->m_systemType, systemType, sizeof params->m_systemType);
    return params;
}

std::vector<int> Items(const CByteArray& list) {
    std::vector<int> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i]);
    return items;
}

const std::vector<int> kFirstFour = {183, 184, 188, 189};
const std::vector<int> kNine = {190, 191, 192, 193, 194, 195, 196, 197, 198};

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BackupCompatibility, TheReleaseTableDecidesAndNamesTheItemsToConvert) {
    struct Case {
        const char* file;
        const char* fileType;
        const char* system;
        bool passes;
        std::vector<int> conversion;
    } cases[] = {
        {"QS73T5.00.000", "OrtaviK470", "QS73T5.02.001", true, Join(kFirstFour, kNine)},
        {"QS73T5.00.000", "OrtaviK470", "QS73T5.01.000", true, kFirstFour},
        {"QS73T5.01.000", "OrtaviK470", "QS73T5.02.000", true, kNine},
        {"QS73T5.03.000", "OrtaviK470", "QS73T5.04.000", false, {}},
        {"QS73T5.02.000", "OrtaviK470", "QS73T5.01.000", true, {}},
        {"QS73T5.02.000", "OrtaviK470", "QS73T5.02.000", true, {}},
        // A file without firmware text from an OrtaviK470 is of the first release.
        {"", "OrtaviK470", "QS73T5.02.000", true, Join(kFirstFour, kNine)},
        {"", "OtherPbx", "QS73T5.02.000", false, {}},
        // Another build code (the fifth character) is another family.
        {"QS73U5.00.000", "OrtaviK470", "QS73T5.02.000", false, {}},
        // Texts too short to carry a release, or without digits there, are refused
        // instead of read beyond their end.
        {"QS73T", "OrtaviK470", "QS73T5.02.000", false, {}},
        {"QS73T5.0", "OrtaviK470", "QS73T5.02.000", false, {}},
        {"QS73T5.xx.000", "OrtaviK470", "QS73T5.02.000", false, {}},
        {"QS73T5.00.000", "OrtaviK470", "QS7", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " to " + c.system);
        CByteArray conversion;
        conversion.Add(1);  // whatever the list held before goes
        EXPECT_EQ(c.passes, CheckReleaseCompatibility(*Params(c.file, c.fileType), *Params(c.system), conversion));
        if (c.passes)
            EXPECT_EQ(c.conversion, Items(conversion));
    }
}

TEST(BackupNames, TheLogTakesTheFileNamesExtensionNeverTheBackupItself) {
    struct Case {
        const char* backup;
        const char* log;
    } cases[] = {
        {"C:\\b\\x", "C:\\b\\x.log"},
        {"C:\\b\\x.bup", "C:\\b\\x.log"},
        {"C:\\data.v2\\backup", "C:\\data.v2\\backup.log"},
        {"C:\\data.v2\\backup.bup", "C:\\data.v2\\backup.log"},
        {"x.log", "x.log.log"},
        {"C:\\b\\X.LOG", "C:\\b\\X.LOG.log"},
        {"C:/b/x.bup", "C:/b/x.log"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.log, GetBackupLogPath(c.backup)) << c.backup;
    EXPECT_STRNE("C:\\b\\x.bup", GetBackupWorkPath("C:\\b\\x.bup"));
}

TEST(BackupNames, TheEndOfARunIsToldByTheLogState) {
    EXPECT_EQ(62502u, GetTransferEndTextId(-1));
    EXPECT_EQ(63141u, GetTransferEndTextId(9));
    EXPECT_EQ(63140u, GetTransferEndTextId(10));
    EXPECT_EQ(1841u, GetTransferEndTextId(11));
    EXPECT_EQ(62504u, GetTransferEndTextId(0));
    EXPECT_EQ(62510u, GetRefusalCauseTextId(11));
    for (int cause : {0, 9, 10, 255})
        EXPECT_EQ(62505u, GetRefusalCauseTextId(cause));
}

}  // namespace

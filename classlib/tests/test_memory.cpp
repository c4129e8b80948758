// Memory storage, its container and the memory file.
#include <gtest/gtest.h>
#include "tolbak/MemoryStorage.h"
#include "tolbak/MemoryStorageContainer.h"
#include "tolbak/MemoryFile.h"
#include <stdlib.h>
#include <string.h>
#include <thread>

namespace {

// Checks a growable heap block, a container that holds such a block and a file kept in memory, by
// their sizes, addresses and bytes. The block takes spare room when it must grow, so later growth
// within that room leaves its address alone; pointers registered with the container are adjusted
// when the address changes. A detached block belongs to the test, which releases it with free().
// The last tests load a memory file through an archive, with and without a read error.
TEST(MemoryStorage, GrowthAddsTheReserve)
{
    CMemoryStorage storage;
    storage.Allocate(100);
    // The 100 bytes asked for plus the default reserve of 512.
    EXPECT_EQ(612u, storage.GetCapacity());
    unsigned char* block = storage.GetAllocation();
    // 600 still fits into 612, so neither the capacity nor the address may change.
    storage.Allocate(600);
    EXPECT_EQ(612u, storage.GetCapacity());
    EXPECT_EQ(block, storage.GetAllocation());
    // One byte more than the capacity forces growth: 613 + 512 = 1125.
    storage.Allocate(613);
    EXPECT_EQ(1125u, storage.GetCapacity());
    EXPECT_EQ(613u, storage.GetStorageSize());
}

TEST(MemoryStorage, SizeZeroKeepsTheBlock)
{
    CMemoryStorage storage;
    storage.Allocate(100);
    unsigned char* block = storage.GetAllocation();
    storage.Allocate(0);
    EXPECT_EQ(0u, storage.GetStorageSize());
    EXPECT_EQ(block, storage.GetAllocation());
}

TEST(MemoryStorage, DetachHandsOverTheBlockAndResets)
{
    CMemoryStorage storage;
    // A reserve other than the default, so that its return to 512 after the detach can be seen.
    storage.SetReserve(16);
    storage.Allocate(4);
    memcpy(storage.GetAllocation(), "abcd", 4);
    unsigned char* block = storage.DetachStorage();
    EXPECT_EQ(0, memcmp(block, "abcd", 4));
    free(block);
    EXPECT_EQ(0u, storage.GetStorageSize());
    EXPECT_EQ(nullptr, storage.GetAllocation());
    EXPECT_EQ(512u, storage.GetReserve());
}

TEST(MemoryStorage, Equality)
{
    CMemoryStorage a, b;
    EXPECT_TRUE(a == b);
    a.Allocate(3);
    b.Allocate(3);
    memcpy(a.GetAllocation(), "xyz", 3);
    memcpy(b.GetAllocation(), "xyz", 3);
    EXPECT_TRUE(a == b);
    b.GetAllocation()[1] = 'Y';
    EXPECT_FALSE(a == b);
    // Now the sizes differ, 3 against 2, which alone makes the two unequal.
    b.Allocate(2);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == a);
}

TEST(MemoryStorage, ComparingBothWaysFromTwoThreadsDoesNotDeadlock)
{
    CMemoryStorage a, b;
    a.Allocate(8);
    b.Allocate(8);
    memset(a.GetAllocation(), 1, 8);
    memset(b.GetAllocation(), 1, 8);
    int equalA = 0, equalB = 0;
    // The threads compare the same pair in opposite order. A comparison that locked its left side
    // and then its right could leave each thread holding one lock and waiting for the other. Such
    // a deadlock would show as a hang in join(), not as a failed expectation. Each thread has its
    // own counter, read only after both have ended.
    std::thread first([&] { for (int i = 0; i < 20000; ++i) equalA += (a == b); });
    std::thread second([&] { for (int i = 0; i < 20000; ++i) equalB += (b == a); });
    first.join();
    second.join();
    EXPECT_EQ(20000, equalA);
    EXPECT_EQ(20000, equalB);
}

TEST(MemoryStorage, CopyData)
{
    CMemoryStorage source(NULL, "hello", 5), target;
    target.CopyData(&source);
    EXPECT_TRUE(target == source);
}

TEST(MemoryStorageContainer, KeptPointersFollowTheBlock)
{
    CMemoryStorageContainer container(0);
    void* kept = (void*)(INT_PTR)16;   // an offset before the first allocation
    container.KeepStoragePointer(&kept);
    container.Allocate(32);
    // The registered pointer held the bare offset 16; the allocation added the address of the
    // block to it.
    EXPECT_EQ(container.GetAllocation() + 16, kept);
    // Force a move by growing while another block sits right behind.
    void* blocker = malloc(64);
    container.Allocate(1 << 20);
    EXPECT_EQ(container.GetAllocation() + 16, kept);
    free(blocker);
}

TEST(MemoryStorageContainer, KeptPointersFollowANewBlockAfterADetach)
{
    CMemoryStorageContainer container(0);
    void* kept = (void*)(INT_PTR)16;
    container.KeepStoragePointer(&kept);
    container.Allocate(32);
    unsigned char* detached = container.DetachStorage();
    ASSERT_NE(nullptr, detached);
    // The detach subtracts the old address again, so the next block can be added to the same
    // offset.
    EXPECT_EQ((void*)(INT_PTR)16, kept);  // an offset again, not the old address
    container.Allocate(32);
    EXPECT_EQ(container.GetAllocation() + 16, kept);
    free(detached);
}

TEST(MemoryStorageContainer, AssignmentCopiesDataIntoANewStorage)
{
    CMemoryStorageContainer a;
    a.Allocate(3);
    memcpy(a.GetAllocation(), "abc", 3);
    CMemoryStorageContainer b;
    b = a;
    ASSERT_TRUE(b.IsValid());
    // Equal content in two separate storages: a later change to one container does not reach the
    // other.
    EXPECT_NE(a.GetStorage(), b.GetStorage());
    EXPECT_TRUE(*a.GetStorage() == *b.GetStorage());
    // A container without a storage passes that state on, and Lock() then answers false.
    CMemoryStorageContainer empty, c;
    c = empty;
    EXPECT_FALSE(c.IsValid());
    EXPECT_FALSE(c.Lock());
}

TEST(MemoryStorageContainer, AdoptsAStorage)
{
    CMemoryStorageContainer container;
    CMemoryStorage* storage = new CMemoryStorage(&container, "xy", 2);
    container.FullLoad(storage, true);   // owned: deleted with the container
    EXPECT_EQ(2u, container.GetStorageSize_());
    EXPECT_TRUE(container.Lock());
    EXPECT_TRUE(container.Unlock());
}

TEST(MemoryFile, WriteThenReadGivesExactlyWhatWasWritten)
{
    CMemoryFile file;
    file.Write("0123456789", 10);
    EXPECT_EQ(10u, (unsigned)file.GetLength());
    char buffer[20] = {};
    // Asks for 20 bytes and gets the 10 there are. No seek is needed after the write: reading
    // starts at the beginning although the write ended at 10.
    EXPECT_EQ(10u, file.Read(buffer, 20));
    EXPECT_EQ(0, memcmp(buffer, "0123456789", 10));
    EXPECT_EQ(0u, file.Read(buffer, 20));   // at the end: nothing more
}

TEST(MemoryFile, ReadBeyondTheEndReturnsZeroBytes)
{
    CMemoryFile file;
    file.Write("ab", 2);
    char c;
    EXPECT_EQ(1u, file.Read(&c, 1));
    // The read position stands at 1 and the length drops to 0. Length less position, taken as
    // unsigned, would be a huge count, so a position past the end needs a check of its own.
    file.Truncate(0);
    EXPECT_EQ(0u, file.Read(&c, 1));
    EXPECT_EQ(0u, file.Read(&c, 1));
}

TEST(MemoryFile, OverwriteInsideKeepsLength)
{
    CMemoryFile file;
    file.Write("abcdef", 6);
    // Without this the write would go on at position 6 and make the file 8 bytes long.
    file.SeekToBegin();
    file.Write("XY", 2);
    EXPECT_EQ(6u, (unsigned)file.GetLength());
    char buffer[6];
    EXPECT_EQ(6u, file.Read(buffer, 6));
    EXPECT_EQ(0, memcmp(buffer, "XYcdef", 6));
    file.Clear();
    EXPECT_EQ(0u, (unsigned)file.GetLength());
}

TEST(MemoryFile, ArchiveRoundTrip)
{
    CMemoryFile file;
    {
        CArchive store(&file, CArchive::store);
        store << (DWORD)0x11223344 << CString("text");
        // Closing flushes the archive's buffer into the file; before that the length would not be
        // complete.
        store.Close();
    }
    // 4 bytes for the DWORD, 1 for the length of the short string and 4 for its characters.
    EXPECT_EQ(9u, (unsigned)file.GetLength());
    CArchive load(&file, CArchive::load);
    DWORD number = 0;
    CString text;
    load >> number >> text;
    EXPECT_EQ(0x11223344u, number);
    EXPECT_STREQ("text", text);
}

TEST(MemoryFile, FullLoadReadsTheWholeFile)
{
    CMemoryFile source;
    source.Write("payload", 7);
    CArchive archive(&source, CArchive::load);
    CMemoryStorageContainer container;
    container.FullLoad(archive);
    // All 7 bytes count as data: no length is expected in front of them.
    ASSERT_EQ(7u, container.GetStorageSize_());
    EXPECT_EQ(0, memcmp(container.GetAllocation(), "payload", 7));
}

// A file whose reads fail, as a broken disk would.
class FailingFile : public CMemoryFile
{
public:
    // The throw does not return, so no result is needed.
    UINT Read(void*, UINT) override { AfxThrowFileException(CFileException::hardIO); }
};

TEST(MemoryFile, FullLoadPassesOnAFileErrorAndKeepsNoGarbage)
{
    FailingFile source;
    // Only Read fails. Write still works, so the file has a length of 7 and the load has something
    // to ask for.
    source.Write("payload", 7);
    CArchive archive(&source, CArchive::load);
    CMemoryStorage storage;
    bool caught = false;
    try
    {
        storage.FullLoad(archive);
    }
    catch (CFileException* e)
    {
        caught = e->m_cause == CFileException::hardIO;
        // Framework exceptions are caught by pointer and have to be released by the one who
        // handles them.
        e->Delete();
    }
    EXPECT_TRUE(caught);
    // The size must be back at 0, or bytes that were never read would pass for data.
    EXPECT_EQ(0u, storage.GetStorageSize());
}

} // namespace

// Ends a test's wait for one of its threads before the objects the thread uses are
// freed: a thread still running would go on using freed memory (a deleted thread
// object, a fixture, a test's locals) and corrupt the heap, and the fault would show
// far from its cause, as a crash in the allocator. A thread that does not end within
// `expectedMs` fails the test and is still awaited: the test's time limit ends a real
// hang, under the test's name.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

inline void AwaitThreadEnd(HANDLE thread, DWORD expectedMs = 10000)
{
    if (::WaitForSingleObject(thread, expectedMs) == WAIT_OBJECT_0)
        return;
    ADD_FAILURE() << "a thread of the test did not end within " << expectedMs << " ms";
    ::WaitForSingleObject(thread, INFINITE);
}

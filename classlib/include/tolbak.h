// The class library tolbak: one include for what the other deliverables use
// (arrays and sort, enumeration sets and scope guards, string arrays, BSTR routines,
// memory storage and file, the library's exception). The library's other areas
// have their own headers under tolbak/.
#pragma once
#include "tolbak/export.h"
#include "tolbak/DWordStack.h"
#include "tolbak/QuickSort.h"
#include "tolbak/StdArrayInterface.h"
#include "tolbak/BaseArray.h"
#include "tolbak/FastArray.h"
#include "tolbak/BaseIntArray.h"
#include "tolbak/DWArray.h"
#include "tolbak/StdSort.h"
#include "tolbak/BaseMapPtrToPtr.h"
#include "tolbak/ArrayElementHooks.h"
#include "tolbak/Flags.h"
#include "tolbak/Keeper.h"
#include "tolbak/StringDataSource.h"
#include "tolbak/StrArray.h"
#include "tolbak/StrTokenizer.h"
#include "tolbak/Str.h"
#include "tolbak/BSTR.h"
#include "tolbak/MemoryStorage.h"
#include "tolbak/MemoryStorageContainer.h"
#include "tolbak/MemoryFile.h"
#include "tolbak/KRYException.h"
#include "tolbak/LibraryStartup.h"

// Export macro of the class library: whole classes are exported from tolbak.dll
// and imported by every module that links it.
#pragma once
#include <afx.h>

#ifdef TOLBAK_BUILDING_DLL
#define TOLBAK_API __declspec(dllexport)
#else
#define TOLBAK_API __declspec(dllimport)
#endif

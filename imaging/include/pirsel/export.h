// Export macro of the imaging library: its classes are exported whole from pirsel.dll.
#pragma once
#include <afx.h>

#ifdef PIRSEL_BUILDING_DLL
#define PIRSEL_API __declspec(dllexport)
#else
#define PIRSEL_API __declspec(dllimport)
#endif

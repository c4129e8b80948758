// Build-wide basics of the framework: Windows headers and the export macro.
#pragma once
#include <windows.h>

#ifdef AFX_BUILDING_DLL
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

AFX_API const char* AfxFrameworkVersion();

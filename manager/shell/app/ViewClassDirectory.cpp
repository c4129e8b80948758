/*
 * Keeps one map from class name to runtime class, which registration fills and lookup reads.
 */
#include "ViewClassDirectory.h"

#include "StdSplitView.h"
#include "StdTabView.h"
#include <map>
#include <string>

namespace {

// The map is built on the first call, so a global in another module can register before this
// file's own globals exist.
std::map<std::string, CRuntimeClass*>& Directory()
{
    // The containers of the views core are always there.
    static std::map<std::string, CRuntimeClass*> directory = {
        {"CStdSplitView", RUNTIME_CLASS(CStdSplitView)},
        {"CStdTabView", RUNTIME_CLASS(CStdTabView)},
    };
    return directory;
}

}  // namespace

void RegisterViewClass(CRuntimeClass* viewClass)
{
    // A second class of the same name replaces the first.
    if (viewClass && viewClass->m_lpszClassName)
        Directory()[viewClass->m_lpszClassName] = viewClass;
}

CRuntimeClass* FindViewClass(const char* name)
{
    if (!name)
        return NULL;
    auto found = Directory().find(name);
    return found == Directory().end() ? NULL : found->second;
}

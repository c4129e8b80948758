// Steps of a test run one per timer tick, also inside the modal loops of menus and
// system dialogs, since those loops dispatch timer messages.
#pragma once
#include <windows.h>
#include <functional>
#include <utility>
#include <vector>

namespace xt_test_steps {

inline std::vector<std::function<void()>>& Steps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
inline size_t& NextStep()
{
    static size_t next = 0;
    return next;
}
inline void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD)
{
    if (NextStep() >= Steps().size()) {
        ::KillTimer(NULL, id);
        return;
    }
    Steps()[NextStep()++]();
}
inline void StartSteps(std::vector<std::function<void()>> steps, UINT ms = 150)
{
    Steps() = std::move(steps);
    NextStep() = 0;
    ::SetTimer(NULL, 0, ms, RunStep);
}

}  // namespace xt_test_steps

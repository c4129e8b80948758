// tavrelcore: the manager's core without windows, for the end-to-end tests and the
// benchmark. It logs in, reads every configuration item, applies edits through the
// cache with undo, updates the telephone system and logs out, one step per argument,
// and reports each step as a line on standard output.
//
//   tavrelcore [--demo] [--timeout MS] [--password-env NAME] STEP...
//   STEP: login | read-all | dump | set ITEM ROW COLUMN number N | set ITEM ROW COLUMN text T
//         | undo | update | logout
//
// The password is taken from an environment variable (TAVREL_PASSWORD unless
// --password-env names another), so that it stands in no command line, trace or report.
// Exit status: 0 all steps succeeded, 1 a step failed, 2 bad arguments.
#include "CoreSession.h"

#include <DemoItemTable.h>
#include <MsgTransHdlVirtual.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Every configuration item the manager knows, once each, in catalogue order.
std::vector<int> AllItems()
{
    std::vector<int> items;
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
        if (std::find(items.begin(), items.end(), static_cast<int>(e->item)) == items.end())
            items.push_back(static_cast<int>(e->item));
    return items;
}

int Usage()
{
    std::fputs("usage: tavrelcore [--demo] [--timeout MS] [--password-env NAME] STEP...\n"
               "  STEP: login | read-all | dump | set ITEM ROW COLUMN number N|text T | undo | update | logout\n",
               stderr);
    return 2;
}

// Runs the steps from argv[first]; false at the first step that fails.
bool RunSteps(CoreSession& session, int argc, char** argv, int first, const char* passwordVariable)
{
    const std::vector<int> items = AllItems();
    for (int i = first; i < argc; ++i) {
        const std::string step = argv[i];
        bool ok = true;
        if (step == "login") {
            const char* password = std::getenv(passwordVariable);
            ok = session.LogIn(password ? password : "");
        } else if (step == "read-all") {
            ok = session.ReadItems(items);
        } else if (step == "dump") {
            session.Dump(items);
        } else if (step == "set" && i + 5 < argc) {
            const int item = std::atoi(argv[i + 1]), row = std::atoi(argv[i + 2]), column = std::atoi(argv[i + 3]);
            const std::string kind = argv[i + 4];
            COleVariant value;
            if (kind == "number")
                value = COleVariant(static_cast<long>(std::atol(argv[i + 5])), VT_I4);
            else
                value = COleVariant(argv[i + 5]);
            i += 5;
            ok = session.Edit(item, row, column, value);
        } else if (step == "undo") {
            ok = session.Undo();
        } else if (step == "update") {
            ok = session.Update();
        } else if (step == "logout") {
            ok = session.LogOut();
        } else {
            std::fprintf(stdout, "error unknown step %s\n", step.c_str());
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool demonstration = false;
    DWORD timeoutMs = 30000;
    const char* passwordVariable = "TAVREL_PASSWORD";
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--demo") == 0)
            demonstration = true;
        else if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc)
            timeoutMs = static_cast<DWORD>(std::strtoul(argv[++first], nullptr, 10));
        else if (std::strcmp(argv[first], "--password-env") == 0 && first + 1 < argc)
            passwordVariable = argv[++first];
        else
            return Usage();
    }
    if (first >= argc)
        return Usage();
    if (!demonstration) {
        // The real link joins here once its thread can be bound to the cache.
        std::fputs("error only the demonstration link is available\n", stdout);
        return 2;
    }

    CMsgTransHdlVirtual* link = static_cast<CMsgTransHdlVirtual*>(
        AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!link)
        return 1;
    link->m_bAutoDelete = FALSE;
    bool ok = false;
    {
        CoreSession session(stdout, timeoutMs);
        if (session.Start(link, demonstration)) {
            link->SetUdbh(session.Cache());
            link->ResumeThread();
            ok = RunSteps(session, argc, argv, first, passwordVariable);
        }
        session.Stop();
    }
    link->PostThreadMessage(WM_QUIT, 0, 0);
    ::WaitForSingleObject(link->m_hThread, 10000);
    delete link;
    std::fputs(ok ? "result ok\n" : "result failed\n", stdout);
    return ok ? 0 : 1;
}

// tavrelcore: the manager's core without windows, for the end-to-end tests and the
// benchmark. It logs in, reads every configuration item, applies edits through the
// cache with undo, updates the telephone system and logs out, one step per argument
// (or one step per line of standard input), and reports each step as lines on
// standard output.
//
//   tavrelcore [--demo | --server HOST:PORT] [--timeout MS] [--reply-timeout MS]
//              [--password-env NAME] [--keep-going] (STEP... | --steps-from-stdin)
//
// Without --demo the real link is used: the communication server's address comes from
// the profile section "Brenlo" ("Server", "Port"), as for the manager; --server uses
// that address for this run only. The password is taken from an environment variable
// (TAVREL_PASSWORD unless --password-env names another), so that it stands in no
// command line, trace or report.
// Exit status: 0 all steps succeeded, 1 a step failed, 2 bad arguments.
#include "CoreLink.h"
#include "CoreSession.h"
#include "StepRunner.h"

#include <Comm.h>

#include <shlwapi.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

class CTavrelCoreApp : public CWinApp {
public:
    CTavrelCoreApp() : CWinApp("Tavrel") {}
};
CTavrelCoreApp theApp;

struct Options {
    bool demonstration = false;
    std::string server;  // HOST:PORT, empty: the profile's
    DWORD timeoutMs = 60000;
    DWORD replyTimeoutMs = 0;
    const char* passwordVariable = "TAVREL_PASSWORD";
    bool keepGoing = false;
    bool stepsFromInput = false;
    int firstStep = 0;
};

int Usage()
{
    std::fputs("usage: tavrelcore [--demo | --server HOST:PORT] [--timeout MS] [--reply-timeout MS]\n"
               "                  [--password-env NAME] [--keep-going] (STEP... | --steps-from-stdin)\n"
               "  STEP: login | read-all | read ITEM,ITEM... | dump | dump-item ITEM | set ITEM ROW COLUMN VALUE | undo | update\n"
               "        | pending | logout\n"
               "  VALUE: number N | text T | numbers COUNT N... | texts COUNT T...\n",
               stderr);
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--demo") == 0)
            options.demonstration = true;
        else if (std::strcmp(argv[i], "--server") == 0 && hasValue)
            options.server = argv[++i];
        else if (std::strcmp(argv[i], "--timeout") == 0 && hasValue)
            options.timeoutMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--reply-timeout") == 0 && hasValue)
            options.replyTimeoutMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--password-env") == 0 && hasValue)
            options.passwordVariable = argv[++i];
        else if (std::strcmp(argv[i], "--keep-going") == 0)
            options.keepGoing = true;
        else if (std::strcmp(argv[i], "--steps-from-stdin") == 0)
            options.stepsFromInput = true;
        else
            return false;
    }
    options.firstStep = i;
    if (options.demonstration && !options.server.empty())
        return false;
    return options.stepsFromInput ? i == argc : i < argc;
}

// The profile of this run: with --server a key of this process alone, removed at the
// end, so that the address given here changes no one else's settings, and the link
// never starts a server of its own.
class ProfileScope {
public:
    explicit ProfileScope(const std::string& server)
    {
        if (server.empty()) {
            theApp.SetRegistryKey("Norvane");
            return;
        }
        char key[64];
        wsprintfA(key, "TavrelCore-%lu", static_cast<unsigned long>(::GetCurrentProcessId()));
        m_key = key;
        theApp.SetRegistryKey(key);
        // The server at the given address is someone else's to start: the server
        // settings key of this run names no program folder, so a server that does not
        // answer is never started from the folder the installed one recorded.
        CComm::SetServerSettingsKey(("Software\\" + m_key + "\\Server").c_str());
        const size_t colon = server.rfind(':');
        theApp.WriteProfileString("Brenlo", "Server", server.substr(0, colon).c_str());
        if (colon != std::string::npos)
            theApp.WriteProfileInt("Brenlo", "Port", std::atoi(server.c_str() + colon + 1));
    }
    ~ProfileScope()
    {
        if (!m_key.empty())
            ::SHDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + m_key).c_str());
    }

private:
    std::string m_key;
};

// The password from the environment; the variable is removed at once, so that no
// program this one starts (the link may start the server) inherits it.
std::string TakePassword(const char* variable)
{
    const char* value = std::getenv(variable);
    std::string password = value ? value : "";
    ::SetEnvironmentVariableA(variable, NULL);
    _putenv((std::string(variable) + "=").c_str());
    return password;
}

bool RunArguments(StepRunner& runner, int argc, char** argv, const Options& options)
{
    const std::vector<std::string> tokens(argv + options.firstStep, argv + argc);
    bool allOk = true;
    size_t index = 0;
    while (index < tokens.size()) {
        bool malformed = false;
        if (runner.RunOne(tokens, index, malformed))
            continue;
        allOk = false;
        if (malformed || !options.keepGoing)
            break;
    }
    return allOk;
}

// One step a line; each answered by "end ok" or "end failed", so that a driver
// knows when to go on. Ends at the end of the input or with "quit".
bool RunInput(StepRunner& runner)
{
    bool allOk = true;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> tokens = StepRunner::Tokenize(line);
        if (tokens.empty())
            continue;
        if (tokens[0] == "quit")
            break;
        size_t index = 0;
        bool ok = true;
        while (ok && index < tokens.size()) {
            bool malformed = false;
            ok = runner.RunOne(tokens, index, malformed);
        }
        allOk = allOk && ok;
        std::fputs(ok ? "end ok\n" : "end failed\n", stdout);
        std::fflush(stdout);
    }
    return allOk;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Usage();
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    if (!options.demonstration && !AfxSocketInit()) {
        std::fputs("error sockets unavailable\n", stdout);
        return 1;
    }
    ProfileScope profile(options.server);
    const std::string password = TakePassword(options.passwordVariable);

    bool ok = false;
    {
        CoreLink link(options.demonstration, options.replyTimeoutMs);
        CoreSession session(stdout, options.timeoutMs);
        if (link.Thread() && session.Start(link.Thread(), options.demonstration)) {
            link.Bind(session.Cache());
            StepRunner runner(session, stdout, password);
            ok = options.stepsFromInput ? RunInput(runner) : RunArguments(runner, argc, argv, options);
        }
        // The link first: it posts to the cache through the cache's object.
        const bool linkEnded = link.End();
        const bool cacheEnded = session.Stop();
        ok = ok && linkEnded && cacheEnded;
    }
    std::fputs(ok ? "result ok\n" : "result failed\n", stdout);
    std::fflush(stdout);
    return ok ? 0 : 1;
}

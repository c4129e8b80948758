// The steps of the command line (or of standard input, one step a line) run on a
// core session:
//   login | read-all | read ITEM,ITEM... | dump | dump-item ITEM | set ITEM ROW COLUMN VALUE
//   | undo | update | pending | logout
// VALUE: number N | text T | numbers COUNT N... | texts COUNT T...
#pragma once
#include "CoreSession.h"

#include <string>
#include <vector>

class StepRunner {
public:
    // `password` is given to every log-in and never reported.
    StepRunner(CoreSession& session, FILE* out, const std::string& password);

    // Runs the step at tokens[index] and moves index past it; false when it failed
    // (or could not be read: `malformed` is then set).
    bool RunOne(const std::vector<std::string>& tokens, size_t& index, bool& malformed);

    // Splits a line of standard input into tokens; "..." holds spaces, \" and \\ escape.
    static std::vector<std::string> Tokenize(const std::string& line);
    // Every configuration item the manager knows, once each, in catalogue order.
    static std::vector<int> AllItems();

private:
    bool ParseValue(const std::vector<std::string>& tokens, size_t& index, COleVariant& value);

    CoreSession& m_session;
    FILE* m_out;
    std::string m_password;
    std::vector<int> m_items;
};

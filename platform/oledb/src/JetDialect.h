// Statements written for the Jet engine use a few functions that SQLite lacks or
// spells differently. IsNull(x) cannot even be registered under its own name, since
// ISNULL is a keyword of SQLite's grammar; calls to it are renamed to the function
// that the data source registers for it.
#pragma once
#include <string>

namespace oledb {

extern const char kJetIsNullFunction[];

// sql with every call IsNull( outside texts and bracketed names renamed.
std::string TranslateJetDialect(const std::string& sql);

}  // namespace oledb

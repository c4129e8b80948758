// Where the exchange meets its document: the cache, the catalogue, the language
// object and the views.
#include "StdDDX.h"

CUdbh* CStdDDX::GetUdbh() const { return nullptr; }

CPbxFormat* CStdDDX::GetFormat() const { return nullptr; }

int CStdDDX::ShowMessage(UINT, UINT) { return IDNO; }

void CStdDDX::UpdateAllViews(CStdViewUpdateHint&) {}

bool CheckPastedText(CStdFormInterfaceControl*, CString&, CTavrelDoc*) { return true; }

#include "StdEditListBox.h"

CStdDDX* CStdEditListBox::GetExchange() { return nullptr; }

CUdbh* CStdEditListBox::GetCache() { return nullptr; }

void CStdEditListBox::BroadcastChange(CStdViewUpdateHint&) {}

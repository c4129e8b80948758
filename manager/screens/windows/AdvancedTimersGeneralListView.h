// The general timers list: one row per extension with its flash recognition time,
// chosen in the cell from the flash-time values (data type 30). The telephone system
// reports each value's time in milliseconds (item 187); the list labels the values
// with those times. Its columns and editor are its own (view 90).
#pragma once
#include "StdListView.h"

class CPbxDataTypeSet;
class IScreenCells;

class CAdvancedTimersGeneralListView : public CStdListView {
    DECLARE_DYNCREATE(CAdvancedTimersGeneralListView)
public:
    CAdvancedTimersGeneralListView();

    // Gives each flash-time value the label of its reported milliseconds; a value
    // without a label of its own keeps the text its type gives it. The shared type
    // changes, so every later use of type 30 shows the labels too.
    static void LabelFlashTimes(CPbxDataTypeSet& types, IScreenCells& cells);

protected:
    bool CreateColumns() override;
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    bool LoadComboBox(Control& record) override;
};

// The mouse state machine of an editable list: whether a press becomes a click on a
// cell (released before the drag timer's first tick, 200 ms) or a drag of a block of
// cells, and what an open in-cell editor does to both. It reads one table, mode by
// event; the list supplies the actions and the clock, so the table can be tested
// without a window.
#pragma once
#include <windows.h>

class CListMouseMachine {
public:
    enum EMode { ModeIdle = 0, ModeEditing = 2, ModePressed = 3, ModeDragging = 4 };
    enum EEvent {
        EventMove = 0,
        EventTick = 1,
        EventButtonDown = 2,
        EventButtonUp = 3,   // also a click, a double click or a header click
        EventEditorClosed = 4,
        EventEditorEnded = 5,
    };
    // What a press does in a given list.
    enum EPressKind { PressPlain, PressWholeRows, PressDragsAtOnce };

    static const DWORD kDragStepInterval = 200;
    static const DWORD kClickTestInterval = 100;

    class IActions {
    public:
        virtual ~IActions() {}
        virtual DWORD Now() = 0;
        virtual EPressKind GetPressKind() = 0;
        virtual void EndEdit() = 0;
        // A released click on a cell; answers the next mode (2 when an editor opened).
        virtual int OnCellClick(const POINT* point) = 0;
        virtual bool IsEditorClosed() = 0;
        virtual void SetWholeRows(bool on) = 0;
        virtual void ReleaseMouse() = 0;
        virtual void OnSelectionChanged() = 0;
        // Anchor and current point at the cursor, the drag block recomputed, hintListClick posted.
        virtual void StartDrag() = 0;
        // Selection emptied unless Ctrl adds to it, current point moved, block recomputed.
        virtual void DragStep() = 0;
        // The drag block appended to the selection, OnSelectionChanged, OnRangeSelected.
        virtual void EndDrag() = 0;
        // Stores the mode; the list starts or stops its drag timer and switches its tip.
        virtual void ApplyMode(int mode) = 0;
    };

    explicit CListMouseMachine(IActions& actions);

    void OnMouseEvent(int event, const POINT* point);
    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    // True at most once per 100 ms: whether a click may test its check image.
    bool TakeClickTest();

private:
    void OnIdle(int event);
    void OnEditing(int event, const POINT* point);
    void OnPressed(int event, const POINT* point);
    void OnDragging(int event);
    void BeginDrag();
    void Finish(int mode);

    IActions& m_actions;
    int m_mode;
    DWORD m_lastDragStep;
    bool m_stepHeldBack;  // a move of the drag came within the step interval, not stepped
    DWORD m_lastClickTest;
};

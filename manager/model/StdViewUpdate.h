// One recorded UpdateAllViews call (sender, hint code, a copy of the hint): the
// document posts it to replay a broadcast later, the keeper view hands it to the
// frame, and a view queues it while it cannot take an update.
#pragma once
#include "StdViewUpdateHint.h"

class CView;

class CStdViewUpdate {
public:
    CStdViewUpdate() : m_sender(nullptr), m_hintCode(-1) {}
    // Copies the hint only when it is a CStdViewUpdateHint; any other object (the cache
    // itself, say) or null leaves the embedded hint empty.
    CStdViewUpdate(CView* sender, LPARAM hintCode, CObject* hint);
    CStdViewUpdate(const CStdViewUpdate& other) = default;
    CStdViewUpdate& operator=(const CStdViewUpdate& other) = default;
    virtual ~CStdViewUpdate() {}

    CView* m_sender;
    LPARAM m_hintCode;
    CStdViewUpdateHint m_hint;
};

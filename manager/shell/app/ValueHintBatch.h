// CValueHintBatch: the cache's value hints gathered into one broadcast. While items
// arrive, the cache sends a hint for each one (and an empty one, "every value", for
// each item it starts to read); broadcast one by one, each made every list and form
// of the screen load its rows and controls again, so a screen of a hundred items
// reloaded a hundred times. The document gathers them here while the cache's notices
// follow one another in the queue, and broadcasts the union once, before anything else
// is handled.
#pragma once
#include "StdViewUpdateHint.h"

#include <memory>
#include <set>
#include <tuple>

class CValueHintBatch {
public:
    // Whether the hint only tells changed values, so that it may join a batch.
    static bool IsBatchable(const CStdViewUpdateHint& hint);

    // Joins a batchable hint's cells to the batch. An empty hint means every value:
    // the batch then stays one of every value.
    void Add(const CStdViewUpdateHint& hint);

    bool IsEmpty() const { return !m_pending; }

    // The gathered hint, once; null when nothing waits.
    std::unique_ptr<CStdViewUpdateHint> Take();

private:
    std::unique_ptr<CStdViewUpdateHint> m_pending;
    bool m_everyValue = false;
    std::set<std::tuple<CTI_CFG_ID, int, int>> m_cells;
};

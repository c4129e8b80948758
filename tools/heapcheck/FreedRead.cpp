// A program with the fault the heap checks are there to show: it keeps a pointer into
// the vector a function returned, which is freed at the end of the statement, and
// reads a cell through it afterwards. Exits 0 when it read the value the cell held,
// 3 when it read something else (the freed block was filled meanwhile).
#include <cstdio>
#include <vector>

namespace {

struct Cell {
    long item, row, column;
};

// Out of line, so that the compiler cannot see what the cells hold where they are read.
__attribute__((noinline)) std::vector<Cell> PostedCells()
{
    std::vector<Cell> cells;
    for (long i = 0; i < 32; ++i)
        cells.push_back({20 + i, 1, 2});
    return cells;
}

} // namespace

int main()
{
    const Cell* cell = &PostedCells()[16];  // the vector dies here: `cell` dangles
    const long item = *static_cast<const volatile long*>(&cell->item);
    std::printf("cell 16 of the freed vector reads item %ld (it held 36)\n", item);
    return item == 36 ? 0 : 3;
}

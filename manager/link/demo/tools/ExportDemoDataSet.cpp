// Writes the demonstration data set to a file (or to standard output without an
// argument), in the format that DemoDataExport.h describes.
//   tavrel_demo_export [output-file]
#include "DemoDataExport.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 2) {
        DemoData::WriteDataSet(std::cout);
        return std::cout ? 0 : 1;
    }
    std::ofstream file(argv[1], std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    DemoData::WriteDataSet(file);
    file.close();
    if (!file) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

// Writes the whole demonstration data set as a plain text file, so that another
// program (the telephone system simulator) serves the same data without typing it
// again.
//
// Format: one record per line, fields separated by single spaces; texts are quoted
// with '"', and '"' and '\' inside a text are escaped with '\'. Lines starting with
// '#' are comments. The records, in this order:
//
//   format 1
//   params "<type>" "<release>" "<version>" "<version-specific>" "<firmware>"
//          <present-extensions> <present-lines> <max-extensions> <max-lines>
//   basic <id> <base> <count> <length> <record bytes as two hex digits each...>
//   basic-texts <id> <base> <n> <text id 1> ... <text id n>
//   restrict <id> <base> <option> <max-count> <first-excluded> <excluded-count>
//   hybrid <id> <option 0|1> <n> <member 1> ... <member n>
//   primitive <id> <base>
//       (the 150 data types, in the order in which they are reported)
//   text <id> "<text>"
//       (English texts of the language ids that basic-texts lists, where known)
//   item <position> <item> <row-type> <column-type> <value-type> <repeat-flag>
//        <repeat-count> <cell-count>
//   cell <row> <column> number <value>
//   cell <row> <column> text "<value>"
//   cell <row> <column> empty
//   cell <row> <column> numbers <n> <v1> ... <vn>
//   cell <row> <column> texts <n> "<t1>" ... "<tn>"
//       (every entry of the master table in table order, each followed by its cells
//        in the order in which they are served)
//   end
#pragma once
#include <ostream>

namespace DemoData {

void WriteDataSet(std::ostream& out);

} // namespace DemoData

/*
 * Streams the whole built-in data set as line-based text: parameters, data types, feature texts,
 * then the items with their cells. WriteDataSet is the single entry point and calls the helpers in
 * the fixed record order; the helpers read constant tables and keep no state, so repeated calls
 * give the same output while the stream has its default decimal formatting. Stream errors are not
 * examined here, so the caller has to check the stream afterwards.
 */
#include "DemoDataExport.h"

#include "DemoDataTypes.h"
#include "DemoFeatureTexts.h"
#include "DemoItemTable.h"
#include "DemoSystemParams.h"

#include <cstdio>

namespace DemoData {
namespace {

void WriteQuoted(std::ostream& out, const char* text)
{
    out << '"';
    // A null pointer comes out as an empty pair of quotes, the same as an empty text.
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\')
            out << '\\';
        out << *p;
    }
    out << '"';
}

void WriteHexByte(std::ostream& out, unsigned value)
{
    // Two digits and the terminating zero. Formatting in a buffer leaves the stream's number base
    // alone, so the fields that follow stay decimal.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFF);
    out << digits;
}

void WriteParams(std::ostream& out)
{
    const SystemParams& p = kSystemParams;
    out << "params ";
    WriteQuoted(out, p.systemType);
    out << ' ';
    WriteQuoted(out, p.release);
    out << ' ';
    WriteQuoted(out, p.version);
    out << ' ';
    WriteQuoted(out, p.versionSpecificNumber);
    out << ' ';
    WriteQuoted(out, p.firmwareBuild);
    out << ' ' << p.presentExtensions << ' ' << p.presentLines << ' ' << p.maximumExtensions
        << ' ' << p.maximumLines << '\n';
}

void WriteTypes(std::ostream& out)
{
    for (int i = 0; i < BasicTypes().count; ++i) {
        const BasicType& t = BasicTypes().types[i];
        if (t.textIds) {
            out << "basic-texts " << unsigned(t.id) << ' ' << unsigned(t.base) << ' '
                << t.textIdCount;
            for (int k = 0; k < t.textIdCount; ++k)
                out << ' ' << t.textIds[k];
        } else {
            // The unsigned casts matter: a uint8_t would reach the stream as a character, not as a
            // number. Type 6 comes out as "basic 6 243 4 1 0F".
            out << "basic " << unsigned(t.id) << ' ' << unsigned(t.base) << ' ' << t.count << ' '
                << unsigned(t.length);
            for (int k = 0; k < t.length; ++k) {
                out << ' ';
                WriteHexByte(out, t.record[k]);
            }
        }
        out << '\n';
    }
    for (int i = 0; i < RestrictTypes().count; ++i) {
        const RestrictType& t = RestrictTypes().types[i];
        // For type 211, which excludes 60 values from 4 on, the line reads "restrict 211 70 0 1 4
        // 60".
        out << "restrict " << unsigned(t.id) << ' ' << unsigned(t.base) << ' ' << t.option << ' '
            << t.maxCount << ' ' << t.firstExcluded << ' ' << t.excludedCount << '\n';
    }
    for (int i = 0; i < HybridTypes().count; ++i) {
        const HybridType& t = HybridTypes().types[i];
        out << "hybrid " << unsigned(t.id) << ' ' << (t.option ? 1 : 0) << ' '
            << unsigned(t.memberCount);
        for (int k = 0; k < t.memberCount; ++k)
            out << ' ' << unsigned(t.members[k]);
        out << '\n';
    }
    for (int i = 0; i < PrimitiveTypes().count; ++i) {
        const PrimitiveType& t = PrimitiveTypes().types[i];
        out << "primitive " << unsigned(t.id) << ' ' << unsigned(t.base) << '\n';
    }
    for (const FeatureText& text : kFeatureTexts) {
        out << "text " << text.id << ' ';
        WriteQuoted(out, text.text);
        out << '\n';
    }
}

void WriteCell(std::ostream& out, const Cell& cell)
{
    out << "cell " << cell.row << ' ' << cell.column << ' ';
    switch (cell.kind) {
    case ValueKind::Number:
        out << "number " << cell.number;
        break;
    case ValueKind::Text:
        out << "text ";
        WriteQuoted(out, cell.text);
        break;
    case ValueKind::Empty:
        out << "empty";
        break;
    case ValueKind::NumberList:
        // The count comes first so that a reader knows how many fields follow; a list without
        // elements is just "numbers 0".
        out << "numbers " << unsigned(cell.count);
        for (int k = 0; k < cell.count; ++k)
            out << ' ' << cell.numbers[k];
        break;
    case ValueKind::TextList:
        out << "texts " << unsigned(cell.count);
        for (int k = 0; k < cell.count; ++k) {
            out << ' ';
            WriteQuoted(out, cell.texts[k]);
        }
        break;
    }
    out << '\n';
}

void WriteItems(std::ostream& out)
{
    const ItemEntry* table = ItemTable();
    // Goes by position instead of searching by item number, so both entries of item 191 are
    // written.
    for (int position = 0; !table[position].IsEnd(); ++position) {
        const ItemEntry& e = table[position];
        out << "item " << position << ' ' << e.item << ' ' << e.rowType << ' ' << e.columnType
            << ' ' << e.valueType << ' ' << e.repeatFlag << ' ' << e.repeatCount << ' '
            << CountCells(e.rows) << '\n';
        // Stops at the same end marker as CountCells, so the number of cell lines matches the
        // count just written. Unlike CountCells, this loop needs a non-null list.
        for (int i = 0; !e.rows[i].IsEnd(); ++i)
            WriteCell(out, e.rows[i]);
    }
}

} // namespace

void WriteDataSet(std::ostream& out)
{
    out << "# Demonstration data set of the manager\n";
    out << "format 1\n";
    WriteParams(out);
    WriteTypes(out);
    WriteItems(out);
    out << "end\n";
}

} // namespace DemoData

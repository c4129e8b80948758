// The display rule of a value: applied to the text after a value has been formatted.
// Every data type and every configuration item holds one.
#pragma once
#include <afx.h>

class CDataFormat {
public:
    CDataFormat() : m_mask(false), m_kind(0), m_extra(0) {}

    // Stores the four fields; answers mask.
    bool SetFormat(int kind, const char* format, int extra, bool mask);
    // Reformats text in place: 1 integer plus extra printed with the format, 2 the
    // text printed with the format, 3 two two-digit fields printed with the format,
    // 0 unchanged; then, with mask, every character becomes "*".
    void FormatValue(CString& text) const;

    bool IsMasked() const { return m_mask; }
    const CString& GetFormat() const { return m_format; }
    int GetKind() const { return m_kind; }
    int GetExtra() const { return m_extra; }

private:
    bool m_mask;
    CString m_format;
    int m_kind;
    int m_extra;
};

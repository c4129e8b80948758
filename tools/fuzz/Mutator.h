// Seeded mutations of recorded inputs: every input the mutator makes is a corpus
// entry changed by one to four operations (bit flips, octets set to edge values,
// cuts, extensions, repeats, splices with another entry, and the format's length
// and count fields set to 0, 1, their maximum and one past it). The same seed gives
// the same inputs on every machine. Portable: no Windows header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// A length or count field of the input format.
struct Field {
    size_t offset;
    unsigned width;   // 1 or 2 octets
    bool bigEndian;
    unsigned max;     // the largest value the format allows
};

// xorshift64*: small, fast and the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    // 0 .. n-1 (0 when n is 0).
    size_t Below(size_t n) { return n ? size_t(Next() % n) : 0; }

private:
    uint64_t m_state;
};

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<Bytes> corpus, std::vector<Field> fields = {});

    // The next input; `how` (when given) names the operations, for the report.
    Bytes Next(std::string* how = nullptr);
    const std::vector<Bytes>& Corpus() const { return m_corpus; }
    // The longest input made (4096 octets unless set): longer ones are cut to it. A
    // format whose real inputs are longer (a backup file) sets more.
    void SetMaxInput(size_t octets) { m_maxInput = octets; }

private:
    void MutateOnce(Bytes& input, std::string& how);
    void SetField(Bytes& input, std::string& how);

    Random m_random;
    std::vector<Bytes> m_corpus;
    std::vector<Field> m_fields;
    size_t m_maxInput = 4096;
};

std::string ToHex(const uint8_t* data, size_t n);
inline std::string ToHex(const Bytes& b) { return ToHex(b.data(), b.size()); }
// False when the text is not pairs of hex digits.
bool FromHex(const std::string& hex, Bytes& out);

}  // namespace fuzz

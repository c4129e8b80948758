/*
 * Makes test inputs by damaging corpus entries, and converts octets to and from hex text.
 * Mutator::Next copies an entry, usually sends it through MutateOnce a few times, and cuts the
 * result to the size limit; MutateOnce leaves length and count fields to SetField. Every choice is
 * drawn from the one generator m_random, so adding, removing or reordering a draw changes the
 * inputs that follow for a given seed.
 */
#include "Mutator.h"
#include <algorithm>

namespace fuzz {

namespace {
const uint8_t kEdgeOctets[] = {0x00, 0x01, 0x02, 0x7E, 0x7D, 0x7F, 0x80, 0xFE, 0xFF, 0xA3};
}  // namespace

// The shifts and xors never turn a nonzero state into zero, and zero would stay zero for good,
// which is why the constructor replaces a zero seed. The multiplication scrambles only the
// returned value and is not fed back into the state.
uint64_t Random::Next()
{
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

Mutator::Mutator(uint64_t seed, std::vector<Bytes> corpus, std::vector<Field> fields)
    : m_random(seed), m_corpus(std::move(corpus)), m_fields(std::move(fields))
{
    // Next indexes the corpus without a check, so there must be at least one entry. From an empty
    // one, inputs can still grow through the extend operation.
    if (m_corpus.empty())
        m_corpus.push_back(Bytes());
}

Bytes Mutator::Next(std::string* how)
{
    Bytes input = m_corpus[m_random.Below(m_corpus.size())];
    std::string names;
    // One in sixteen inputs is a corpus entry as recorded: the parser must still
    // take what is valid between the broken ones.
    if (m_random.Below(16) != 0) {
        const size_t operations = 1 + m_random.Below(4);
        for (size_t i = 0; i < operations; ++i)
            MutateOnce(input, names);
    } else {
        names = "unchanged";
    }
    // Applies to unchanged entries too: with the default limit, a recorded entry of 5000 octets
    // comes out with 4096.
    if (input.size() > m_maxInput)
        input.resize(m_maxInput);
    if (how != nullptr)
        *how = names;
    return input;
}

void Mutator::MutateOnce(Bytes& input, std::string& how)
{
    auto name = [&how](const char* n) {
        if (!how.empty())
            how += '+';
        how += n;
    };
    // The size before this operation. Cases that index an octet test it first, because Below(0)
    // returns 0 and input[0] does not exist in an empty input.
    const size_t n = input.size();
    switch (m_random.Below(10)) {
    case 0:  // flip one bit
        if (n) {
            input[m_random.Below(n)] ^= uint8_t(1u << m_random.Below(8));
            name("flip");
        }
        break;
    case 1:  // an octet set to an edge value
        if (n) {
            input[m_random.Below(n)] = kEdgeOctets[m_random.Below(sizeof kEdgeOctets)];
            name("edge");
        }
        break;
    case 2:  // cut the end off
        // Below(n + 1) yields 0 to n, so the cut may empty the input or leave it whole.
        input.resize(m_random.Below(n + 1));
        name("cut");
        break;
    case 3:  // cut the front off
        input.erase(input.begin(), input.begin() + m_random.Below(n + 1));
        name("cut-front");
        break;
    case 4: {  // extend with random octets
        // The inner draw picks the ceiling: half the time 1 to 8 octets are added, otherwise 1 to
        // 300.
        size_t more = 1 + m_random.Below(m_random.Below(2) ? 8 : 300);
        for (size_t i = 0; i < more; ++i)
            input.push_back(uint8_t(m_random.Next()));
        name("extend");
        break;
    }
    case 5:  // repeat a slice in place
        if (n) {
            // The slice stays inside the input: with n = 10 and from = 7, length is 1 to 3.
            size_t from = m_random.Below(n), length = 1 + m_random.Below(n - from);
            size_t times = 1 + m_random.Below(m_random.Below(4) ? 2 : 20);
            // A copy is needed because insert may move the vector's storage, and a vector's own
            // range must not be inserted into itself.
            Bytes slice(input.begin() + from, input.begin() + from + length);
            // The size is tested before each insertion, so the last one may overshoot the limit;
            // Next cuts the excess.
            for (size_t i = 0; i < times && input.size() < m_maxInput; ++i)
                input.insert(input.begin() + from, slice.begin(), slice.end());
            name("repeat");
        }
        break;
    case 6: {  // splice: this entry's front with another entry's back
        const Bytes& other = m_corpus[m_random.Below(m_corpus.size())];
        size_t keep = m_random.Below(n + 1), from = m_random.Below(other.size() + 1);
        input.resize(keep);
        input.insert(input.end(), other.begin() + from, other.end());
        name("splice");
        break;
    }
    case 7: {  // another whole entry behind this one
        const Bytes& other = m_corpus[m_random.Below(m_corpus.size())];
        input.insert(input.end(), other.begin(), other.end());
        name("join");
        break;
    }
    case 8:  // erase a few octets
        if (n) {
            size_t from = m_random.Below(n), length = 1 + m_random.Below(std::min<size_t>(n - from, 8));
            input.erase(input.begin() + from, input.begin() + from + length);
            name("erase");
        }
        break;
    default:
        SetField(input, how);
        break;
    }
}

void Mutator::SetField(Bytes& input, std::string& how)
{
    if (!how.empty())
        how += '+';
    if (m_fields.empty()) {
        // No known field: any 16-bit word of the input set to an edge value.
        if (input.size() < 2)
            return;
        static const unsigned kWords[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF};
        // The last start is size - 2, which leaves room for the word's second octet.
        size_t at = m_random.Below(input.size() - 1);
        unsigned v = kWords[m_random.Below(sizeof kWords / sizeof kWords[0])];
        input[at] = uint8_t(v);
        input[at + 1] = uint8_t(v >> 8);
        how += "word";
        return;
    }
    const Field& f = m_fields[m_random.Below(m_fields.size())];
    // A field that does not fit whole is left alone: offset 4 with width 2 needs at least six
    // octets.
    if (f.offset + f.width > input.size())
        return;
    const unsigned all = f.width == 1 ? 0xFFu : 0xFFFFu;
    // The mask keeps one past the maximum within the field's width: for one octet, a maximum of
    // 255 gives 0, while 63 gives 64.
    const unsigned values[] = {0u, 1u, f.max, (f.max + 1) & all, all};
    unsigned v = values[m_random.Below(5)];
    if (f.width == 1) {
        input[f.offset] = uint8_t(v);
    } else if (f.bigEndian) {
        input[f.offset] = uint8_t(v >> 8);
        input[f.offset + 1] = uint8_t(v);
    } else {
        input[f.offset] = uint8_t(v);
        input[f.offset + 1] = uint8_t(v >> 8);
    }
    how += "field=" + std::to_string(v);
}

std::string ToHex(const uint8_t* data, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

// Accepts both letter cases, and empty text gives an empty result. An odd length leaves out
// untouched, but a bad digit leaves the pairs decoded before it, so out counts only when this
// returns true.
bool FromHex(const std::string& hex, Bytes& out)
{
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return true;
}

}  // namespace fuzz

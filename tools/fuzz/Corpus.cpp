/*
 * Turns recorded traffic into parser inputs. LoadCorpus maps the wanted kind to the kind it was
 * recorded under, reads the recordings line by line and decodes the hex of the matching lines. The
 * octets are then kept as they stand or passed to Derive, which strips the layer-3 header and, for
 * link kinds, puts a link header in its place. Lines that do not match, decode or convert are
 * skipped silently, so a missing folder simply gives an empty corpus.
 */
#include "Corpus.h"
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

namespace fuzz {

namespace {

// The layer-3 frame: u16 primitive, u16 channel, u16 length (little-endian), data.
const unsigned kPrimitiveData = 6;

std::vector<std::string> RecordingFiles(const std::string& folder)
{
    std::vector<std::string> files;
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.rec").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            files.push_back(folder + "\\" + found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
#else
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // The length test comes first because size() - 4 would wrap for a shorter name; it
            // also rules out a file called just ".rec".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rec") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
#endif
    return files;
}

// Reads low octet first, so 34 12 gives 0x1234. There is no range check: the caller must know that
// at + 1 lies inside b.
unsigned Word(const Bytes& b, size_t at) { return unsigned(b[at] | b[at + 1] << 8); }

Bytes LinkFrame(unsigned kind, const uint8_t* payload, size_t n)
{
    // The length counts the payload only, low octet first: three octets of kind 1 become A3 FF 03
    // 00 01 00 and then the three.
    Bytes f = {0xA3, 0xFF, uint8_t(n), uint8_t(n >> 8), uint8_t(kind), 0};
    f.insert(f.end(), payload, payload + n);
    return f;
}

// What a recorded layer-3 frame becomes one layer up; false when it has no
// counterpart of that kind.
bool Derive(const std::string& kind, const Bytes& frame, Bytes& out)
{
    // The size test must stay in front, since Word reads octets 4 and 5. A frame of 8 octets
    // passes only when its length word says 2.
    if (frame.size() < 6 || Word(frame, 4) + 6u != frame.size())
        return false;
    const unsigned primitive = Word(frame, 0);
    const uint8_t* data = frame.data() + 6;
    const size_t n = frame.size() - 6;
    if (kind == "answers" || kind == "requests") {
        if (primitive != kPrimitiveData || n == 0)
            return false;
        out.assign(data, data + n);
        return true;
    }
    if (kind == "to-manager") {
        if (primitive != kPrimitiveData || n == 0)
            return false;
        out = LinkFrame(1, data, n);
        return true;
    }
    if (kind == "to-server") {
        if (primitive == kPrimitiveData && n > 0) {
            out = LinkFrame(1, data, n);
            return true;
        }
        // The channel requests a manager sends as group 0, code 20 + primitive: the
        // server turns them into exactly these frames.
        if (primitive > 5)
            return false;
        // Primitives 0 to 5 become codes 20 to 25: primitive 2 with one data octet gives the
        // three-octet payload 0, 22, data.
        Bytes control = {0, uint8_t(20 + primitive)};
        control.insert(control.end(), data, data + n);
        out = LinkFrame(0, control.data(), control.size());
        return true;
    }
    return false;
}

// The recorded kind that a kind is read or derived from.
std::string SourceKind(const std::string& kind)
{
    if (kind == "line")
        return "line-to-driver";
    if (kind == "cmipc" || kind == "answers" || kind == "to-manager")
        return "info-to-driver";
    if (kind == "cmipc-out" || kind == "requests" || kind == "to-server")
        return "info-from-driver";
    return kind;
}

}  // namespace

std::vector<Bytes> LoadCorpus(const std::string& folder, const std::string& kind)
{
    const std::string source = SourceKind(kind);
    // Must name the same kinds as Derive handles: one left out here would be returned as raw
    // recorded octets.
    const bool derived = kind == "answers" || kind == "requests" || kind == "to-manager" || kind == "to-server";
    std::set<Bytes> seen;
    std::vector<Bytes> entries;
    for (const std::string& file : RecordingFiles(folder)) {
        std::ifstream in(file.c_str());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string recordedKind, hex;
            fields >> recordedKind >> hex;
            Bytes bytes, entry;
            if (recordedKind != source || !FromHex(hex, bytes))
                continue;
            if (!derived) {
                // The serial line's tests also carry bare data: layer 3 reads only frames.
                bool layer3 = kind == "cmipc" || kind == "cmipc-out";
                if (layer3 && (bytes.size() < 6 || Word(bytes, 4) + 6u != bytes.size()))
                    continue;
                entry = bytes;
            }
            else if (!Derive(kind, bytes, entry))
                continue;
            // Duplicates are judged after derivation, so two data frames that differ only in their
            // channel give a single "answers" entry. The vector keeps the order of first
            // appearance, which the set alone would lose.
            if (seen.insert(entry).second)
                entries.push_back(entry);
        }
    }
    return entries;
}

std::string CorpusFolder()
{
    const char* chosen = getenv("FUZZ_CORPUS");
    if (chosen != nullptr && *chosen != '\0')
        return chosen;
    return "fuzz-corpus";
}

}  // namespace fuzz

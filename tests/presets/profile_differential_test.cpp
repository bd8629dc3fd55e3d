// The one-pass reader and writer of the library file against the system's
// private-profile functions, over a corpus: the format's edge cases, damaged
// libraries and a few hundred generated files. Each file is read both ways
// key by key, and written both ways (the full save and the exports, the
// system's way key by key on a copy); what the system's reader then finds in
// the two results must be the same.
#include "presets/library_file_io.h"
#include "presets/preset_file.h"
#include "presets/profile_document.h"

#include "library_shapes.h"
#include "preset_test_support.h"
#include "profile_steps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kIdentity[] = "SOFTWARE\\Classes\\CLSID\\{DIFFERENTIAL-TEST}";

struct CorpusFile {
    std::string what;
    std::string bytes;
};

std::string library(const std::string& presets)
{
    return std::string("[Plug-in]\r\nPluginName=zt:Reverb\r\nCLSID=") + kIdentity + "\r\n" +
           presets;
}

std::string preset(int n, const std::string& name, const std::string& bank, const std::string& data)
{
    return "[Preset" + std::to_string(n) + "]\r\nVersion=3\r\nName=" + name + "\r\nBank=" + bank +
           "\r\nData=" + data + "\r\n";
}

std::vector<CorpusFile> edgeCases()
{
    std::string highBytes = "\xe9\x80\x81\x8d\x9f\xa0\xff";
    return {
        {"empty file", ""},
        {"blanks only", " \r\n\t\r\n"},
        {"spaced names", "[ Spaced Section ]\r\n  Key1   =   value with  inner  spaces   \r\n"},
        {"quotes", "[Q]\r\nA=\"quoted\"\r\nB='single'\r\nC=\"  inner  \"\r\nD=\"a\" b \"c\"\r\n"
                   "E=\"open\r\nF=\"\r\nG=''\r\nH=\"x'\r\n"},
        {"empty value and comments", "[S]\r\nE=\r\n;K=x\r\na=b;c\r\nnovalue\r\n; lone\r\n"},
        {"sections that differ in case", "[Bank]\r\nK=first\r\n[BANK]\r\nK=second\r\nL=x\r\n"},
        {"duplicate keys", "[S]\r\nK=one\r\nk=two\r\nK\r\n"},
        {"a key without value before one with", "[S]\r\nK\r\nK=later\r\n"},
        {"line ends: LF, CR, mixed", "[A]\nK=lf\n[B]\rK=cr\r[C]\r\n\r\nK=crlf\n\r\n\rM=x"},
        {"^Z and tabs", "\t[T]\t\r\n\tK\t=\tv\x1a\r\n\x1a"},
        {"high code-page bytes", "[" + highBytes + "]\r\n" + highBytes + "=" + highBytes +
                                     "\r\n[S]\r\nK=" + highBytes + "\r\n"},
        {"long lines",
         "[L]\r\nK=" + std::string(5000, 'x') + "\r\n" + std::string(300, 'k') + "=v\r\n"},
        {"keys before the first section", "K=top\r\n=v\r\n[S]\r\nK=in\r\n"},
        {"empty section names", "[A]\r\nK=a\r\n[]\r\nL=merged\r\n[  ]\r\nM=x\r\n[B]\r\nK=b\r\n"},
        {"unnamed keys", "[S]\r\n=1\r\n=2\r\nK=v\r\n=3\r\n"},
        {"odd headers", "[a]b]\r\nK=1\r\n[open\r\nK=2\r\n[x] trailing\r\nK=3\r\n[[n]]\r\nK=4\r\n"},
        {"zero bytes", std::string("[S]\r\nK=ab\0cd\r\nL\0=x\r\n\0\r\n[T\0U]\r\nK=t\r\n", 36)},
        // The zero byte ends the text after the blanks around the line were
        // dropped: a blank before it stays.
        {"zero bytes after blanks",
         std::string("[S]\r\nK=ab \0cd\r\nL \0=x\r\nM=\t\0\r\n[T \0U]\r\nK=t\r\n", 41)},
        {"equals everywhere", "[S]\r\n==\r\nK==v=\r\n = \r\n"},
        {"the library's own keys, odd", "[plug-IN]\r\nclsid = " + std::string(kIdentity) +
                                            "\r\n[PRESET1]\r\nversion= 3x\r\nNAME='q'\r\n"
                                            "bank=\r\ndata=\"1,2\"\r\n"},
        {"UTF-8 with a byte-order mark",
         "\xef\xbb\xbf[Plug-in]\r\nCLSID=" + std::string(kIdentity) +
             "\r\n[Preset1]\r\nVersion=3\r\nName=Caf\xc3\xa9\r\nBank=\r\nData=1\r\n"},
    };
}

std::vector<CorpusFile> damagedLibraries()
{
    std::string fifty;
    for (int n = 1; n <= 50; ++n) {
        if (n == 3)
            fifty += "[Preset3]\r\nVersion=3\r\nName=C\r\nData=3\r\n";
        else
            fifty += preset(n, "P" + std::to_string(n), "B", std::to_string(n));
    }
    std::string whole = library(preset(1, "A", "", "1") + preset(2, "B", "x", "2"));
    return {
        {"Preset3 without Bank among 50", library(fifty)},
        {"a gap", library(preset(1, "A", "", "1") + preset(3, "C", "", "3"))},
        {"the marker as a value",
         library(preset(1, "A", "", "1") + preset(2, "KEY_NOT_FOUND", "", "2") +
                 preset(3, "C", "", "3"))},
        {"no Version",
         library("[Preset1]\r\nName=A\r\nBank=\r\nData=1\r\n" + preset(2, "B", "", "2"))},
        {"cut in the middle of a line", whole.substr(0, whole.size() - 9)},
        {"cut in a header", whole.substr(0, whole.find("[Preset2]") + 5)},
        {"a preset section twice",
         library(preset(1, "A", "", "1") + preset(2, "B", "", "2") +
                 preset(2, "B again", "", "22") + preset(3, "C", "", "3"))},
        {"sections out of order", library(preset(3, "C", "", "3") + preset(1, "A", "", "1") +
                                          "[Other]\r\nKeep=me\r\n" + preset(2, "B", "", "2"))},
        {"names a reading never asks for",
         library(preset(1, "A", "", "1") + "[Preset02]\r\nVersion=3\r\n[preset3]\r\n"
                                           "Version=1\r\nName=c\r\nBank=\r\nData=3\r\n")},
        {"another plug-in's library", "[Plug-in]\r\nCLSID=other\r\n" + preset(1, "A", "", "1")},
        {"a library without Plug-in", preset(1, "A", "", "1")},
    };
}

// Files of random sections, keys, blanks, comments, duplicates, long lines,
// high code-page bytes and line ends, made from names the library uses and
// others, in forms the system reads in ways worth comparing.
std::vector<CorpusFile> generatedFiles(int count)
{
    std::mt19937 random(20240611);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> sections = {"Plug-in",   "plug-in",  "Preset1", "Preset2",
                                               "preset2",   "PRESET3",  "Preset4", "Preset5",
                                               " Preset1 ", "Preset01", "Other",   "\xe9t\xe9",
                                               "Bank \xff", "",         "x]y"};
    const std::vector<std::string> keys = {
        "Version",    "version",       "Name",   "NAME",  "Bank", "Data",  "CLSID",
        "PluginName", "DefaultPreset", " Name ", ";Name", "",     "Other", "K\xe9y"};
    const std::string alphabet = std::string("abcXYZ019 ,.-=[]\"';\t\x1a") + "\xe9\x80\xa0\xff";
    std::vector<CorpusFile> files;
    for (int f = 0; f < count; ++f) {
        std::string text;
        const char* ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\n\r\n"};
        const char* end = ends[pick(5)];
        int lines = 1 + pick(40);
        for (int line = 0; line < lines; ++line) {
            if (pick(30) == 0)
                end = ends[pick(5)];
            int kind = pick(20);
            if (kind < 4) {
                text += (pick(6) == 0 ? " [" : "[") + sections[pick(int(sections.size()))] +
                        (pick(10) == 0 ? "" : "]") + (pick(12) == 0 ? " tail" : "");
            } else if (kind == 4) {
                text += "; comment " + std::to_string(f);
            } else if (kind == 5) {
                text += pick(2) ? "" : " \t ";
            } else if (kind == 6) {
                text += keys[pick(int(keys.size()))]; // a key without a value
            } else {
                std::string value;
                int length = pick(15) == 0 ? 100 + pick(5000) : pick(24);
                for (int c = 0; c < length; ++c)
                    value += alphabet[static_cast<std::size_t>(pick(int(alphabet.size())))];
                if (pick(8) == 0)
                    value = "\"" + value + "\"";
                text += keys[pick(int(keys.size()))] + (pick(5) == 0 ? " = " : "=") + value;
            }
            text += end;
        }
        if (pick(3) == 0)
            text = library("") + text;
        files.push_back({"generated file " + std::to_string(f), text});
    }
    return files;
}

std::vector<CorpusFile> corpus()
{
    std::vector<CorpusFile> files = edgeCases();
    for (const LibraryShape& shape : librariesReadInPart())
        files.push_back({shape.what, library(shape.presetSections)});
    for (std::vector<CorpusFile> more : {damagedLibraries(), generatedFiles(300)})
        files.insert(files.end(), more.begin(), more.end());
    return files;
}

class ProfileDifferentialTest : public ::testing::Test {
protected:
    // A new name for every file: the system keeps files it read in a cache
    // that it checks by the file's time.
    std::string freshPath(const char* stem)
    {
        return folder.file((std::string(stem) + std::to_string(++files) + ".ini").c_str());
    }

    ProfileDocument documentOf(const std::string& path)
    {
        std::string text;
        readWholeFile(path.c_str(), text, nullptr, nullptr);
        return ProfileDocument(text);
    }

    TempFolder folder;
    int files = 0;
};

// The system reads a file anew at every call while its last change is under
// about two seconds old; dated back, it is read once for all the calls.
void writeOldFile(const std::string& path, const std::string& bytes)
{
    writeFileBytes(path, bytes);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    FILETIME longAgo = {0x80000000u, 0x01d00000u}; // in 2014
    SetFileTime(file, nullptr, nullptr, &longAgo);
    CloseHandle(file);
}

std::string sectionBySystem(const std::string& path, const std::string& section)
{
    std::vector<char> buffer(1 << 20);
    DWORD length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), DWORD(buffer.size()),
                                             path.c_str());
    return std::string(buffer.data(), length);
}

// Everything the system's reader finds in a file: the section names in
// order and each name's keys and values.
std::string whatTheSystemReads(const std::string& path)
{
    std::string seen;
    for (const std::string& name : sectionNamesBySystem(path))
        seen += "[" + name + "]\n" + sectionBySystem(path, name) + "\n";
    return seen;
}

std::string foldedText(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    return text;
}

// The sections worth asking a file for: those of a list of names the corpus
// uses that the file may hold, and one it does not. Names with high bytes
// are asked for as they stand: the library only ever asks for plain ASCII
// names, whose letters fold alike everywhere.
std::vector<std::string> queriedSections(const std::string& bytes)
{
    const char* candidates[] = {"Plug-in",   "PLUG-IN",
                                "Preset1",   "preset1",
                                " Preset1 ", "Preset2",
                                "Preset3",   "Preset4",
                                "Preset5",   "Preset01",
                                "Other",     "S",
                                "A",         "B",
                                "Q",         "T",
                                "L",         "Bank",
                                "x]y",       "a]b",
                                "[n]",       "Spaced Section"};
    std::string folded = foldedText(bytes);
    std::vector<std::string> names = {"Missing"};
    for (const char* name : candidates) {
        std::string wanted = foldedText(name);
        while (!wanted.empty() && wanted.front() == ' ')
            wanted.erase(0, 1);
        while (!wanted.empty() && wanted.back() == ' ')
            wanted.pop_back();
        if (folded.find(wanted) != std::string::npos)
            names.push_back(name);
    }
    for (const char* name : {"\xe9t\xe9", "Bank \xff", "\xe9\x80\x81\x8d\x9f\xa0\xff"})
        if (bytes.find(name) != std::string::npos)
            names.push_back(name);
    return names;
}

void expectSameRead(const std::string& path, const ProfileDocument& document,
                    const std::string& section, const char* key, DWORD size)
{
    std::vector<char> buffer(size + 1, '\x7f');
    DWORD length = GetPrivateProfileStringA(section.c_str(), key, "KEY_NOT_FOUND", buffer.data(),
                                            size, path.c_str());
    ASSERT_EQ(std::string(buffer.data(), length),
              document.read(section, key, "KEY_NOT_FOUND", size))
        << "[" << section << "] " << key << " size " << size;
}

// Each call of the system's reader costs a file check under Wine: the keys
// asked for are the library's own, at the lengths it reads them with and at
// lengths that cut, and the others the file may hold, at full length.
void expectSameKeyReads(const std::string& path, const ProfileDocument& document,
                        const std::string& bytes)
{
    const char* libraryKeys[] = {"Version", "NAME", "Bank", "Data", "CLSID"};
    const char* otherKeys[] = {"K",
                               " K ",
                               "L",
                               "M",
                               "A",
                               "C",
                               "D",
                               "E",
                               "F",
                               "G",
                               "H",
                               ";K",
                               "a",
                               "novalue",
                               "Key1",
                               "Other",
                               "=",
                               "K\xe9y",
                               "\xe9\x80\x81\x8d\x9f\xa0\xff"};
    for (const std::string& section : queriedSections(bytes)) {
        for (const char* key : libraryKeys) {
            for (DWORD size : {DWORD(1), DWORD(4), DWORD(16), DWORD(128), DWORD(4096)})
                expectSameRead(path, document, section, key, size);
        }
        for (const char* key : otherKeys)
            expectSameRead(path, document, section, key, 4096);
    }
}

std::string namesOf(const PresetList& list)
{
    std::string names;
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        names += std::to_string(record.version) + "|" + record.name + "|" + record.bank + "|" +
                 record.data + "\n";
    }
    return names;
}

// The list as a reading gives it back: up to the first preset with a value
// that is the marker text, which reads as a missing key.
std::string namesUpToTheMarker(const PresetList& list)
{
    PresetList readable;
    for (int i = 0; i < list.count; ++i) {
        const PresetRecord& record = *list.at(i);
        if (std::strcmp(record.name, "KEY_NOT_FOUND") == 0 ||
            std::strcmp(record.bank, "KEY_NOT_FOUND") == 0)
            break;
        readable.append(copyPresetRecord(record));
    }
    return namesOf(readable);
}

// A few presets to write over a file: plain ones and names the writer must
// pass through as the system does (blanks, quotes, high bytes, an empty bank).
void fillPresets(PresetList& list, std::mt19937& random)
{
    const char* names[] = {"Hall",  " padded ", "\"quoted\"", "Caf\xe9", "",
                           "a=b;c", "[x]",      "'single'",   "tail\t",  "KEY_NOT_FOUND"};
    const char* banks[] = {"", "Halls", "halls", " B ", "\xff"};
    int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
        std::string data = std::to_string(random() % 100) + ",-2,3";
        list.append(newPresetRecord(int(random() % 4), names[random() % 9], banks[random() % 5],
                                    data.c_str(), 3501 + i));
    }
    if (random() % 20 == 0)
        list.append(newPresetRecord(3, names[9], "", "1", 3600));
}

TEST_F(ProfileDifferentialTest, ReadingGivesWhatTheSystemsKeyReaderGives)
{
    for (const CorpusFile& file : corpus()) {
        SCOPED_TRACE(file.what);
        std::string path = freshPath("read");
        writeOldFile(path, file.bytes);
        ProfileDocument document = documentOf(path);
        expectSameKeyReads(path, document, file.bytes);
        if (HasFatalFailure())
            return;
        PresetList bySystem, byUs;
        readPresetsBySteps(path, bySystem);
        readPresetSections(document, byUs, nullptr);
        EXPECT_EQ(namesOf(bySystem), namesOf(byUs));
        char clsid[100];
        GetPrivateProfileStringA("Plug-in", "CLSID", "", clsid, sizeof clsid, path.c_str());
        EXPECT_EQ(clsid, document.read("Plug-in", "CLSID", "", sizeof clsid));
        EXPECT_EQ(sectionNamesBySystem(path), document.sectionNames());
    }
}

TEST_F(ProfileDifferentialTest, WritingGivesWhatTheSystemsWriteStepsGive)
{
    std::mt19937 random(7);
    const StepsIdentity steps{"zt:Reverb", kIdentity};
    const PresetFileIdentity ours{"zt:Reverb", kIdentity};
    int sameBytes = 0;
    for (const CorpusFile& file : corpus()) {
        SCOPED_TRACE(file.what);
        PresetList list;
        fillPresets(list, random);
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind == 0 ? "full save" : kind == 1 ? "preset export" : "bank export");
            if (kind > 0 && list.empty())
                continue;
            std::string bySystem = freshPath("system");
            writeFileBytes(bySystem, file.bytes);
            std::string original = freshPath("original");
            writeFileBytes(original, file.bytes);
            ProfileDocument document = documentOf(original);
            if (kind == 0) {
                ASSERT_TRUE(fullSaveSteps(bySystem, steps, list));
                writeFullSave(document, ours, list);
            } else if (kind == 1) {
                ASSERT_TRUE(presetExportSteps(bySystem, steps, *list.at(0)));
                writePresetExport(document, ours, *list.at(0));
            } else {
                ASSERT_TRUE(bankExportSteps(bySystem, steps, list, list.at(0)->bank));
                writeBankExport(document, ours, list, list.at(0)->bank);
            }
            std::string byUs = freshPath("ours");
            writeFileBytes(byUs, document.text());
            EXPECT_EQ(whatTheSystemReads(bySystem), whatTheSystemReads(byUs));
            if (kind == 0) {
                PresetList readBack;
                readPresetsBySteps(byUs, readBack);
                EXPECT_EQ(namesUpToTheMarker(list), namesOf(readBack))
                    << "the saved file does not read as the saved list";
            }
            // Where the steps changed the file, the system wrote it whole in
            // the layout the writer uses: then even the bytes agree.
            std::string systemBytes = readFileBytes(bySystem);
            if (systemBytes != file.bytes && file.bytes.rfind("\xef\xbb\xbf", 0) != 0) {
                EXPECT_EQ(systemBytes, readFileBytes(byUs));
                ++sameBytes;
            }
        }
    }
    EXPECT_GT(sameBytes, 300);
}

// The shapes a reading takes in part, each with the user's change, saved
// by the system's steps and by ours: the same bytes, read by the system as
// the list that was saved.
TEST_F(ProfileDifferentialTest, ALibraryReadInPartSavesAsTheSavedList)
{
    const StepsIdentity steps{"zt:Reverb", kIdentity};
    for (const LibraryShape& shape : librariesReadInPart()) {
        SCOPED_TRACE(shape.what);
        std::string bytes = library(shape.presetSections);
        std::string original = freshPath("shape");
        writeOldFile(original, bytes);
        PresetList list;
        readPresetsBySteps(original, list);
        if (shape.deleteEvery)
            list.clear();
        else
            list.append(newPresetRecord(3, "New", "", "9", 3600));
        std::string bySystem = freshPath("system");
        writeFileBytes(bySystem, bytes);
        ASSERT_TRUE(fullSaveSteps(bySystem, steps, list));
        ProfileDocument document = documentOf(original);
        writeFullSave(document, {"zt:Reverb", kIdentity}, list);
        EXPECT_EQ(readFileBytes(bySystem), document.text());

        PresetList readBack;
        readPresetsBySteps(bySystem, readBack);
        std::vector<std::string> names;
        for (int i = 0; i < readBack.count; ++i)
            names.push_back(readBack.at(i)->name);
        EXPECT_EQ(shape.savedNames, names);
    }
}

} // namespace

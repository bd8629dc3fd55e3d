/*
 * Keeps a library of presets in memory in step with a file that other instances may also write.
 * Loading fills the list and a base, a snapshot of what the file held. Later reads and saves merge
 * file, list and base, so edits on both sides can be told apart. A save reads, merges, writes and
 * refreshes base and stamp under one lock, and its messages wait until that lock is gone. Imports
 * append to the same list, and exports write from it without touching base or stamp. New presets
 * get their settings text from the editor window through a synchronous message.
 */
#include "presets/preset_store.h"

#include "presets/command_ids.h"
#include "presets/preset_data.h"
#include "presets/preset_file.h"
#include "presets/preset_order.h"
#include "presets/save_checkpoints.h"
#include "presets/settings_request.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;

// Cuts to size - 1 characters and always terminates, so a 128-byte field keeps 127. A null text
// gives an empty field.
void copyCut(char* field, std::size_t size, const char* text)
{
    std::snprintf(field, size, "%s", text ? text : "");
}

// The duplicate question of importing, owned by the Manager.
class DuplicateQuestion final : public DuplicatePolicy {
public:
    DuplicateQuestion(HWND owner, const PresetStore& store) : owner(owner), store(store) {}
    // Closing the box with anything but Yes refuses the preset. The 512 bytes hold the fixed
    // wording plus two texts of at most 127 characters each.
    bool addAnyway(const PresetRecord& record) override
    {
        char text[512];
        std::snprintf(text, sizeof text,
                      "The preset \"%s\" you are importing already exists in the %s preset "
                      "list.\nDo you want to add it anyway?",
                      record.name, store.pluginName);
        return store.showMessage(owner, text, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

private:
    HWND owner;
    // Held by reference: the question must not outlive the store. importFile keeps it on its own
    // stack for one reading.
    const PresetStore& store;
};

// A file read into memory; a missing file reads as an empty one.
bool readDocument(const char* path, ProfileDocument& document, FileStamp* stamp, DWORD* error)
{
    std::string text;
    // On failure document is left untouched, which importFile relies on. Callers that need no
    // stamp or error code pass null for them.
    if (readWholeFile(path, text, stamp, error) == FileRead::Failed)
        return false;
    document = ProfileDocument(text);
    return true;
}

// The base after a save: what reading the written text gives, preset by
// preset, under the ids of the presets written in that order.
void baseFromWrittenText(LibraryBase& base, const PresetList& written, const std::string& text)
{
    PresetList readBack;
    // Reading the text back, rather than copying the records, puts into the base exactly what
    // another reading of the file yields. Any difference between a record and its written form
    // would otherwise look like a change made in the file at the next merge.
    readPresetSections(ProfileDocument(text), readBack, nullptr);
    base.clear();
    // Pairs by position, because the ids given while reading back are new ones. With presets 7 and
    // 3 written as "Preset1" and "Preset2", the contents read back go under 7 and 3. The double
    // bound covers a reading that ended early.
    for (int i = 0; i < readBack.count && i < written.count; ++i)
        base.byId[written.at(i)->id] = contentOf(*readBack.at(i));
}

} // namespace

PresetStore::PresetStore(HINSTANCE module, HWND editor, const char* name)
    : editorWindow(editor), moduleInstance(module)
{
    copyCut(pluginName, sizeof pluginName, name);
    // Needs pluginName filled first. The longest name, 127 characters, plus the 15 of " Preset
    // Manager" and the terminator makes 143, within the 144 bytes of caption.
    std::snprintf(caption, sizeof caption, "%s Preset Manager", pluginName);
}

int PresetStore::showMessage(HWND owner, const char* text, UINT flags) const
{
    return MessageBoxA(owner, text, caption, flags);
}

void PresetStore::load(const char* identity, const char* fileName)
{
    copyCut(identityText, sizeof identityText, identity);
    copyCut(libraryFileName, sizeof libraryFileName, fileName);
    if (!locateInstallFile(identityText, fileName, libraryPath, sizeof libraryPath)) {
        // An empty path is the mark that save and reloadIfChanged test for an unknown location.
        libraryPath[0] = '\0';
        return;
    }
    ProfileDocument file;
    FileStamp stamp;
    if (!readDocument(libraryPath, file, &stamp, nullptr))
        return; // unreadable now: no presets, as for a missing file
    // Recorded before the file is identified, so a file without presets also counts as seen and
    // reloadIfChanged reads it again only once its stamp differs.
    libraryStamp = stamp;
    switch (identifyPresetFile(file, identityText)) {
    case PresetFileKind::NoPresetData:
        return;
    case PresetFileKind::OtherPlugin: {
        char text[kMaxInstallPath + 200];
        std::snprintf(text, sizeof text,
                      "No presets could be loaded because the preset file\n\"%s\"\ndoes not "
                      "contain preset data compatible with this plug-in.",
                      libraryPath);
        showMessage(nullptr, text, kErrorBox);
        // From here on saveMerged refuses to write and reloadIfChanged does not look at the file.
        libraryForeign = true;
        return;
    }
    case PresetFileKind::Ours:
        break;
    }
    if (readPresetSections(file, presets, nullptr).end == ReadEnd::OutOfIds) {
        char text[kMaxInstallPath + 300];
        std::snprintf(text, sizeof text,
                      "Only the first %d presets of the preset file\n\"%s\"\ncould be loaded: "
                      "a library can hold no more presets than that.",
                      presets.count, libraryPath);
        showMessage(nullptr, text, kErrorBox);
    }
    // The base is what was just read, so whatever differs from it at the next merge counts as an
    // edit made in this store.
    base.takeFrom(presets);
    sort();
}

bool PresetStore::reloadIfChanged()
{
    // Comparing stamps first spares reading and parsing an unchanged file.
    if (libraryPath[0] == '\0' || libraryForeign || stampOf(libraryPath) == libraryStamp)
        return false;
    ProfileDocument file;
    FileStamp stamp;
    if (!readDocument(libraryPath, file, &stamp, nullptr))
        return false;
    // A file that lost its presets or became another plug-in's is no reason
    // to drop the presets in memory; the next save says what it finds.
    if (identifyPresetFile(file, identityText) != PresetFileKind::Ours)
        return false;
    PresetList theirs;
    readPresetSections(file, theirs, nullptr);
    // The stamp came with the text from the same read, so it describes what is merged here. It is
    // not updated on the early returns above, so a file rejected there is examined again at the
    // next call.
    libraryStamp = stamp;
    return mergeLibrary(base, presets, theirs).fileChanged;
}

std::int32_t PresetStore::largestId() const
{
    return largestPresetId(presets);
}

std::int32_t PresetStore::nextId() const
{
    // Works from the largest id alone, so gaps left by removed presets are not looked for. For an
    // empty list the count starts from the id floor.
    return nextPresetId(largestId());
}

void PresetStore::sort()
{
    sortPresetList(presets);
}

bool PresetStore::save(HWND owner)
{
    if (!owner)
        owner = managerWindow ? managerWindow : editorWindow;
    char text[3 * kMaxInstallPath + 400];
    if (libraryPath[0] == '\0') {
        // Without the registered installation folder there is no place the
        // library may go; writing anywhere else would hide it from every
        // later opening.
        std::snprintf(text, sizeof text,
                      "The presets could not be saved: the installation folder of the %s "
                      "plug-in is not registered, so the preset file \"%s\" cannot be "
                      "found.\nThe changes are kept only until the editor window is closed.",
                      pluginName, libraryFileName);
        showMessage(owner, text, kErrorBox);
        return false;
    }
    const char* notSaved =
        "The presets could not be saved to the preset file\n\"%s\".\nThe file is "
        "unchanged; the changes are kept only until the editor window is closed.";
    // The lock is released when this returns, so the boxes below keep no other instance waiting.
    SaveOutcome outcome = saveMerged();
    switch (outcome.result) {
    case SaveResult::Saved:
        break;
    case SaveResult::Foreign:
        // A save would replace that plug-in's presets by ours.
        std::snprintf(text, sizeof text,
                      "The presets could not be saved: the preset file\n\"%s\"\nholds data "
                      "of another plug-in and is left as it is.\nThe changes are kept only "
                      "until the editor window is closed.",
                      libraryPath);
        break;
    case SaveResult::InUse:
        std::snprintf(text, sizeof text,
                      "The presets could not be saved to the preset file\n\"%s\":\nanother "
                      "program kept it busy for too long. The file is unchanged; the changes are "
                      "kept only until the editor window is closed.",
                      libraryPath);
        break;
    case SaveResult::NoDamagedCopy:
        std::snprintf(text, sizeof text,
                      "The presets could not be saved to the preset file\n\"%s\":\n%d presets "
                      "in it could not be read, and no copy of the file could be made to keep "
                      "them. The file is unchanged; the changes are kept only until the editor "
                      "window is closed.",
                      libraryPath, outcome.presetsNotRead);
        break;
    case SaveResult::Failed:
        std::snprintf(text, sizeof text, notSaved, libraryPath);
        break;
    }
    // Every result other than Saved must have filled text in the switch above, since text has no
    // initial content. A new SaveResult needs its own case there.
    if (outcome.result != SaveResult::Saved) {
        showMessage(owner, text, kErrorBox);
        return false;
    }
    if (!outcome.damagedCopy.empty()) {
        std::snprintf(text, sizeof text,
                      "The preset file\n\"%s\"\nis damaged: %d presets in it could not be "
                      "read. The whole file was copied to\n\"%s\"\nbefore saving, so that "
                      "nothing in it is lost.",
                      libraryPath, outcome.presetsNotRead, outcome.damagedCopy.c_str());
        showMessage(owner, text, MB_OK | MB_ICONWARNING);
    }
    return true;
}

PresetStore::SaveOutcome PresetStore::saveMerged()
{
    // The result starts as Failed, so the plain returns below, after a checkpoint, read or write
    // that did not succeed, report a failure without setting it.
    SaveOutcome outcome;
    if (libraryForeign) {
        outcome.result = SaveResult::Foreign;
        return outcome;
    }
    // No message box may wait while the lock is held: every other
    // instance's save would wait with it.
    LibraryLock lock(libraryPath, lockTimeout);
    if (!lock.held()) {
        // A lock still taken when lockTimeout runs out is told apart from one that could not be
        // obtained for another reason, since the user gets a different message.
        outcome.result =
            lock.error() == ERROR_LOCK_VIOLATION ? SaveResult::InUse : SaveResult::Failed;
        return outcome;
    }
    // Done only with the lock held, when no other save through this method is working on the same
    // library.
    removeStaleTemporaries(libraryPath);
    ProfileDocument file;
    if (!passSaveCheckpoint(SaveStep::LockTaken, 0) ||
        !readDocument(libraryPath, file, nullptr, nullptr) ||
        !passSaveCheckpoint(SaveStep::LibraryRead, 0))
        return outcome;
    // Stays at zero sections read unless the file is ours. A file that lost its "CLSID" but still
    // holds filled sections "Preset1" to "Preset3" thus counts 3 not read and is copied before it
    // is overwritten.
    PresetReading reading;
    switch (identifyPresetFile(file, identityText)) {
    case PresetFileKind::OtherPlugin:
        outcome.result = SaveResult::Foreign;
        return outcome;
    case PresetFileKind::NoPresetData:
        // Nothing to merge with: a missing file, or one that lost its
        // presets; the library in memory is written whole.
        break;
    case PresetFileKind::Ours: {
        PresetList theirs;
        reading = readPresetSections(file, theirs, nullptr);
        // Merging comes before writing, so presets saved by another instance since the last read
        // are in the list when the full save replaces the file's sections.
        mergeLibrary(base, presets, theirs);
        break;
    }
    }
    // The full save removes every preset section that reading did not take:
    // the file is kept whole beside itself first.
    outcome.presetsNotRead = presetSectionsNotRead(file, reading.sectionsRead);
    // Example: "Preset1" to "Preset5" are complete, "Preset6" is absent and "Preset7" has values.
    // The reading takes 5, the count is 1, and the copy must succeed before anything is written.
    if (outcome.presetsNotRead > 0) {
        if (!keepDamagedCopy(libraryPath, outcome.damagedCopy)) {
            outcome.damagedCopy.clear();
            outcome.result = SaveResult::NoDamagedCopy;
            return outcome;
        }
    }
    writeFullSave(file, {pluginName, identityText}, presets);
    // The same text goes to the disk and into the base, so both describe one state.
    std::string text = file.text();
    // On failure base and stamp keep their old values, so the next save still merges against the
    // last state known to be in the file.
    if (!replaceFileWith(libraryPath, text, nullptr))
        return outcome;
    baseFromWrittenText(base, presets, text);
    // Taken while the lock is still held, so that reloadIfChanged does not mistake this store's
    // own write for another instance's.
    libraryStamp = stampOf(libraryPath);
    outcome.result = SaveResult::Saved;
    return outcome;
}

const char* PresetStore::select(std::int32_t commandId, std::int32_t* version)
{
    PresetRecord* record = find(commandId);
    if (!record)
        return nullptr;
    currentPresetId = record->id;
    if (version)
        *version = record->version;
    // The text stays the record's own: the pointer is good until capture replaces the text or the
    // record is released.
    return record->data;
}

bool PresetStore::capture(PresetRecord& record)
{
    char* answer = nullptr;
    // SendMessageA returns only after the window has handled the message, which is why the address
    // of a local variable can be passed. The answer becomes the record's property and is later
    // freed with releaseDataText, so the window must allocate it to match.
    if (editorWindow)
        SendMessageA(editorWindow, kSettingsRequestMessage, reinterpret_cast<WPARAM>(&answer), 0);
    // Releasing the old text only once the new one exists keeps the preset
    // whole when the editor cannot answer.
    if (!answer)
        return false;
    releaseDataText(record.data);
    record.data = answer;
    return true;
}

PresetRecord* PresetStore::addCurrentSettings(const char* name, const char* bank, HWND owner)
{
    std::int32_t id = nextId();
    if (id == kNoPresetId) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "The preset \"%s\" cannot be added: the library already holds as many "
                      "presets as it can keep apart (%d).",
                      name, presets.count);
        showMessage(owner, text, kErrorBox);
        return nullptr;
    }
    // Starts with an empty Data text, which capture replaces. The record joins the list only after
    // that, so a preset without settings is never seen there.
    PresetRecord* record = newPresetRecord(kCurrentPresetVersion, name, bank, "", id);
    if (!record)
        return nullptr;
    // append takes ownership only when it succeeds, so after either failure the record is still
    // ours to release.
    if (!capture(*record) || !presets.append(record)) {
        releasePresetRecord(record);
        return nullptr;
    }
    return record;
}

void PresetStore::updateCurrent()
{
    PresetRecord* record = find(currentPresetId);
    if (!record)
        return;
    char text[300];
    std::snprintf(text, sizeof text,
                  "Do you want to update the stored parameter settings of the preset \"%s\" "
                  "with the current settings?",
                  record->name);
    if (showMessage(editorWindow, text, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    record->version = kCurrentPresetVersion;
    capture(*record);
    sort();
    save(editorWindow);
}

bool PresetStore::importFile(const char* path, HWND owner)
{
    if (!path || path[0] == '\0')
        return false;
    ProfileDocument file;
    // The result can be ignored because file stays an empty document on failure and is then
    // identified as holding no preset data.
    readDocument(path, file, nullptr, nullptr); // unreadable: no preset data
    switch (identifyPresetFile(file, identityText)) {
    case PresetFileKind::NoPresetData:
        showMessage(owner,
                    "The file you selected does not contain Lorimette Corvane:zt plug-in preset "
                    "data.",
                    kErrorBox);
        return false;
    case PresetFileKind::OtherPlugin:
        showMessage(owner,
                    "The preset file you are trying to import does not contain data for this "
                    "plug-in.",
                    kErrorBox);
        return false;
    case PresetFileKind::Ours:
        break;
    }
    DuplicateQuestion question(owner, *this);
    // Reads straight into the library: new presets go behind the existing ones, and those taken
    // before the ids ran out stay. Neither sorting nor saving happens here; modified records that
    // there is something to save.
    if (readPresetSections(file, presets, &question).end == ReadEnd::OutOfIds) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Not every preset could be imported: the library already holds as many "
                      "presets as it can keep apart (%d).",
                      presets.count);
        showMessage(owner, text, kErrorBox);
    }
    modified = true;
    return true;
}

namespace {

// An export file: what the file held, with the exported presets written
// over it as the format says.
template <typename Write>
bool writeExport(const PresetStore& store, const char* path, HWND owner, Write write)
{
    ProfileDocument file;
    // A missing target reads as empty and gives a new file. One that exists but cannot be read
    // ends the export before anything is written, so its contents are not replaced.
    bool done = readDocument(path, file, nullptr, nullptr);
    if (done) {
        write(file);
        done = replaceFileWith(path, file.text(), nullptr);
    }
    if (!done) {
        char text[kMaxInstallPath + 200];
        std::snprintf(text, sizeof text, "The presets could not be exported to the file\n\"%s\".",
                      path);
        store.showMessage(owner, text, kErrorBox);
    }
    return done;
}

} // namespace

bool PresetStore::exportAll(const char* path, HWND owner)
{
    // Writes the list as it stands in memory, unsaved edits included, with no merge and no change
    // to base or libraryStamp.
    return writeExport(*this, path, owner, [this](ProfileDocument& file) {
        writeFullSave(file, {pluginName, identityText}, presets);
    });
}

bool PresetStore::exportBank(const char* path, const char* bank, HWND owner)
{
    return writeExport(*this, path, owner, [this, bank](ProfileDocument& file) {
        writeBankExport(file, {pluginName, identityText}, presets, bank);
    });
}

bool PresetStore::exportPreset(const char* path, const PresetRecord& record, HWND owner)
{
    // Capturing record by reference is enough, because writeExport runs the lambda before it
    // returns.
    return writeExport(*this, path, owner, [this, &record](ProfileDocument& file) {
        writePresetExport(file, {pluginName, identityText}, record);
    });
}

void PresetStore::destroy()
{
    // The store's destructor comes here too, and each PresetList clears itself once more
    // afterwards, so clear() has to leave a list that can be cleared again.
    presets.clear();
    backup.clear();
}

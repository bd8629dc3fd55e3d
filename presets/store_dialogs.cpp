#include "presets/store_dialogs.h"

#include "presets/preset_store.h"

#include <algorithm>
#include <vector>

namespace {

struct StoreSession {
    PresetStore* store;
    int depth;                 // modal dialogs running on the store
    std::vector<HWND> dialogs; // outermost first
    bool released;
};

// Every store with a dialog open; all of them live on user-interface threads
// whose modal loops nest, so a plain list per process is enough.
std::vector<StoreSession>& sessions()
{
    static std::vector<StoreSession> list;
    return list;
}

StoreSession* sessionOf(const PresetStore* store)
{
    for (StoreSession& session : sessions())
        if (session.store == store)
            return &session;
    return nullptr;
}

bool isDialogClass(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, "#32770") == 0;
}

struct OwnedSearch {
    const std::vector<HWND>* owners;
    std::vector<HWND> found;
};

BOOL CALLBACK collectOwnedDialog(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<OwnedSearch*>(lParam);
    const std::vector<HWND>& owners = *search.owners;
    HWND owner = GetWindow(window, GW_OWNER);
    bool ours = std::find(owners.begin(), owners.end(), window) != owners.end();
    if (!ours && owner && isDialogClass(window) &&
        std::find(owners.begin(), owners.end(), owner) != owners.end())
        search.found.push_back(window);
    return TRUE;
}

// Message boxes and file dialogs that the store's dialogs opened, found
// among this thread's windows by their owner.
std::vector<HWND> ownedSystemDialogs(const std::vector<HWND>& dialogs)
{
    OwnedSearch search{&dialogs, {}};
    EnumThreadWindows(GetCurrentThreadId(), collectOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

StoreDialogScope::StoreDialogScope(PresetStore& store) : store(store)
{
    if (StoreSession* session = sessionOf(&store))
        ++session->depth;
    else
        sessions().push_back({&store, 1, {}, false});
}

StoreDialogScope::~StoreDialogScope()
{
    StoreSession* session = sessionOf(&store);
    if (!session || --session->depth > 0)
        return;
    bool released = session->released;
    sessions().erase(sessions().begin() + (session - sessions().data()));
    if (released)
        delete &store;
}

void trackStoreDialog(PresetStore& store, HWND dialog)
{
    if (StoreSession* session = sessionOf(&store))
        session->dialogs.push_back(dialog);
}

void untrackStoreDialog(PresetStore& store, HWND dialog)
{
    if (StoreSession* session = sessionOf(&store)) {
        auto& dialogs = session->dialogs;
        dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), dialog), dialogs.end());
    }
}

bool storeReleased(const PresetStore& store)
{
    const StoreSession* session = sessionOf(&store);
    return session && session->released;
}

void releasePresetStore(PresetStore* store)
{
    if (!store)
        return;
    StoreSession* session = sessionOf(store);
    if (!session) {
        delete store;
        return;
    }
    session->released = true;
    // EndDialog only marks a dialog as done; each modal loop returns when
    // control comes back to it, innermost first, and the last scope to end
    // deletes the store.
    std::vector<HWND> dialogs = session->dialogs;
    for (HWND system : ownedSystemDialogs(dialogs))
        EndDialog(system, IDCANCEL);
    for (auto dialog = dialogs.rbegin(); dialog != dialogs.rend(); ++dialog)
        EndDialog(*dialog, 0);
}

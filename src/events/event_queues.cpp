#include "events/event_queues.h"

#include "platform/platform.h"
#include "platform/process.h"

// Appended on the user-interface thread (and by the key put-back on the program thread), taken on
// the program thread; each behind its own lock.
EventQueue<t_Event> MouseEventQueue;
EventQueue<t_Event> KeyEventQueue;
EventQueue<t_MenuEvent> MenuEventQueue;
EventQueue<t_Event> FileEventQueue;

std::int64_t t_GetKey() {
    if (!KeyEventQueue.Pending) return -1;
    const std::optional<t_Event> key = KeyEventQueue.takeOldest();
    return key ? key->Value : -1;
}

namespace {

// Hooks are replaced by the program thread and read by the user-interface thread.
std::mutex hookMutex;
ProgramHook mouseHook;
ProgramHook menuHook;
ProgramHook fileHook;

void setHook(ProgramHook& slot, ProgramHook hook) {
    std::lock_guard lock(hookMutex);
    slot = std::move(hook);
}

void runHook(const ProgramHook& slot, const char* taskName) {
    ProgramHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = slot;
    }
    startasyncprocess([hook = std::move(hook), taskName] {
        if (threadnumber() >= 3) platform::setCurrentThreadName(taskName);
        if (hook) hook();
    });
}

// Filled on the program thread at start-up, read and written by the menu handler on the
// user-interface thread.
std::mutex menuActionMutex;
std::vector<t_MenuAction> MenuActionTable;

} // namespace

void setProgramMouseHandler(ProgramHook hook) {
    setHook(mouseHook, std::move(hook));
}
void setProgramMenuHandler(ProgramHook hook) {
    setHook(menuHook, std::move(hook));
}
void setProgramFileHandler(ProgramHook hook) {
    setHook(fileHook, std::move(hook));
}
void runProgramMouseHandler() {
    runHook(mouseHook, "t_EventMouse");
}
void runProgramMenuHandler() {
    runHook(menuHook, "t_EventMenu");
}
void runProgramFileHandler() {
    runHook(fileHook, "t_StartEventFile");
}

std::int64_t t_MenuActionIndex(std::int64_t tag) {
    if (tag == 0) return -1;
    std::lock_guard lock(menuActionMutex);
    for (std::size_t index = 0; index < MenuActionTable.size(); ++index)
        if (MenuActionTable[index].Tag == tag) return static_cast<std::int64_t>(index);
    return -1;
}

void t_MenuActionAdd(std::int64_t tag) {
    std::lock_guard lock(menuActionMutex);
    MenuActionTable.push_back(t_MenuAction{tag, tag, {}, {}, {}, {}, {}});
}

std::optional<t_MenuAction> menuActionAt(std::int64_t index) {
    std::lock_guard lock(menuActionMutex);
    if (index < 0 || index >= static_cast<std::int64_t>(MenuActionTable.size())) return std::nullopt;
    return MenuActionTable[static_cast<std::size_t>(index)];
}

void setMenuAction(std::int64_t index, const t_MenuAction& action) {
    std::lock_guard lock(menuActionMutex);
    if (index >= 0 && index < static_cast<std::int64_t>(MenuActionTable.size()))
        MenuActionTable[static_cast<std::size_t>(index)] = action;
}

std::size_t menuActionCount() {
    std::lock_guard lock(menuActionMutex);
    return MenuActionTable.size();
}

#pragma once
/// @file
/// Event records and the four queues between the user-interface thread and the program thread,
/// and the menu action table.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// @name Records
/// @{
struct t_Event {
    std::int64_t Kind = 0;    ///< 1 key, 2 mouse, 4 file
    std::int64_t Index = 0;   ///< key code, or the mask of mouse buttons held down
    std::string Description;  ///< the characters of a key, or a file's path
    std::int64_t Value = 0;   ///< mapped character code, or the kind of a file path
    std::int64_t WindowX = 0; ///< click position in the window, y from the bottom
    std::int64_t WindowY = 0;
    std::int64_t ClickX = 0; ///< picture column; -1 left of the picture, -2 right of it
    std::int64_t ClickY = 0; ///< picture row from the top; -1 above, -2 below
    std::int64_t Mods = 0;   ///< modifier flags shifted right by 16
    std::uint8_t Window = 0; ///< window number
    std::int64_t Time = 0;   ///< ms of the absolute clock
    bool CloseBox = false;
    bool CapsLockPressed = false;
    bool ShiftPressed = false;
    bool ControlPressed = false;
    bool OptionPressed = false;
    bool CommandPressed = false;
    bool NumericPadPressed = false;
    bool HelpPressed = false;
    bool FnPressed = false;
    bool CursorKeyPressed = false;
    bool FunctionKeyPressed = false;
};

struct t_MenuEvent {
    std::int64_t Kind = 0; ///< 3; 0 for an item of no menu
    std::string MenuTitle;
    std::string ItemTitle;
    std::string ItemKeyChar; ///< key equivalent, empty if none
    std::uint64_t ItemKeyMods = 0;
    std::int64_t ItemKeyAsc = 0; ///< code of the first character of ItemKeyChar
    std::int64_t ItemAction = 0; ///< the item's tag
    std::int64_t Time = 0;
};

struct t_MenuAction {
    std::int64_t Tag = 0;
    std::int64_t Action = 0;
    std::string Title;    ///< file panel title of the actions 100 and 101
    std::string Note;     ///< its message line
    std::string FileName; ///< default name, afterwards the name chosen
    std::string FileTypes;
    std::string FilePath;
};

/// @}

/// @name Queues
/// @{

/// One queue with its lock, pending flag and current event. The lock is held for the array
/// operation only; the pending flag may be polled without it.
template <typename Record>
class EventQueue {
  public:
    std::atomic<bool> Pending{false};

    void append(const Record& record) {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
        Pending = true;
    }
    std::optional<Record> takeOldest() {
        std::lock_guard lock(mutex_);
        if (records_.empty()) {
            Pending = false;
            return std::nullopt;
        }
        Record record = std::move(records_.front());
        records_.pop_front();
        current_ = record;
        Pending = !records_.empty();
        return record;
    }
    /// The first record that matches, leaving the others in order.
    std::optional<Record> takeFirst(const std::function<bool(const Record&)>& matches) {
        std::lock_guard lock(mutex_);
        for (auto it = records_.begin(); it != records_.end(); ++it) {
            if (!matches(*it)) continue;
            Record record = std::move(*it);
            records_.erase(it);
            current_ = record;
            Pending = !records_.empty();
            return record;
        }
        Pending = !records_.empty();
        return std::nullopt;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        records_.clear();
        Pending = false;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return records_.size();
    }
    std::optional<Record> last() const {
        std::lock_guard lock(mutex_);
        if (records_.empty()) return std::nullopt;
        return records_.back();
    }
    Record current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }
    void resetCurrent() {
        std::lock_guard lock(mutex_);
        current_ = Record{};
        Pending = false;
    }

  private:
    mutable std::mutex mutex_;
    std::deque<Record> records_;
    Record current_{};
};

extern EventQueue<t_Event> MouseEventQueue;
extern EventQueue<t_Event> KeyEventQueue;
extern EventQueue<t_MenuEvent> MenuEventQueue;
extern EventQueue<t_Event> FileEventQueue;

std::int64_t t_GetKey(); ///< the Value of the oldest key event, -1 when there is none; never waits

/// @}

/// @name Program hooks
/// @{
using ProgramHook = std::function<void()>;
void setProgramMouseHandler(ProgramHook hook); ///< each starts as a routine that does nothing
void setProgramMenuHandler(ProgramHook hook);
void setProgramFileHandler(ProgramHook hook);
void runProgramMouseHandler(); ///< on a background task named "t_EventMouse"
void runProgramMenuHandler();  ///< "t_EventMenu"
void runProgramFileHandler();  ///< "t_StartEventFile"

/// @}

/// @name Menu action table
/// @{
std::int64_t t_MenuActionIndex(std::int64_t tag); ///< -1 for tag 0 or an unknown tag
void t_MenuActionAdd(std::int64_t tag);
std::optional<t_MenuAction> menuActionAt(std::int64_t index);
void setMenuAction(std::int64_t index, const t_MenuAction& action);
std::size_t menuActionCount();
/// @}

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

/// A key, mouse or file-open event.
struct t_Event {
    std::int64_t Kind = 0;    ///< 1 key, 2 mouse, 4 file
    std::int64_t Index = 0;   ///< key code, or the mask of mouse buttons held down
    std::string Description;  ///< the characters of a key, or a file's path
    std::int64_t Value = 0;   ///< mapped character code, or the kind of a file path
    std::int64_t WindowX = 0; ///< click position in the window, y from the bottom
    std::int64_t WindowY = 0; ///< see WindowX
    std::int64_t ClickX = 0;  ///< picture column; -1 left of the picture, -2 right of it
    std::int64_t ClickY = 0;  ///< picture row from the top; -1 above, -2 below
    std::int64_t Mods = 0;    ///< modifier flags shifted right by 16
    std::uint8_t Window = 0;  ///< window number
    std::int64_t Time = 0;    ///< ms of the absolute clock
    bool CloseBox = false;    ///< kept for programs; nothing sets it
    /// @name Modifier flags (bits 16 to 22 of the modifiers) and the kind of key
    /// @{

    bool CapsLockPressed = false;    ///< bit 16: Caps Lock on
    bool ShiftPressed = false;       ///< bit 17: Shift held
    bool ControlPressed = false;     ///< bit 18: Control held
    bool OptionPressed = false;      ///< bit 19: Option (Alt) held
    bool CommandPressed = false;     ///< bit 20: Command held
    bool NumericPadPressed = false;  ///< bit 21: a key of the numeric pad
    bool HelpPressed = false;        ///< bit 22: the Help key
    bool FnPressed = false;          ///< key events: Fn held
    bool CursorKeyPressed = false;   ///< key events: an arrow key
    bool FunctionKeyPressed = false; ///< key events: a function key; mouse events: Fn held
    /// @}
};

/// A chosen menu item.
struct t_MenuEvent {
    std::int64_t Kind = 0;         ///< 3; 0 for an item of no menu
    std::string MenuTitle;         ///< the title of the item's menu
    std::string ItemTitle;         ///< the item's title
    std::string ItemKeyChar;       ///< key equivalent, empty if none
    std::uint64_t ItemKeyMods = 0; ///< its modifiers in the flag bit positions
    std::int64_t ItemKeyAsc = 0;   ///< code of the first character of ItemKeyChar
    std::int64_t ItemAction = 0;   ///< the item's tag
    std::int64_t Time = 0;         ///< ms of the absolute clock
};

/// An entry of the menu action table: what the library does itself when an item with Tag is chosen.
struct t_MenuAction {
    std::int64_t Tag = 0;    ///< the item's tag
    std::int64_t Action = 0; ///< the action: 100 open panel, 101 save panel, the library's own from 110
    std::string Title;       ///< file panel title of the actions 100 and 101
    std::string Note;        ///< its message line
    std::string FileName;    ///< default name, afterwards the name chosen
    std::string FileTypes;   ///< extensions the panel allows, separated by commas
    std::string FilePath;    ///< the path chosen, "" when cancelled
};

/// @}

/// @name Queues
/// @{

/// One queue with its lock, pending flag and current event. The lock is held for the array
/// operation only; the pending flag may be polled without it.
template <typename Record>
class EventQueue {
  public:
    std::atomic<bool> Pending{false}; ///< records are waiting

    /// Queues record at the end.
    void append(const Record& record) {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
        Pending = true;
    }
    /// Takes the oldest record, which becomes the current one; none when the queue is empty.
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
    /// Drops every record.
    void clear() {
        std::lock_guard lock(mutex_);
        records_.clear();
        Pending = false;
    }
    /// Records waiting.
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return records_.size();
    }
    /// The newest record, left in the queue.
    std::optional<Record> last() const {
        std::lock_guard lock(mutex_);
        if (records_.empty()) return std::nullopt;
        return records_.back();
    }
    /// The record taken last.
    Record current() const {
        std::lock_guard lock(mutex_);
        return current_;
    }
    /// The current record to an empty one, and Pending false.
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

extern EventQueue<t_Event> MouseEventQueue;    ///< clicks in the graphic windows
extern EventQueue<t_Event> KeyEventQueue;      ///< typed keys; t_WaitKey and line input take them too
extern EventQueue<t_MenuEvent> MenuEventQueue; ///< chosen menu items, the library's own too
extern EventQueue<t_Event> FileEventQueue;     ///< files opened from the desktop or the command line

std::int64_t t_GetKey(); ///< the Value of the oldest key event, -1 when there is none; never waits

/// @}

/// @name Program hooks
/// @{
using ProgramHook = std::function<void()>;     ///< a program's routine for a kind of event
void setProgramMouseHandler(ProgramHook hook); ///< each starts as a routine that does nothing
void setProgramMenuHandler(ProgramHook hook);  ///< run after a menu event of no library action
void setProgramFileHandler(ProgramHook hook);  ///< run after a file-open event
void runProgramMouseHandler();                 ///< on a background task named "t_EventMouse"
void runProgramMenuHandler();                  ///< "t_EventMenu"
void runProgramFileHandler();                  ///< "t_StartEventFile"

/// @}

/// @name Menu action table
/// @{
std::int64_t t_MenuActionIndex(std::int64_t tag); ///< -1 for tag 0 or an unknown tag
void t_MenuActionAdd(std::int64_t tag);           ///< a new entry whose Tag and Action are both tag
std::optional<t_MenuAction> menuActionAt(std::int64_t index);       ///< none outside the table
void setMenuAction(std::int64_t index, const t_MenuAction& action); ///< ignored outside the table
std::size_t menuActionCount();                                      ///< entries in the table
/// @}

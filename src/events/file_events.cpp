/*
 * Queues a kind-4 file event holding the path, its filekind and the time, then starts the
 * program's file handler.
 */
#include "events/file_events.h"
#include "events/event_queues.h"
#include "platform/clock.h"
#include "tools/files.h"

void t_PostFileEvent(const std::string& path, std::int64_t index) {
    t_Event event;
    event.Kind = 4;
    event.Index = index;
    event.Description = path;
    event.Value = filekind(path);
    event.Time = absoluteTimeMs();
    FileEventQueue.append(event);
    FileEventQueue.Pending = FileEventQueue.count() > 0;
    runProgramFileHandler();
}

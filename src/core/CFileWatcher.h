#ifndef MARTEN_CFILEWATCHER_H
#define MARTEN_CFILEWATCHER_H

#include <string>
#include <vector>

// Hot reload's eyes: with watching on, the loaders name the files they read
// and each frame asks which of them were written since (Linux inotify on
// their folders, so a file replaced by rename counts too). With watching off
// nothing is opened, registered or polled.
class CFileWatcher {
public:
    // On: opens the watch; off: closes it and forgets every file.
    static void setEnabled(bool on);
    // See setEnabled.
    static bool isEnabled();
    // Watches `path` (as opened: relative to the working directory or
    // absolute); nothing when off. The file need not exist yet.
    static void watch(const std::string& path);
    // The watched files written (closed after writing, or moved into place)
    // since the last call, each once, as key(path); empty when off.
    static std::vector<std::string> poll();
    // The form poll reports a path in: "folder/name", "./name" for a bare name.
    static std::string key(const std::string& path);
};

#endif

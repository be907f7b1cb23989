/*
 * Keeps one inotify descriptor and two tables in file-scope state. watch registers each file's
 * folder once and records the file's key; poll drains the pending events without blocking and
 * returns the keys of watched files named in them. Folders are watched rather than files, so a
 * file that is created later, or replaced by a rename (IN_MOVED_TO), is still reported. Other
 * files in the same folder raise events too, but poll filters them out through the key set.
 */
#include "core/CFileWatcher.h"

#include <sys/inotify.h>
#ifdef __EMSCRIPTEN__
#include <cerrno>
// The browser's files never change under a running page: nothing to watch.
#define inotify_init1(flags) (errno = ENOSYS, -1)
#define inotify_add_watch(fd, path, mask) (-1)
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

namespace {
int watchFd = -1;
std::map<int, std::string> folders;  // watch descriptor -> folder
std::set<std::string> files;         // keys of the watched files

// "maps/a.png" gives "maps", "a.png" gives ".", "/a.png" gives "/".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the root folder from producing "//name", so keys match the names poll builds.
std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}
}

void CFileWatcher::setEnabled(bool on) {
    // Nothing happens when watching is already in the requested state. If inotify_init1 fails it
    // returns -1, so watching stays off.
    if (on == (watchFd >= 0)) return;
    if (on) {
        watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        return;
    }
    close(watchFd);
    watchFd = -1;
    folders.clear();
    files.clear();
}

bool CFileWatcher::isEnabled() { return watchFd >= 0; }

std::string CFileWatcher::key(const std::string& path) { return joined(folderOf(path), nameOf(path)); }

void CFileWatcher::watch(const std::string& path) {
    if (watchFd < 0 || path.empty()) return;
    const std::string folder = folderOf(path);
    // This is a linear search by folder name. If inotify_add_watch fails, the file is dropped
    // without a message and will never be reported.
    const bool known = std::any_of(folders.begin(), folders.end(), [&](const auto& f) { return f.second == folder; });
    if (!known) {
        const int wd = inotify_add_watch(watchFd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd < 0) return;
        folders[wd] = folder;
    }
    files.insert(key(path));
}

std::vector<std::string> CFileWatcher::poll() {
    std::vector<std::string> changed;
    if (watchFd < 0) return changed;
    alignas(inotify_event) char buffer[8192];
    while (true) {
        // The descriptor is non-blocking, so read returns -1 once the queue is drained, which ends
        // the loop.
        const ssize_t n = read(watchFd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is a header followed by len bytes of padded name. A record that would
            // run past the bytes read is skipped. Events without a name concern the folder itself
            // and are ignored.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || at > n) continue;
            const auto folder = folders.find(event->wd);
            if (folder == folders.end()) continue;
            const std::string name = joined(folder->second, std::string(event->name));
            // Repeated events for one file collapse into a single entry: saving the same file
            // twice between polls reports it once.
            if (files.count(name) && std::find(changed.begin(), changed.end(), name) == changed.end())
                changed.push_back(name);
        }
    }
    return changed;
}

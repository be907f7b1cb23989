/*
 * Runs the program under test as a child process and reads back what it wrote. Each MartenProcess
 * gets a fresh directory under the system temp path with links to the source tree's shaders/ and
 * Data/. start forks and execs the binary there with stdout and stderr sent to files, which
 * output, errors and log reread on each call. wait polls for the exit and kills the child at the
 * deadline; waitForOutput polls the stdout file. Free helpers run shell commands, find a program's
 * X window, send it a close request, read PNG files and measure the share of pure-white pixels.
 */
#include "MartenProcess.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened reads as an empty string, so output() before the program has
// written anything compares as empty.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Together with the pid this separates directories of several instances in one test, and of test
// binaries running side by side.
int counter = 0;
}

MartenProcess::MartenProcess() {
    workDir = (fs::temp_directory_path() /
               ("marten-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                  .string();
    // Clears anything left under the same pid and counter by an earlier run.
    fs::remove_all(workDir);
    fs::create_directories(workDir);
    // The program looks for shaders/ and Data/ relative to its working directory; tests may delete
    // these links and put empty folders or copies in their place.
    fs::create_directory_symlink(fs::path(MARTEN_SOURCE_DIR) / "shaders", fs::path(workDir) / "shaders");
    fs::create_directory_symlink(fs::path(MARTEN_SOURCE_DIR) / "Data", fs::path(workDir) / "Data");
}

MartenProcess::~MartenProcess() {
    // child is positive only while a started process has not been reaped; wait sets it back to -1,
    // so the destructor does not kill twice.
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(workDir, ec);
}

void MartenProcess::setEnv(const std::string& name, const char* value) {
    // The flag records whether a value was given, so a null value becomes an unset in the child.
    // Entries are applied in order, so a later entry for the same name wins.
    environment.push_back({name, {value != nullptr, value ? value : ""}});
}

void MartenProcess::start(const std::vector<std::string>& args) {
    const std::string out = workDir + "/stdout.txt";
    const std::string err = workDir + "/stderr.txt";
    // The parent returns at once with the child's pid; everything below runs only in the child.
    child = fork();
    if (child == 0) {
        // Exit status 127 marks a setup failure in the child; the parent sees it through wait.
        if (chdir(workDir.c_str()) != 0) _exit(127);
        FILE* o = std::freopen(out.c_str(), "w", stdout);
        FILE* e = std::freopen(err.c_str(), "w", stderr);
        if (!o || !e) _exit(127);
        for (const auto& v : environment) {
            if (v.second.first) setenv(v.first.c_str(), v.second.second.c_str(), 1);
            else unsetenv(v.first.c_str());
        }
        // A shell may start tests with these ignored; the program must see them as a user's terminal sends them.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        // execv needs writable char pointers that stay valid until the call, so program and copy
        // hold the strings.
        std::vector<char*> argv;
        std::string program = binary;
        argv.push_back(&program[0]);
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        // execv returns only on failure.
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

// Polls with WNOHANG every 20 ms so the deadline holds. A normal exit returns its status, a death
// by signal returns 128 plus the signal (SIGKILL gives 137), and a timeout returns -1.
int MartenProcess::wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        const pid_t r = waitpid(child, &status, WNOHANG);
        if (r == child) {
            child = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            return 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Kills and reaps the child at the deadline, so no zombie stays behind and the destructor has
    // nothing left to kill.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    child = -1;
    return -1;
}

int MartenProcess::run(const std::vector<std::string>& args, double seconds) {
    start(args);
    return wait(seconds);
}

// Rereads the whole stdout file every 50 ms. The child's stdout is a file, so text shows up only
// once the program flushes it.
bool MartenProcess::waitForOutput(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (output().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string MartenProcess::output() const { return readFile(fs::path(workDir) / "stdout.txt"); }
std::string MartenProcess::errors() const { return readFile(fs::path(workDir) / "stderr.txt"); }
std::string MartenProcess::log() const { return readFile(fs::path(workDir) / "Marten_Engine.log"); }

// Appending 2>&1 merges stderr into the captured text. The result is -1 if popen fails or the
// command did not exit normally.
int shell(const std::string& command, std::string* out) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    const int status = pclose(p);
    if (out) *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
// Depth-first search from w. A window whose _NET_WM_PID (one CARDINAL, read as an unsigned long as
// Xlib returns format-32 data) equals pid is returned; otherwise the children are searched in turn
// and the first match wins. 0 means none was found.
unsigned long searchTree(Display* d, Window w, Atom pidAtom, int pid) {
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data) {
        const unsigned long value = items ? *reinterpret_cast<unsigned long*>(data) : 0;
        XFree(data);
        if (items && static_cast<int>(value) == pid) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) found = searchTree(d, children[i], pidAtom, pid);
        if (children) XFree(children);
    }
    return found;
}

// Without _NET_WM_PID, the newest mapped top-level window that has WM_PROTOCOLS.
unsigned long newestTopLevel(Display* d) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        // Walks the root's children from the top of the stacking order down. It keeps the first
        // viewable one whose WM_PROTOCOLS list is not empty.
        for (unsigned int i = count; i-- > 0 && !found;) {
            XWindowAttributes attr;
            if (!XGetWindowAttributes(d, children[i], &attr) || attr.map_state != IsViewable) continue;
            Atom* list = nullptr;
            int n = 0;
            if (XGetWMProtocols(d, children[i], &list, &n)) {
                if (n > 0) found = children[i];
                XFree(list);
            }
        }
        if (children) XFree(children);
    }
    (void)protocols;
    return found;
}
}

// Opens its own display connection for each call. Every 50 ms until the deadline it tries a pid
// match first and then the topmost fallback, which does not look at the pid.
unsigned long findWindow(int pid, double seconds) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long found = 0;
    while (!found && std::chrono::steady_clock::now() < until) {
        found = searchTree(d, DefaultRootWindow(d), pidAtom, pid);
        if (!found) found = newestTopLevel(d);
        if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(d);
    return found;
}

// Sends the WM_DELETE_WINDOW client message straight to the window. The result says only whether
// XSendEvent accepted the event, not whether the program closed; XFlush pushes the event out
// before the connection closes.
bool sendCloseRequest(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const Status ok = XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return ok != 0;
}

// Uses libpng's simplified API. The header read reports the format, which is then set to 8-bit RGB
// or RGBA depending on alpha, so channels is 3 or 4. A row stride of 0 packs the rows top to
// bottom.
bool readPng(const std::string& path, int& width, int& height, int& channels, std::vector<unsigned char>& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    channels = (image.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    return true;
}

// Counts pixels whose first three bytes are all 255 and divides by the pixel count; alpha is
// ignored. For example, four RGBA pixels with one white give 0.25.
double pureWhiteShare(const std::vector<unsigned char>& pixels, int channels) {
    if (channels < 3 || pixels.empty()) return 0;
    size_t white = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += static_cast<size_t>(channels))
        white += pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255;
    return static_cast<double>(white) / static_cast<double>(pixels.size() / static_cast<size_t>(channels));
}

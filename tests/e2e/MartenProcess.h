#ifndef MARTEN_E2E_MARTENPROCESS_H
#define MARTEN_E2E_MARTENPROCESS_H

#include <string>
#include <utility>
#include <vector>

// Runs the real `marten` binary in a scratch working directory that links to
// the repository's shaders/ and Data/, and collects what it printed.
class MartenProcess {
public:
    MartenProcess();
    ~MartenProcess();

    // Sets (or, with a null value, removes) an environment variable for the
    // runs that follow.
    void setEnv(const std::string& name, const char* value);
    // Runs another program than marten (a game on the engine) from now on.
    void setBinary(const std::string& path) { binary = path; }
    // Starts the program; returns at once.
    void start(const std::vector<std::string>& args);
    // Waits up to `seconds` for the exit; -1 on timeout (the process is killed).
    int wait(double seconds);
    // start + wait.
    int run(const std::vector<std::string>& args, double seconds = 60);
    // True once the console output contains `text` (polls up to `seconds`).
    bool waitForOutput(const std::string& text, double seconds);

    std::string output() const;   // standard output so far
    std::string errors() const;   // standard error so far
    std::string log() const;      // Marten_Engine.log, if any
    const std::string& dir() const { return workDir; }
    int pid() const { return child; }

private:
    std::string workDir;
    std::string binary = MARTEN_BINARY;
    int child = -1;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> environment;
};

// Runs a shell command, returns its exit status; its output goes to `out`.
int shell(const std::string& command, std::string* out = nullptr);

// Window id of the first window of the given process under $DISPLAY, or 0.
unsigned long findWindow(int pid, double seconds);

// Asks the window to close, as a window manager's close button does.
bool sendCloseRequest(unsigned long window);

// Reads a PNG file: width, height and RGB(A) pixels top row first.
bool readPng(const std::string& path, int& width, int& height, int& channels, std::vector<unsigned char>& pixels);

// The share (0 to 1) of pixels that are pure white: burnt-out surfaces.
double pureWhiteShare(const std::vector<unsigned char>& pixels, int channels);

#endif

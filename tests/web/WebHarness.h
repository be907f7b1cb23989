#ifndef MARTEN_WEB_WEBHARNESS_H
#define MARTEN_WEB_WEBHARNESS_H

#include <string>
#include <vector>

// A decoded screenshot: RGB(A) pixels, top row first.
struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;

    bool empty() const { return pixels.empty(); }
    const unsigned char* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
    // Reads a PNG file or PNG bytes; an empty picture when they do not decode.
    static Picture fromFile(const std::string& path);
    static Picture fromPng(const std::string& bytes);
};

// How far two pictures of the same size are apart.
struct PictureDifference {
    double meanAbsolute = 0;     // mean over every channel of every pixel, 0 to 255
    double differingShare = 0;   // pixels with a channel apart by more than the threshold, 0 to 1
};
PictureDifference compare(const Picture& a, const Picture& b, int channelThreshold);

// Why a picture shows nothing (blank, one colour), or "" when it shows a scene:
// at least 1% of its pixels must lie away from its most common colour.
std::string blankness(const Picture& picture);

// One page run to its end in headless chromium.
struct PageRun {
    bool ended = false;             // the page wrote its status
    int exitStatus = -1;            // the program's, when it exited
    std::string status;             // the status text, as the page wrote it
    std::string console;            // the program's console lines
    std::string framesLine;         // "frames N measured N median_ms ...", when asked for
    std::vector<std::string> faults;  // page errors, aborts, WebGL errors, uncaught exceptions
    Picture screenshot;             // the last frame, when the page held one
    std::string screenshotPng;      // the same, as the page's PNG bytes

    // Every fault, and a missing end or a failed exit; none when clean.
    std::vector<std::string> problems() const;
};

// A fault of the browser build that is known and being fixed: a problem
// containing `match` is reported as a skip, with `why`, until it is gone.
struct KnownFault {
    const char* match;
    const char* why;
};

// Sorts a run's problems: those a known fault matches go to the returned
// skip text ("" when none), the others to `unexpected`; the known faults
// that matched nothing (fixed now: clear them) to `gone`.
std::string sortProblems(const std::vector<std::string>& problems, const std::vector<KnownFault>& known,
                         std::vector<std::string>& unexpected, std::vector<std::string>& gone);

// WebGL errors every page logs at start-up while a fault is being fixed
// (none today): a row adds its own known faults beside them.
inline const std::vector<KnownFault> kStartupWebGlErrors = {};

// Serves a folder over HTTP on a free port of its own (Python's http.server,
// on 127.0.0.1) and runs its pages in headless chromium on SwiftShader, in
// virtual time, to their end (--dump-dom).
class WebHarness {
public:
    explicit WebHarness(const std::string& root);
    ~WebHarness();
    WebHarness(const WebHarness&) = delete;
    WebHarness& operator=(const WebHarness&) = delete;

    bool serving() const { return port > 0; }
    const std::string& root() const { return folder; }
    // Loads PAGE?QUERY and waits for its end (up to `budgetMs` of virtual time).
    PageRun run(const std::string& page, const std::string& query, int budgetMs = 120000) const;

private:
    std::string folder;
    int server = -1;
    int port = 0;
};

#endif

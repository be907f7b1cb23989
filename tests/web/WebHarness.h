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

    // Every fault and a missing end or a failed exit, one per line; "" when clean.
    std::string problems() const;
};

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

// A fault of the browser build, known and being fixed, that a test reports
// as a skip until it is gone: every page logs these WebGL errors today.
inline constexpr const char* kStartupWebGlErrors = "glHint and the FBO's texImage2D log WebGL errors at start-up";

#endif

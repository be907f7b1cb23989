/*
 * Supports browser tests: WebHarness serves a folder over a python3 http.server child, and run()
 * loads a page in headless chromium with --dump-dom. It then reads the status, console and frames
 * texts and a base64 PNG screenshot out of the dumped DOM, and the WebGL and uncaught-exception
 * lines out of chromium's log. Picture decodes PNGs through libpng's simplified API. compare and
 * blankness judge pictures, and PageRun::problems feeds sortProblems, which splits failures into
 * known faults, reported as a skip, and unexpected ones. The server lives as long as the
 * WebHarness object, and run is const so that one server can take many runs.
 */
#include "WebHarness.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// begun is false when reading the header failed, and then an empty Picture comes back. Alpha is
// kept only when the source has it, so channels is 3 or 4; a row stride of 0 asks for packed rows.
Picture decode(png_image& image, bool begun) {
    Picture p;
    if (!begun) return p;
    const int channels = (image.format & PNG_FORMAT_FLAG_ALPHA) ? 4 : 3;
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.channels = channels;
    p.pixels = std::move(pixels);
    return p;
}

// Gives an empty string when the file cannot be read, which run treats as no page.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// &amp; comes last so that "&amp;lt;" ends as "&lt;" and not "<". Each search resumes after the
// text just inserted, so a replacement is never rescanned.
std::string unescapeHtml(std::string s) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + std::strlen(to)))
            s.replace(at, std::strlen(from), to);
    return s;
}

// The text of the element with id `id` (a <pre>), or "" when there is none.
std::string elementText(const std::string& dom, const std::string& id, bool* found = nullptr) {
    // The match needs the id to be the element's last attribute, directly before '>'.
    const std::string open = "id=\"" + id + "\">";
    const size_t at = dom.find(open);
    if (found) *found = at != std::string::npos;
    if (at == std::string::npos) return "";
    const size_t start = at + open.size();
    // Without a closing </pre>, the text runs to the end of the DOM.
    const size_t end = dom.find("</pre>", start);
    return unescapeHtml(dom.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Characters outside the alphabet keep -1 in the table and are skipped, so padding and line breaks
// need no special handling.
std::string base64Decode(const std::string& text) {
    std::array<int, 256> value;
    value.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(alphabet[i])] = i;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (unsigned char c : text) {
        if (value[c] < 0) continue;  // padding and line breaks
        // A byte is emitted once 8 bits are waiting. Four characters (24 bits) give three bytes; a
        // trailing two (12 bits) give one byte, and the 4 bits left over are dropped. Bits shifted
        // past the top of the unsigned are never read.
        bits = (bits << 6) | static_cast<unsigned>(value[c]);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return out;
}

}  // namespace

Picture Picture::fromFile(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng's simplified API needs the struct zeroed and its version set before beginning a read.
    return decode(image, png_image_begin_read_from_file(&image, path.c_str()) != 0);
}

Picture Picture::fromPng(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Empty bytes, as when the page had no screenshot, skip libpng entirely.
    const bool begun = !bytes.empty() && png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    return decode(image, begun);
}

PictureDifference compare(const Picture& a, const Picture& b, int channelThreshold) {
    PictureDifference d;
    // Different sizes or an empty picture give the worst values, 255 and 1, so any limit fails.
    if (a.width != b.width || a.height != b.height || a.empty() || b.empty()) {
        d.meanAbsolute = 255;
        d.differingShare = 1;
        return d;
    }
    double sum = 0;
    size_t differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            int worst = 0;
            // Only red, green and blue are compared; alpha is ignored. One pixel of 1024 x 768 off
            // by 20 in red adds 1/786432 to the share and 20/(786432*3) to the mean.
            for (int c = 0; c < 3; ++c) {
                const int delta = std::abs(p[c] - q[c]);
                sum += delta;
                worst = std::max(worst, delta);
            }
            if (worst > channelThreshold) ++differing;
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    d.meanAbsolute = sum / (pixels * 3);
    d.differingShare = static_cast<double>(differing) / pixels;
    return d;
}

std::string blankness(const Picture& picture) {
    if (picture.empty()) return "no picture";
    // Colours are counted as packed RGB keys. On a tie, max_element keeps the first, which is the
    // lowest key.
    std::map<unsigned, size_t> colours;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.at(x, y);
            ++colours[(p[0] << 16) | (p[1] << 8) | p[2]];
        }
    const auto common = std::max_element(colours.begin(), colours.end(),
                                          [](const auto& l, const auto& r) { return l.second < r.second; });
    const int r = (common->first >> 16) & 0xff, g = (common->first >> 8) & 0xff, b = common->first & 0xff;
    size_t away = 0;
    for (const auto& [colour, n] : colours) {
        const int dr = std::abs(static_cast<int>((colour >> 16) & 0xff) - r);
        const int dg = std::abs(static_cast<int>((colour >> 8) & 0xff) - g);
        const int db = std::abs(static_cast<int>(colour & 0xff) - b);
        if (std::max({dr, dg, db}) > 24) away += n;
    }
    const double total = static_cast<double>(picture.width) * picture.height;
    // A picture passes once 1% of its pixels lie more than 24 away in some channel from the
    // commonest colour; for 1024 x 768 that is 7,864.32 pixels.
    if (static_cast<double>(away) >= total / 100) return "";
    return "the picture is one colour (" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
           ") but for " + std::to_string(away) + " pixels";
}

std::vector<std::string> PageRun::problems() const {
    std::vector<std::string> out;
    // The exit status is consulted only when the page posted a status.
    if (!ended) out.push_back("the page did not end its run (no status)");
    else if (exitStatus != 0) out.push_back("the program ended with: " + status);
    out.insert(out.end(), faults.begin(), faults.end());
    return out;
}

// Each problem is matched by substring against every known fault, and can match several. A fault's
// why heads the skip text once, at its first match, and each matched problem is indented under it.
// The output vectors are appended to, not cleared, and an empty return means nothing known was
// seen.
std::string sortProblems(const std::vector<std::string>& problems, const std::vector<KnownFault>& known,
                         std::vector<std::string>& unexpected, std::vector<std::string>& gone) {
    std::string skip;
    std::vector<bool> seen(known.size(), false);
    for (const std::string& problem : problems) {
        bool matched = false;
        for (size_t i = 0; i < known.size(); ++i)
            if (problem.find(known[i].match) != std::string::npos) {
                if (!seen[i]) skip += std::string("known: ") + known[i].why + "\n";
                seen[i] = matched = true;
            }
        if (matched) skip += "  " + problem + "\n";
        else unexpected.push_back(problem);
    }
    for (size_t i = 0; i < known.size(); ++i)
        if (!seen[i]) gone.push_back(known[i].why);
    return skip;
}

WebHarness::WebHarness(const std::string& root) : folder(root) {
    int pipeFds[2];
    // On pipe failure the object keeps its member defaults and no server runs.
    if (pipe(pipeFds) != 0) return;
    server = fork();
    if (server == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // Quiet: the request log would go to the test's output.
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        // -u keeps Python's stdout unbuffered so that the banner reaches the pipe at once; port 0
        // lets the system choose a free port.
        execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
               root.c_str(), static_cast<char*>(nullptr));
        // _exit leaves the process at once if exec fails, without running anything inherited from
        // the test process.
        _exit(127);
    }
    close(pipeFds[1]);
    // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
    std::string line;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(pipeFds[0]);
    std::smatch m;
    // With no match, port keeps its default.
    if (std::regex_search(line, m, std::regex("port ([0-9]+)"))) port = std::stoi(m[1]);
}

WebHarness::~WebHarness() {
    if (server > 0) {
        // SIGTERM, then waitpid reaps the child, so no process is left behind.
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

PageRun WebHarness::run(const std::string& page, const std::string& query, int budgetMs) const {
    PageRun result;
    if (!serving()) {
        result.faults.push_back("no web server (python3 -m http.server did not start)");
        return result;
    }
    // A fresh folder per run holds the profile, the dumped DOM and the log.
    char scratchName[] = "/tmp/marten-web-XXXXXX";
    const std::string scratch = mkdtemp(scratchName) ? scratchName : "/tmp";
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/" + page + "?" + query;
    // A profile of its own: runs in parallel do not share (or lock) one.
    // Console messages, WebGL's among them, go to the log on stderr.
    const std::string command = "timeout 600 chromium --headless=new --no-sandbox --use-gl=swiftshader "
                                "--enable-unsafe-swiftshader --user-data-dir=" + scratch + "/profile "
                                "--enable-logging=stderr --v=0 --virtual-time-budget=" + std::to_string(budgetMs) +
                                " --dump-dom '" + url + "' >" + scratch + "/dom.html 2>" + scratch + "/log.txt";
    // timeout stops chromium after 600 s, and --virtual-time-budget lets the page's timers run up
    // to budgetMs of virtual time before the DOM is dumped. status is the raw value from
    // std::system and is used only in messages.
    const int status = std::system(command.c_str());
    const std::string dom = readAll(scratch + "/dom.html");
    const std::string log = readAll(scratch + "/log.txt");
    fs::remove_all(scratch);
    if (dom.empty()) {
        // The renderer crashed, or chromium did not start: the end of its log says which.
        result.faults.push_back("chromium gave no page (status " + std::to_string(status) + "); its log ends:\n" +
                                log.substr(log.size() > 1500 ? log.size() - 1500 : 0));
        return result;
    }

    // ended is true only when a status element exists, even an empty one.
    result.status = elementText(dom, "status", &result.ended);
    std::smatch m;
    // exitStatus is set only when the status starts with "exit" and a number.
    if (std::regex_search(result.status, m, std::regex("^exit (-?[0-9]+)"))) result.exitStatus = std::stoi(m[1]);
    const size_t errorsAt = result.status.find("\nerrors: ");
    // 9 is the length of "\nerrors: ", so everything after it becomes one fault.
    if (errorsAt != std::string::npos) result.faults.push_back("page error: " + result.status.substr(errorsAt + 9));
    result.console = elementText(dom, "console");
    result.framesLine = elementText(dom, "frames");

    // The browser's own console: WebGL errors and uncaught exceptions.
    std::istringstream lines(log);
    std::string line;
    // Captures the quoted text of chromium's CONSOLE log lines when it begins with "WebGL: " or
    // "Uncaught ".
    const std::regex consoleFault("CONSOLE[^\\]]*\\] \"((WebGL: |Uncaught ).*)\", source");
    while (std::getline(lines, line))
        if (std::regex_search(line, m, consoleFault)) result.faults.push_back("browser console: " + m[1].str());

    const std::string shotTag = "id=\"screenshot\" src=\"data:image/png;base64,";
    const size_t shotAt = dom.find(shotTag);
    // Without the tag the screenshot stays empty, which blankness reports as no picture.
    if (shotAt != std::string::npos) {
        const size_t start = shotAt + shotTag.size();
        result.screenshotPng = base64Decode(dom.substr(start, dom.find('"', start) - start));
        result.screenshot = Picture::fromPng(result.screenshotPng);
    }
    return result;
}

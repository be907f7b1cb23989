#include "image/FileBytes.h"

#include <sys/stat.h>

#include "image/Format.h"
#include "image/ResourcePath.h"


std::FILE* openRegularFile(const std::string& name) {
    const std::string path = ResourcePath::resolve(name);
    // Checked before opening: opening a named pipe would wait for a writer.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    // And again on what was opened, in case the name changed in between.
    if (::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool readStreamBytes(std::FILE* file, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
    // Grow with what is really read rather than trusting a size query, but
    // never past the limit.
    uint8_t chunk[65536];
    for (;;) {
        const size_t room = maxBytes - out.size();
        // One byte past the limit tells a longer stream from one that ends there.
        const size_t want = room < sizeof chunk ? room + 1 : sizeof chunk;
        const size_t got = std::fread(chunk, 1, want, file);
        if (got > room) {
            out.insert(out.end(), chunk, chunk + room);
            return false;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (got == 0 || std::feof(file) || std::ferror(file)) break;
    }
    return !std::ferror(file);
}

bool readFileBytes(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes, FileProblem* problem) {
    out.clear();
    FileProblem found = FileProblem::None;
    std::FILE* file = openRegularFile(path);
    if (!file) {
        struct stat info;
        found = ::stat(ResourcePath::resolve(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode)
                    ? FileProblem::NotRegular
                    : FileProblem::Missing;
    } else {
        struct stat info;
        if (::fstat(fileno(file), &info) != 0) found = FileProblem::Unreadable;
        else if (static_cast<unsigned long long>(info.st_size) > maxBytes) found = FileProblem::TooLarge;
        // A file that grows while it is read is too large as well.
        else if (!readStreamBytes(file, out, maxBytes))
            found = std::ferror(file) ? FileProblem::Unreadable : FileProblem::TooLarge;
        std::fclose(file);
    }
    if (problem) *problem = found;
    if (found != FileProblem::None) out.clear();
    return found == FileProblem::None;
}

std::string tooLargeMessage(const std::string& path, size_t maxBytes) {
    return formatString("%s is too large: more than %zu bytes", path.c_str(), maxBytes);
}

DecodedImage decodeWholeFile(const std::string& path, size_t maxBytes,
                             DecodedImage (*decode)(const uint8_t* data, size_t size, const std::string& path)) {
    std::vector<uint8_t> bytes;
    FileProblem problem = FileProblem::None;
    if (!readFileBytes(path, bytes, maxBytes, &problem)) {
        DecodedImage image;
        image.error = problem == FileProblem::TooLarge
                          ? "error: " + tooLargeMessage(path, maxBytes) + "!\n"
                          : formatString("error: couldn't open \"%s\"!\n", path.c_str());
        return image;
    }
    return decode(bytes.data(), bytes.size(), path);
}

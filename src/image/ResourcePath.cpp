/*
 * Rewrites relative file names using two process-wide strings. Relative names starting with
 * "shaders/" go under the shader folder when one is set, and other relative names go under the
 * root; empty and absolute names pass through unchanged.
 */
#include "image/ResourcePath.h"

namespace {
std::string root;
std::string shaderDir;

std::string joined(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}
}

void ResourcePath::setRoot(const std::string& dir) { root = dir; }

const std::string& ResourcePath::getRoot() { return root; }

void ResourcePath::setShaderDir(const std::string& dir) { shaderDir = dir; }

const std::string& ResourcePath::getShaderDir() { return shaderDir; }

std::string ResourcePath::resolve(const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    static const std::string shaderPrefix = "shaders/";
    // With shaderDir "sh/" and name "shaders/a.vert", the prefix is dropped and joined adds no
    // second slash, giving "sh/a.vert".
    if (!shaderDir.empty() && name.compare(0, shaderPrefix.size(), shaderPrefix) == 0)
        return joined(shaderDir, name.substr(shaderPrefix.size()));
    return joined(root, name);
}

#ifndef MARTEN_CSHADERMANAGER_H
#define MARTEN_CSHADERMANAGER_H

#include <memory>
#include <string>
#include <vector>

class CShader;

// The engine's fixed list of built-in GLSL programs, indexed by
// Default_Shader_Types.
class CShaderManager {
public:
    // An empty list. The engine makes one (the global shaderManager).
    CShaderManager();
    ~CShaderManager();

    // Appends a shader, owned by the manager; its kind is its index.
    void addShader(std::unique_ptr<CShader> shader);
    // Builds the built-in programs in Default_Shader_Types order;
    // Engine::setVideoMode calls it.
    void loadDefaultShaders();
    // A reference to the list entry: callers dereference it at each draw. A
    // kind outside the list yields a slot holding no shader.
    CShader** getShader(unsigned int kind);
    // The shader of that kind when its program was built, else null: for
    // drawings that fall back to the fixed pipeline.
    CShader* getBuiltShader(unsigned int kind);

    // Hot reload: rebuilds every program that uses the file `key` (a
    // CFileWatcher::key); a failed build keeps the last good program.
    void reloadFile(const std::string& key);

    // The number of shaders in the list.
    int getShaderCount() const { return static_cast<int>(shaders.size()); }

private:
    std::vector<std::unique_ptr<CShader>> owned;
    // Stable slots: the list is loaded once, then never grows.
    std::vector<CShader*> shaders;
    CShader* noShader = nullptr;
};

#endif

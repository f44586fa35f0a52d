#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Object;
class World;

// A world's scenes: a named builder each, and the load that swaps the running scene for another.
// The roots a load makes wait, switched off, until every object of the scene exists.
class Scenes {
  public:
    explicit Scenes(World& world) : world_(world) {}
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    void add(std::string name, std::function<void(World&)> build);
    // Destroys every root not kept across loads, then builds the scene named `name`.
    bool load(const std::string& name);
    bool loading() const { return loading_; }
    // The root of `o` outlives every load from now on.
    void keepAcrossLoads(Object& o);

  private:
    friend class World;
    void beginLoading();
    void endLoading();
    void hold(Object& root);     // a root made while loading
    void release(Object& root);  // a root that leaves the world's roots

    World& world_;
    std::map<std::string, std::function<void(World&)>> builders_;
    std::vector<Object*> loadingRoots_;
    bool loading_ = false;
};

}  // namespace eng

#pragma once
// The registry of decoded pictures, keyed by path (or any name given to add()).
//
// load() decodes on first use through FileUtils and keeps the result. A file
// that is missing or won't decode gets one error line and is remembered, so
// asking again every frame costs nothing and logs nothing; remove() or clear()
// forget the failure, and the next load() tries the file again.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/image.h"

namespace engine {

class TextureCache {
  public:
    // The running runtime's.
    static TextureCache& instance();

    // The cached image for `path`, decoding the file on first use; null on failure.
    std::shared_ptr<Image> load(const std::string& path);
    // Registers an image made elsewhere (from memory, generated); replaces an
    // entry of the same key. A null image is refused with an error line.
    bool add(const std::string& key, std::shared_ptr<Image> image);
    std::shared_ptr<Image> get(const std::string& key) const;
    bool has(const std::string& key) const { return images_.count(key) > 0; }
    void remove(const std::string& key);
    // Drops the entries nobody but the cache holds; returns how many.
    std::size_t removeUnused();
    void clear();
    std::size_t size() const { return images_.size(); }
    bool hasFailed(const std::string& path) const { return failed_.count(path) > 0; }

  private:
    std::map<std::string, std::shared_ptr<Image>> images_;
    std::set<std::string> failed_;
};

}  // namespace engine

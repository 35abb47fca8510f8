#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// A shared resource (mesh, material, texture, clip, sound) that lives for the whole run and is
// found by name from any scene.
class Asset {
public:
    explicit Asset(std::string assetName) : name(std::move(assetName)) {}
    virtual ~Asset() = default;
    const std::string name;
};

class AssetRegistry {
public:
    // Replaces an asset of the same name.
    void add(std::shared_ptr<Asset> asset) {
        const std::string key = asset->name;
        assets_[key] = std::move(asset);
    }
    template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        add(asset);
        return asset;
    }
    std::shared_ptr<Asset> find(const std::string& name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : it->second;
    }
    template <class T> std::shared_ptr<T> get(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(find(name));
    }
    const std::map<std::string, std::shared_ptr<Asset>>& all() const { return assets_; }

private:
    std::map<std::string, std::shared_ptr<Asset>> assets_;
};

}

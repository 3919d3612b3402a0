#pragma once
#include <memory>
#include <string>
#include <utility>

namespace Orvel {

// A loaded asset and the name it was asked for by. Empty when no asset is set or it was missing.
// Assets are shared and never changed after loading.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::string name, std::shared_ptr<const T> value) : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& Name() const { return name_; }
    const T* Get() const { return value_.get(); }
    const T* operator->() const { return value_.get(); }
    const T& operator*() const { return *value_; }
    explicit operator bool() const { return value_ != nullptr; }
    const std::shared_ptr<const T>& Shared() const { return value_; }

private:
    std::string name_;
    std::shared_ptr<const T> value_;
};

}  // namespace Orvel

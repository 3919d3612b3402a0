#pragma once
// The per-world registry of services: engine modules and the registries the play logic reaches
// through static calls (systems, input, camera list, layer names, settings, audio player...).
// Each world owns one; the static calls look up the running world's. Look-ups are O(1) by a
// dense id per type, so they may sit on hot paths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvel {

// Base of everything a world keeps in its services.
class Service {
public:
    virtual ~Service() = default;
};

class Services {
public:
    Services() = default;
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The services of the running world; null when no world runs.
    static Services* Running();
    static void SetRunning(Services* services);

    // The service of type T, or null when none has been made.
    template <class T>
    T* Find() const {
        const size_t id = IdOf<T>();
        return id < byId_.size() ? static_cast<T*>(byId_[id].get()) : nullptr;
    }

    // The service of type T, made with T() on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Put<T>(std::make_unique<T>());
    }

    // The service of type T, made by make() (returning std::unique_ptr<T>) on first use.
    template <class T, class Make>
    T& GetOr(Make&& make) {
        if (T* found = Find<T>()) return *found;
        return Put<T>(make());
    }

    // Services go in the reverse order of their making, so one that used another while it was
    // made goes first.
    void Clear();

    size_t Count() const { return order_.size(); }

private:
    template <class T>
    static size_t IdOf() {
        static_assert(std::is_base_of_v<Service, T>, "a service derives from Service");
        static const size_t id = NextId();
        return id;
    }
    static size_t NextId();

    template <class T>
    T& Put(std::unique_ptr<T> made) {
        const size_t id = IdOf<T>();
        // Making it may have made others (and grown the table); the slot is taken only now.
        if (id >= byId_.size()) byId_.resize(id + 1);
        T& ref = *made;
        byId_[id] = std::move(made);
        order_.push_back(id);
        return ref;
    }

    std::vector<std::unique_ptr<Service>> byId_;
    std::vector<size_t> order_;
};

// The running world's service of type T, made on first use; null when no world runs.
template <class T>
T* RunningService() {
    Services* services = Services::Running();
    return services ? &services->Get<T>() : nullptr;
}

}  // namespace Orvel

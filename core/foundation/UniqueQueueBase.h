#pragma once
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/foundation/EmptyValue.h"
#include "core/foundation/ListExtensions.h"
#include "core/foundation/QueuePersistence.h"
#include "platform/log/Log.h"

namespace Orvel::Core {

// Random draw without repetition over a list of candidates: every candidate comes once, in random
// order, before any comes again, and the last one drawn never opens the next cycle.
// Items compare with the element type's own equality: values for numbers, flags, colours and
// strings, identity for references to scene objects, components and assets.
template <class T>
class UniqueQueueBase {
public:
    using value_type = T;

    // Scene fields: the candidates in their given order, and whether an empty queue refills itself.
    std::vector<T> data;
    bool autoRefill = true;

    const std::vector<T>& Data() const { return data; }
    int DataCount() const { return static_cast<int>(data.size()); }
    const T& LastFetched() const { return lastFetched_; }
    void SetLastFetched(T item) { lastFetched_ = std::move(item); }
    // The candidates still to be drawn in this cycle, in draw order.
    const std::vector<T>& GetQueue() const { return queue_; }
    int GetQueueSize() const { return static_cast<int>(queue_.size()); }

    // data becomes a copy of the given sequence; the queue is not touched.
    template <class Range>
    void SetupFrom(const Range& sourceData) {
        data = std::vector<T>(std::begin(sourceData), std::end(sourceData));
    }
    void SetupFrom(std::initializer_list<T> sourceData) { data = std::vector<T>(sourceData); }

    // An empty queue is filled from data and shuffled at this moment, whatever the value.
    void SetAutoRefill(bool value) {
        autoRefill = value;
        if (queue_.empty()) {
            queue_.insert(queue_.end(), data.begin(), data.end());
            ListExtensions::Shuffle(queue_);
        }
    }

    // Shuffles data, not the queue.
    void Randomize() { ListExtensions::Shuffle(data); }

    // The queue becomes a copy of data, in data's order.
    void FillQueueFromData() { queue_.assign(data.begin(), data.end()); }

    // True when there is something to draw, refilling an empty queue from data when allowed.
    bool FillQueueIfNeeded() {
        if (!queue_.empty()) return true;
        if (!autoRefill || data.empty()) return false;
        queue_.insert(queue_.end(), data.begin(), data.end());
        ListExtensions::Shuffle(queue_);
        // The last one drawn never opens the next cycle.
        if (queue_.front() == lastFetched_) std::rotate(queue_.begin(), queue_.begin() + 1, queue_.end());
        return true;
    }

    // Tops the queue up to count items with random candidates not already in it. Logs the error
    // "Not enough available items to fill queue!" and leaves the queue as it was if there are too few.
    bool FillQueueToCount(int count) {
        if (GetQueueSize() >= count) return true;
        std::vector<T> available;
        for (const auto& item : data)
            if (!InQueue(item)) available.push_back(item);
        if (static_cast<int>(available.size()) + GetQueueSize() < count) {
            Log::Error("Not enough available items to fill queue!");
            return false;
        }
        while (GetQueueSize() < count) queue_.push_back(ListExtensions::RandomElement(available, true));
        return true;
    }

    // The next item: the first one queued, or a random one of the queued with random. With no
    // candidates (or an empty queue without refill), the type's empty value; LastFetched stays.
    T Fetch(bool random = false) {
        if (!FillQueueIfNeeded()) return EmptyValue<T>();
        T item = random ? ListExtensions::RandomElement(queue_, true) : ListExtensions::RemoveFirst(queue_);
        lastFetched_ = item;
        return item;
    }

    // Takes the first queued item that matches out of the queue. If none queued matches, the first
    // match in data (the queue stays as it was), else the empty value.
    template <class Match>
    T FetchSpecific(Match&& match) {
        FillQueueIfNeeded();
        T result = EmptyValue<T>();
        auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const auto& item) { return match(item); });
        if (queued != queue_.end()) {
            result = *queued;
            queue_.erase(queued);
        } else {
            auto candidate = std::find_if(data.begin(), data.end(), [&](const auto& item) { return match(item); });
            if (candidate != data.end()) result = *candidate;
        }
        lastFetched_ = result;
        return result;
    }

    // Puts an item back so that it comes after every item still waiting.
    void Recycle(const T& item) {
        if (InQueue(item)) {
            Log::Warning("Trying to recycle an object already in queue!");
            return;
        }
        ListExtensions::Shuffle(queue_);
        queue_.push_back(item);
    }

    // Removes the item from the queue and from data.
    void Remove(const T& item) {
        EraseFirst(queue_, item);
        EraseFirst(data, item);
    }

    // Empties the queue; data stays.
    void Clear() { queue_.clear(); }

    // The queue becomes, in data's order, the candidates not used in earlier runs.
    void BeginPersistency(std::string_view identifier) {
        const std::vector<int> used = QueuePersistence::Read(identifier, DataCount());
        queue_.clear();
        for (int i = 0; i < DataCount(); ++i)
            if (std::find(used.begin(), used.end(), i) == used.end()) queue_.push_back(data[static_cast<size_t>(i)]);
    }

    // Stores, in ascending order, the indices of the candidates not in the queue: those drawn in
    // this run and those left out at its start.
    void EndPersistency(std::string_view identifier) {
        std::vector<int> used;
        for (int i = 0; i < DataCount(); ++i)
            if (!InQueue(data[static_cast<size_t>(i)])) used.push_back(i);
        QueuePersistence::Write(identifier, used);
    }

    // Keeps only targetItems of the candidates, preferring ones not used in earlier runs, and adds
    // them to the stored history; once every candidate has been used the history starts again.
    // Throws std::runtime_error("Not enough data entries available!") with fewer candidates.
    void UseRemovalPersistency(std::string_view identifier, int targetItems) {
        if (DataCount() < targetItems) throw std::runtime_error("Not enough data entries available!");
        if (DataCount() == targetItems) {
            Log::Warning("Nothing to filter out since target items is equal to data entries!");
            return;
        }
        std::vector<int> used = QueuePersistence::Read(identifier, DataCount());

        std::vector<T> kept;
        for (int i = 0; i < DataCount(); ++i)
            if (std::find(used.begin(), used.end(), i) == used.end()) kept.push_back(data[static_cast<size_t>(i)]);
        while (static_cast<int>(kept.size()) > targetItems) ListExtensions::RandomElement(kept, true);
        std::vector<T> pool = data;
        while (static_cast<int>(kept.size()) < targetItems && !pool.empty()) {
            T item = ListExtensions::RandomElement(pool, true);
            if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
        }

        for (const auto& item : kept) {
            const int index = static_cast<int>(std::find(data.begin(), data.end(), item) - data.begin());
            if (std::find(used.begin(), used.end(), index) == used.end()) used.push_back(index);
        }
        if (static_cast<int>(used.size()) >= DataCount()) used.clear();

        data = std::move(kept);
        QueuePersistence::Write(identifier, used);
    }

protected:
    bool InQueue(const T& item) const { return std::find(queue_.begin(), queue_.end(), item) != queue_.end(); }

private:
    static void EraseFirst(std::vector<T>& list, const T& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    std::vector<T> queue_;
    T lastFetched_ = EmptyValue<T>();
};

}  // namespace Orvel::Core
